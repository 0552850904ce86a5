/*
 * Copies the forms of an open form file into a new file beside it, clamping the length bytes of
 * each record on the way. WriteRepairedCopy looks for a free name, and WriteCopy does a complete
 * scan and write for each name tried. The file appears under its name only at the final commit, so
 * an earlier failure leaves no copy there.
 */
#include "quillbox/cli/formrepair.h"

#include <array>
#include <cstring>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/cli/formcheck.h"
#include "quillbox/cli/recordbatch.h"
#include "quillbox/store/formlimits.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/searchscan.h"

namespace cli {

namespace {

constexpr int kMaxCopyNumber = 99;

// The n-th name of the copy (from 1), beside the form file.
std::string CopyName(const sys::PathParts& parts, int n) {
    // For "a.ext" the names are "a-repariert.ext", "a-repariert-2.ext" and so on.
    return parts.dir + parts.name + "-repariert" + (n == 1 ? "" : "-" + std::to_string(n)) + parts.ext;
}

bool Taken(sys::System& system, const std::string& path) {
    return system.exists(path) || sys::findPathAnyCase(system, path).has_value();
}

// The repaired forms into a new file of the name `copyPath`.
sys::IoResult WriteCopy(sys::System& system, FormStore& state, const std::string& copyPath) {
    sys::FileReplacement replacement(system);
    if (const sys::IoResult io = replacement.begin(copyPath); io != sys::ioOk) return io;
    RecordBatchWriter copy(replacement.file());
    std::array<unsigned char, kFormRecordSize> repaired;
    FormScan scan(state);
    while (scan.step([&](std::int32_t number, const unsigned char* image) {
        if (number > kMostFormsInFile) return;  // no number reaches it
        // The scan hands out its image as const, so the clamping works on a copy.
        std::memcpy(repaired.data(), image, kFormRecordSize);
        ClampLengths(repaired.data());
        copy.add(repaired.data());
    })) {}
    const sys::IoResult written = copy.finish();
    // The scan's result has to be checked as well: after a failed read the writes may all have
    // succeeded, yet forms would be missing.
    if (scan.result() != sys::ioOk) return scan.result();  // the copy is abandoned
    if (written != sys::ioOk) return written;
    return replacement.commit(sys::FileReplacement::Commit::NewFileOnly);
}

}  // namespace

sys::IoResult WriteRepairedCopy(sys::System& system, FormStore& state, const std::string& path, std::string& copyPath) {
    const sys::PathParts parts = sys::splitPath(path);
    copyPath.clear();
    for (int n = 1; n <= kMaxCopyNumber; ++n) {
        copyPath = CopyName(parts, n);
        if (Taken(system, copyPath)) continue;
        // Only a name taken between the check and the commit leads to another try; success and any
        // other failure both end the search here.
        if (const sys::IoResult io = WriteCopy(system, state, copyPath); io != sys::ioFileExists) return io;
    }
    return sys::ioFileExists;
}

}  // namespace cli
