#include "quillbox/output/searchscan.h"

#include <algorithm>

#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/forms/formrecord.h"

namespace {

constexpr std::size_t kPrefetchAhead = 4;         // records
constexpr std::size_t kScanRecordsPerRead = 128;  // 277 KB

}  // namespace

FormScan::FormScan(FormState& state, std::size_t recordsPerStep)
    : state_(state), recordsPerStep_(std::max<std::size_t>(recordsPerStep, 1)) {
    if (!state.FormFileOpen || !state.FormFile) {
        result_ = sys::ioFileNotOpen;
        done_ = true;
        return;
    }
    total_ = FormRecordCount(state);
    done_ = total_ < 1;
}

bool FormScan::step(const FormImageVisitor& visit) {
    if (done_) return false;
    sys::File& file = *state_.FormFile;
    if (!started_) {
        started_ = true;
        if (const sys::IoResult io = file.seek(0); io != sys::ioOk) {
            result_ = io;
            done_ = true;
            return false;
        }
    }
    const std::size_t wanted = std::min<std::size_t>(recordsPerStep_, static_cast<std::size_t>(total_ - scanned_));
    // A step is read in pieces small enough to stay in the processor's
    // cache between the read and the match.
    std::size_t records = 0;
    while (records < wanted) {
        const std::size_t piece = std::min(kScanRecordsPerRead, wanted - records);
        const unsigned char* bytes = nullptr;
        std::size_t got = 0;
        if (const sys::IoResult io = file.readView(piece * kFormRecordSize, bytes, got); io != sys::ioOk) {
            result_ = io;
            done_ = true;
            if (records > 0) state_.FormPosition = scanned_;
            return false;
        }
        const std::size_t whole = got / kFormRecordSize;
        for (std::size_t i = 0; i < whole; ++i) {
            // A form found at its start leaves the rest unread, so nothing
            // streams the next one in: ask for it early.
            if (i + kPrefetchAhead < whole) __builtin_prefetch(bytes + (i + kPrefetchAhead) * kFormRecordSize);
            visit(++scanned_, bytes + i * kFormRecordSize);
        }
        records += whole;
        if (whole < piece) break;
    }
    if (records > 0) state_.FormPosition = scanned_;
    // The file became shorter than its size said: what is left is no whole
    // record.
    if (records < wanted) result_ = sys::ioDiskReadError;
    done_ = result_ != sys::ioOk || scanned_ >= total_;
    return !done_;
}
