// Where the help file is: the file QUILB.HLP, in any letter case, in the
// current directory, else in the program's directory, else in a directory of
// PATH. Returns its path, or "" when the first one found cannot be opened
// for reading or is empty (or none is found).
#pragma once

#include <string>

#include "platform/system/system.h"

inline constexpr const char* kHelpFileName = "QUILB.HLP";

std::string FindHelpFile(sys::System& system);
