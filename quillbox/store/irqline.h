// A line of the IRQ/address list and the entry dialog's record: splitting a
// stored line into its five values and building a line from them.
#pragma once

#include <string>
#include <string_view>

#include "quillbox/store/pstring.h"

// The data record of the entry dialog (its five input lines in insertion
// order); each value fits its column of the line.
struct IrqEntryRecord {
    PString<24> Description;  // positions 1-24
    PString<2> Irq;           // 27-28
    PString<2> Dma;           // 33-34
    PString<3> IoAddress;     // 37-39
    PString<4> BaseAddress;   // 42-45
};
static_assert(sizeof(IrqEntryRecord) == 40);

// The columns of `line` (however short it is), each without its trailing
// blanks; a column of blanks only keeps one blank. Zero bytes behind the
// values.
IrqEntryRecord SplitIrqLine(std::string_view line);

// Description followed by 44 blanks, cut to 47; then each other value
// inserted at its column, pushing the blanks behind it to the right and
// cut back to 47. Every value stands left-aligned at its column; the line
// is 44 characters plus the values' total length, at most 47.
std::string BuildIrqLine(const IrqEntryRecord& entry);
