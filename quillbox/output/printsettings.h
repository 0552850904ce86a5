// The data record of the print dialog: its controls' records in insertion
// order (two radio buttons, the file name line, the check boxes).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "quillbox/store/pstring.h"

#pragma pack(push, 1)
struct PrintSettings {
    std::uint16_t Output;   // 0 "D~r~ucker", 1 "Da~t~ei"
    std::uint16_t Port;     // 0 "LPT~1~", 1 "LPT~2~"
    PString<12> FileName;   // the printout file (code page 437)
    std::uint16_t Options;  // poIrqList, poBlankLines (printlayout.h)
};
#pragma pack(pop)

static_assert(std::is_trivially_copyable_v<PrintSettings> && sizeof(PrintSettings) == 2 + 2 + 13 + 2);

// The proposed name of the printout file: the first eight characters of
// the form file's name without its extension, padded with '_', their end
// replaced by the form number, and ".FRM" ("KUNDEN.DAT", 12: "KUNDEN12.FRM").
std::string DefaultPrintFileName(const std::string& formFileName, std::int32_t formNumber);

// What every new print dialog starts with: the printer, LPT1, the proposed
// file name, blank lines on, no IRQ/address list.
PrintSettings DefaultPrintSettings(const std::string& formFileName, std::int32_t formNumber);
