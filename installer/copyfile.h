// Copying one file of the installation into the target: the new copy is
// written completely under a temporary name beside the target and renamed
// over it only when complete (sys::FileReplacement), so an older copy of
// the file stays as it was until then, and keeps its mode, owner and link.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/system.h"

enum class CopyOutcome {
    Done,
    SourceFailed,  // the source cannot be opened
    TargetFailed,  // the copy cannot be made (or may not replace the target), or not renamed into place
    ReadFailed,
    WriteFailed,
    Interrupted,  // afterPiece said stop: the target is as it was
};

// Told after each piece with the bytes written so far and the source's
// size; false stops the copy.
using CopyProgress = std::function<bool(std::int64_t written, std::int64_t total)>;

// Copies `source` to `target` in pieces of 8,193 bytes (a last, empty read
// ends it, and is told as well). A program copied keeps its execute
// permission.
CopyOutcome CopyInstallFile(sys::System& system, const std::string& source, const std::string& target,
                            const CopyProgress& afterPiece);
