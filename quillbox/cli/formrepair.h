// A repaired copy of a damaged form file, written beside it: the whole
// forms only (a piece of a form at the end is left out), every length byte
// within its field as the program reads it. The damaged file itself is
// never changed, and no existing file is replaced.
#pragma once

#include <string>

#include "platform/system/system.h"

struct FormState;

namespace cli {

// The path of the copy for the form file `path`: "<name>-repariert<ext>"
// beside it, or with "-2" ... "-99" added, the first that no file has in
// any letter case; empty when all are taken. The extension stays, so the
// program opens the copy as a form file.
std::string RepairedCopyPath(sys::System& system, const std::string& path);

// Writes the repaired copy of the open form file of `state` to `copyPath`
// through the system's safe write path (sys::FileReplacement): the name
// shows either nothing or the whole copy. ioOk, or the failing step's code.
sys::IoResult WriteRepairedCopy(sys::System& system, FormState& state, const std::string& copyPath);

}  // namespace cli
