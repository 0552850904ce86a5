// --import=csv: a new form file (and its notes) from a CSV file as
// --export=csv writes it. An existing form file, or an existing notes file
// of that name (which the new file would share), is never touched: the run
// refuses, and the final renames refuse to replace a file that appeared
// meanwhile.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/system/system.h"

namespace cli {

int RunImportCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, std::ostream& out,
                 std::ostream& err);

}  // namespace cli
