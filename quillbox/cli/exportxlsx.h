// --export=xlsx: the chosen forms of a form file as a spreadsheet, one row
// per form in the columns of the CSV export (formcolumns.h), for a user who
// opens it with a double click. Every cell is text: a serial number keeps
// its leading zeros, a value that begins with "=" stays a value and never
// becomes a formula. The header row is bold and stays in view; each column
// is as wide as its field. A stored byte 0, which a spreadsheet cell cannot
// hold, shows as a blank, as on the screen, and a note's line breaks are
// the LF a cell holds for one; every other character is the CSV export's.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/system/system.h"
#include "quillbox/cli/formlist.h"

namespace cli {

// Writes the spreadsheet to the file `outputPath`, or with an empty one
// to `out`, which must not be a terminal (refused with 2: the bytes of a
// spreadsheet are no text). The file is replaced only when the export
// succeeded (outputfile.h).
int RunExportXlsx(sys::System& system, const std::string& formPath, const FormList& forms,
                  const std::string& outputPath, std::ostream& out, std::ostream& err);

}  // namespace cli
