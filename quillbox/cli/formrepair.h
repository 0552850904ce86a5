// A repaired copy of a damaged form file, written beside it: the whole
// forms only (a piece of a form at the end is left out, and so are forms
// beyond kMostFormsInFile, which no form number reaches), every length
// byte within its field as the program reads it. The damaged file itself is
// never changed, and no existing file is replaced.
#pragma once

#include <string>

#include "platform/system/system.h"

struct FormStore;

namespace cli {

// Writes the repaired copy of the open form file of `state` (the file at
// `path`) through the system's safe write path (sys::FileReplacement),
// under "<name>-repariert<ext>" beside it, or with "-2" ... "-99" added,
// the first name no file has in any letter case (the extension stays, so
// the program opens the copy as a form file): the name shows either
// nothing or the whole copy. The rename never replaces: a file that takes
// the name meanwhile is kept, and the next name is tried. `copyPath`
// receives the name tried last. ioOk, 80 when no name is free, or the
// failing step's code.
sys::IoResult WriteRepairedCopy(sys::System& system, FormStore& state, const std::string& path, std::string& copyPath);

}  // namespace cli
