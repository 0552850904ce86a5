#include "quillbox/cli/steadyreads.h"

#include <algorithm>
#include <cstring>

#include "quillbox/store/formrecord.h"
#include "quillbox/store/formstore.h"

namespace cli {
namespace {

// 64 forms (139 KB): the two copies stay in the processor's cache while
// they are compared and written out.
constexpr std::int32_t kFormsPerPiece = 64;
// A form still changing after this many reads is taken as the last two
// reads agreed on, or the last read: a save takes microseconds, so this
// is never reached while saves come and go as users make them.
constexpr int kMostRereads = 1000;

}  // namespace

SteadyFormReader::SteadyFormReader(FormStore& state)
    : state_(state), first_(kFormsPerPiece * kFormRecordSize), second_(kFormsPerPiece * kFormRecordSize) {}

sys::IoResult SteadyFormReader::readExactly(std::int64_t offset, unsigned char* into, std::size_t bytes) {
    std::size_t got = 0;
    const sys::IoResult io = state_.FormFile->readAt(offset, into, bytes, got);
    if (io != sys::ioOk) {
        state_.FormFile->raiseCriticalError(io);
        return io;
    }
    return got == bytes ? sys::ioOk : sys::ioDiskReadError;
}

sys::IoResult SteadyFormReader::read(FormRange range, const FormImageVisitor& visit, std::int32_t& failedAt) {
    failedAt = range.first;
    if (!state_.FormFileOpen || !state_.FormFile) return sys::ioFileNotOpen;
    for (std::int32_t from = range.first; from <= range.last; from += kFormsPerPiece) {
        failedAt = from;
        const std::int32_t forms = std::min(kFormsPerPiece, range.last - from + 1);
        const std::size_t bytes = static_cast<std::size_t>(forms) * kFormRecordSize;
        const std::int64_t offset = static_cast<std::int64_t>(from - 1) * kFormRecordSize;
        if (const sys::IoResult io = readExactly(offset, first_.data(), bytes); io != sys::ioOk) return io;
        if (const sys::IoResult io = readExactly(offset, second_.data(), bytes); io != sys::ioOk) return io;
        const bool steady = std::memcmp(first_.data(), second_.data(), bytes) == 0;
        for (std::int32_t i = 0; i < forms; ++i) {
            unsigned char* const image = first_.data() + static_cast<std::size_t>(i) * kFormRecordSize;
            unsigned char* const again = second_.data() + static_cast<std::size_t>(i) * kFormRecordSize;
            const std::int64_t at = offset + static_cast<std::int64_t>(i) * kFormRecordSize;
            for (int tries = 0; !steady && std::memcmp(image, again, kFormRecordSize) != 0 && tries < kMostRereads;
                 ++tries) {
                ++rereads_;
                failedAt = from + i;
                std::memcpy(image, again, kFormRecordSize);
                if (const sys::IoResult io = readExactly(at, again, kFormRecordSize); io != sys::ioOk) return io;
            }
            visit(from + i, again);
        }
    }
    return sys::ioOk;
}

}  // namespace cli
