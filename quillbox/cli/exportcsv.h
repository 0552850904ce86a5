// --export=csv: every chosen form of a form file as one CSV record
// (formcolumns.h names the columns), UTF-8, on standard output.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/system/system.h"
#include "quillbox/cli/formlist.h"

namespace cli {

struct CsvOptions {
    char delimiter = ',';  // --delimiter=; for a German spreadsheet
    bool bom = false;      // --bom: the UTF-8 mark first, by which a spreadsheet knows the encoding
};

int RunExportCsv(sys::System& system, const std::string& formPath, const FormList& forms, const CsvOptions& options,
                 std::ostream& out, std::ostream& err);

}  // namespace cli
