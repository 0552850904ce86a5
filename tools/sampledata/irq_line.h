// An IRQ/address list line built the way the list's entry dialog builds it:
// the description followed by 44 blanks, cut to 47 characters, then each
// value inserted at its column (IRQ at 27, DMA at 33, I/O at 37, base at 42,
// 1-based), pushing the blanks behind it to the right and cutting back to 47.
// Every value thus stands left-aligned in its column; the line is 44
// characters plus the lengths of the values, at most 47.
#pragma once

#include <cstddef>
#include <string>

namespace sampledata {

struct IrqValues {
    std::string description;  // at most 24 characters
    std::string irq;          // at most 2
    std::string dma;          // at most 2
    std::string ioAddress;    // at most 3
    std::string baseAddress;  // at most 4
};

inline constexpr std::size_t kIrqDescriptionWidth = 24;
inline constexpr std::size_t kIrqWidth = 2;
inline constexpr std::size_t kDmaWidth = 2;
inline constexpr std::size_t kIoAddressWidth = 3;
inline constexpr std::size_t kBaseAddressWidth = 4;

// Values longer than their column are the caller's to refuse; here they are
// inserted as they are and the line is still cut to 47.
std::string buildIrqLine(const IrqValues& values);

}  // namespace sampledata
