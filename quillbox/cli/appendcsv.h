// --import=csv --append: the rows of a CSV file become new forms at the end
// of an existing form file, and their notes notes of those forms. Each
// form is appended as the screen appends a new form it saves (the file's
// exclusive lock, the check that it is still the file of its name, a write
// that lands whole or not at all), each note saved as the note window
// saves one. The CSV file is read whole first: a fault in it appends
// nothing.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/system/system.h"

namespace cli {

int RunAppendCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, char delimiter,
                 std::ostream& err);

}  // namespace cli
