// --export=json: the forms of a form file as a JSON array on standard
// output, one object per form and line. The keys are the field table's
// names, which stay stable for programs that read them:
//
//   {"Number": 1, "Name": "...", ..., "CaseRow.Designation": "...", ...,
//    "Date": "...", "Clerk": "...",
//    "IrqTable": [{"Line": "...", "Description": "...", "Irq": "..", "Dma": "..",
//                  "IoAddress": "...", "BaseAddress": "...."}, ... 14 lines],
//    "Note": "..." or null}
//
// Every value is the stored text exactly (UTF-8); "Line" is the IRQ line
// whole, the other five its columns without the blanks behind them. The
// text is written as it is made, no object held per form: the keys in
// this order, no blank between the parts, only quote, backslash and the
// control characters escaped (as \" \\ \b \f \n \r \t or \u00xx).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/system/system.h"
#include "quillbox/cli/formlist.h"

namespace cli {

// Appends `utf8` as the body of a JSON string: quote and backslash
// escaped, the control characters as \b \f \n \r \t or \u00xx, every other
// character as it is.
void AppendJsonEscaped(std::string& out, std::string_view utf8);

// The forms `forms` of the file at `formPath`.
int RunExportJson(sys::System& system, const std::string& formPath, const FormList& forms, std::ostream& out,
                  std::ostream& err);

}  // namespace cli
