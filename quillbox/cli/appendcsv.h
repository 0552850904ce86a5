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

struct FormStore;

namespace cli {

// Opens the existing form file `path` for writing as the form file of
// `state`, as the screen opens it (the program's directory set for notes
// DOS left beside it). A directory is refused with 5.
sys::IoResult OpenFormFileForWriting(sys::System& system, const std::string& path, FormStore& state);

int RunAppendCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, char delimiter,
                 std::ostream& err);

}  // namespace cli
