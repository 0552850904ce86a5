// The data record of the load/print dialog: its controls' records in
// insertion order (the number input, the IRQ status line, four customer and
// seven computer preview lines).
#pragma once

#include <array>
#include <type_traits>

#include "quillbox/store/pstring.h"

inline constexpr std::size_t kCustomerPreviewLines = 4;
inline constexpr std::size_t kComputerPreviewLines = 7;
inline constexpr std::size_t kPreviewLineLength = 64;

struct LoadPrintData {
    PString<5> Number;      // the form number as typed or proposed
    PString<31> IrqStatus;  // whether the form's IRQ/address list has entries
    std::array<PString<kPreviewLineLength>, kCustomerPreviewLines> Customer;
    std::array<PString<kPreviewLineLength>, kComputerPreviewLines> Computer;
};

static_assert(std::is_trivially_copyable_v<LoadPrintData> && alignof(LoadPrintData) == 1);
static_assert(sizeof(LoadPrintData) == 6 + 32 + 11 * 65);
