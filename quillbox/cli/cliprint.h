// `--print=N [--irq]`: form N of a form file as the print dialog writes it
// to a printout file, on standard output.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/system/system.h"

namespace cli {

// Writes the printout file text of form `number` of the form file at
// `path` (with the IRQ/address list when `irqList`) to `out`: the bytes the
// print dialog's file output would hold. 2 with a German message on `err`
// for a file that cannot be read or a number outside 1..count.
int RunPrint(sys::System& system, const std::string& path, std::int64_t number, bool irqList, std::ostream& out,
             std::ostream& err);

}  // namespace cli
