// --import=csv: a new form file (and its notes) from a CSV file as
// --export=csv or a spreadsheet writes it. An existing form file, or an existing notes file
// of that name (which the new file would share), is never touched: the run
// refuses, and the final renames refuse to replace a file that appeared
// meanwhile.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/system/system.h"

namespace cli {

// `delimiter` is the separator of the CSV file, ',' or ';'; 0 finds it
// from the header line.
int RunImportCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, char delimiter,
                 std::ostream& out, std::ostream& err);

}  // namespace cli
