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
// whole, the other five its columns without the blanks behind them.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/system/system.h"

namespace cli {

int RunExportJson(sys::System& system, const std::string& formPath, std::ostream& out, std::ostream& err);

}  // namespace cli
