// `--print=LISTE [--irq] [--layout=drucker]`: forms of a form file as the
// print dialog writes them, on standard output, several in one job.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/system/system.h"
#include "quillbox/cli/formlist.h"

namespace cli {

struct PrintOptions {
    bool irqList = false;        // --irq: with the IRQ/address list
    bool printerLayout = false;  // --layout=drucker: as the printer port gets it
};

// Writes the printout of each form of `forms` of the form file at `path`
// (in the order listed) to `out`: the bytes the print dialog's file output
// would hold, a form feed between two forms, so each begins on a page of
// its own; with the printer layout the bytes the printer port would get
// (the margin, the printer's empty lines, a form feed after each form), in
// UTF-8. 2 with a German message on `err` for a file that cannot be read
// or a number outside 1..count (nothing is written then).
int RunPrint(sys::System& system, const std::string& path, const FormList& forms, const PrintOptions& options,
             std::ostream& out, std::ostream& err);

}  // namespace cli
