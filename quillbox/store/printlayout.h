// The printout of one form as lines of code-page-437 text: the same lines
// for the printout file and the printer, with the printer's own touches
// (the two empty lines before the date and the IRQ title made of line
// feeds, the marks for extra empty lines). Pure functions of the record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quillbox/store/formrecord.h"

// Bits of the print options.
enum : std::uint16_t {
    poIrqList = 0x0001,     // "mit ~I~RQ/Adressen-Liste"
    poBlankLines = 0x0002,  // "~L~eerzeile zwischen den Zeilen" (printer only)
};

enum class PrintForm { File, Printer };

struct PrintoutLine {
    std::string text;         // code page 437; no margin, no line end
    bool blankAfter = false;  // on the printer with poBlankLines, an empty line follows
    bool operator==(const PrintoutLine&) const = default;
};

// Every line of the printout of `form`, in order.
std::vector<PrintoutLine> PrintoutLines(const FormRecord& form, std::uint16_t options, PrintForm target);

// The pieces, exposed for their tests.

// label + value, blanks to column 47, then "Ser-Nr.: " + serial. A label +
// value longer than 47 keeps every character and one blank before "Ser-Nr.: ".
std::string DeviceLine(std::string_view label, std::string_view value, std::string_view serial);
// 73 columns: label 1-12, designation 13-36, serial 39-52, supplier 55-69,
// test mark 73.
std::string ComponentLine(std::string_view label, std::string_view designation, std::string_view serial,
                          std::string_view supplier, std::string_view testMark);
// 73 columns: "Datum: " + date from column 1, "Sachbearbeiter: " + clerk
// from column 22, cut at column 73.
std::string DateLine(std::string_view date, std::string_view clerk);
