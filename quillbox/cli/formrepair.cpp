#include "quillbox/cli/formrepair.h"

#include <vector>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/cli/formcheck.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formrecord.h"
#include "quillbox/output/searchscan.h"

namespace cli {

namespace {

constexpr int kMaxCopyNumber = 99;
constexpr std::size_t kRecordsPerWrite = 128;

}  // namespace

std::string RepairedCopyPath(sys::System& system, const std::string& path) {
    const sys::PathParts parts = sys::splitPath(path);
    for (int n = 1; n <= kMaxCopyNumber; ++n) {
        const std::string copy =
            parts.dir + parts.name + "-repariert" + (n == 1 ? "" : "-" + std::to_string(n)) + parts.ext;
        if (!system.exists(copy) && !sys::findPathAnyCase(system, copy)) return copy;
    }
    return {};
}

sys::IoResult WriteRepairedCopy(sys::System& system, FormState& state, const std::string& copyPath) {
    sys::FileReplacement replacement(system);
    if (const sys::IoResult io = replacement.begin(copyPath); io != sys::ioOk) return io;
    std::vector<unsigned char> pending;
    pending.reserve(kRecordsPerWrite * kFormRecordSize);
    sys::IoResult written = sys::ioOk;
    const auto writePending = [&] {
        if (written == sys::ioOk && !pending.empty())
            written = replacement.file().write(pending.data(), pending.size());
        pending.clear();
    };
    FormScan scan(state);
    while (scan.step([&](std::int32_t, const unsigned char* image) {
        pending.insert(pending.end(), image, image + kFormRecordSize);
        ClampLengths(pending.data() + pending.size() - kFormRecordSize);
        if (pending.size() >= kRecordsPerWrite * kFormRecordSize) writePending();
    })) {}
    writePending();
    if (scan.result() != sys::ioOk) return scan.result();  // the copy is abandoned
    if (written != sys::ioOk) return written;
    return replacement.commit();
}

}  // namespace cli
