// --export=csv: every form of a form file as one CSV record (formcolumns.h
// names the columns), UTF-8, on standard output.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/system/system.h"

namespace cli {

int RunExportCsv(sys::System& system, const std::string& formPath, std::ostream& out, std::ostream& err);

}  // namespace cli
