/*
 * Copies one file piece by piece into a temporary file and renames that over the target once all
 * the pieces and the execute permission are in place. The source is opened before the replacement
 * begins, so a missing source creates nothing at the target. An early return leaves out the
 * commit.
 */
#include "installer/copyfile.h"

#include <memory>
#include <vector>

#include "platform/system/replace.h"

namespace {

constexpr std::size_t kCopyBufferSize = 8193;

}  // namespace

CopyOutcome CopyInstallFile(sys::System& system, const std::string& source, const std::string& target,
                            const CopyProgress& afterPiece) {
    std::unique_ptr<sys::File> in;
    if (system.open(source, sys::OpenMode::Read, in) != sys::ioOk) return CopyOutcome::SourceFailed;
    sys::FileReplacement copy(system);
    if (copy.begin(target) != sys::ioOk) return CopyOutcome::TargetFailed;

    std::int64_t total = 0, written = 0;
    if (in->size(total) != sys::ioOk) total = 0;
    std::vector<char> buffer(kCopyBufferSize);
    for (;;) {
        std::size_t n = 0;
        if (in->read(buffer.data(), buffer.size(), n) != sys::ioOk) return CopyOutcome::ReadFailed;
        if (n > 0 && copy.file().write(buffer.data(), n) != sys::ioOk) return CopyOutcome::WriteFailed;
        written += static_cast<std::int64_t>(n);
        // A 10,000-byte source read in full pieces gives 8193, 1807 and 0 bytes, so the callback
        // runs three times; a stop on the last one still prevents the rename.
        if (afterPiece && !afterPiece(written, total)) return CopyOutcome::Interrupted;
        if (n == 0) break;
    }
    // A program copied without its execute permission could not be started.
    if (system.isExecutable(source) && system.setExecutable(copy.temporary(), true) != sys::ioOk)
        return CopyOutcome::TargetFailed;
    switch (copy.commit()) {
        case sys::ioOk: return CopyOutcome::Done;
        case sys::ioNotSameDevice:
        case sys::ioAccessDenied: return CopyOutcome::TargetFailed;
        default: return CopyOutcome::WriteFailed;
    }
}
