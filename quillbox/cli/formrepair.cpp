#include "quillbox/cli/formrepair.h"

#include <vector>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/cli/formcheck.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formlimits.h"
#include "quillbox/forms/formrecord.h"
#include "quillbox/output/searchscan.h"

namespace cli {

namespace {

constexpr int kMaxCopyNumber = 99;
constexpr std::size_t kRecordsPerWrite = 128;

}  // namespace

namespace {

// The n-th name of the copy (from 1), beside the form file.
std::string CopyName(const sys::PathParts& parts, int n) {
    return parts.dir + parts.name + "-repariert" + (n == 1 ? "" : "-" + std::to_string(n)) + parts.ext;
}

bool Taken(sys::System& system, const std::string& path) {
    return system.exists(path) || sys::findPathAnyCase(system, path).has_value();
}

// The repaired forms into a new file of the name `copyPath`.
sys::IoResult WriteCopy(sys::System& system, FormState& state, const std::string& copyPath) {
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
    while (scan.step([&](std::int32_t number, const unsigned char* image) {
        if (number > kMostFormsInFile) return;  // no number reaches it
        pending.insert(pending.end(), image, image + kFormRecordSize);
        ClampLengths(pending.data() + pending.size() - kFormRecordSize);
        if (pending.size() >= kRecordsPerWrite * kFormRecordSize) writePending();
    })) {}
    writePending();
    if (scan.result() != sys::ioOk) return scan.result();  // the copy is abandoned
    if (written != sys::ioOk) return written;
    return replacement.commit(sys::FileReplacement::Commit::NewFileOnly);
}

}  // namespace

sys::IoResult WriteRepairedCopy(sys::System& system, FormState& state, const std::string& path, std::string& copyPath) {
    const sys::PathParts parts = sys::splitPath(path);
    copyPath.clear();
    for (int n = 1; n <= kMaxCopyNumber; ++n) {
        copyPath = CopyName(parts, n);
        if (Taken(system, copyPath)) continue;
        if (const sys::IoResult io = WriteCopy(system, state, copyPath); io != sys::ioFileExists) return io;
    }
    return sys::ioFileExists;
}

}  // namespace cli
