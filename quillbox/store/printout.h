// A printout's lines as the printer and the printout file get them, when
// every character goes through: the print dialog's channels send these,
// the command line writes them out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quillbox/store/printlayout.h"

// The form feed that ends every printer job.
inline constexpr std::uint8_t kPrinterFormFeed = 12;

// A line as the printer gets it: six blanks of margin, then the text, cut
// to 100 characters with the margin; without the line end.
std::string PrinterLineText(std::string_view text);

// The printout as the file holds it: every line + CR LF, in UTF-8.
std::string PrintoutFileText(const std::vector<PrintoutLine>& lines);

// The bytes (code page 437) a PrinterJob sends for `lines` when every
// character goes through: margin, cut lines, line ends, the extra line
// feeds of `blankLines` (poBlankLines), the form feed last.
std::string PrinterJobBytes(const std::vector<PrintoutLine>& lines, bool blankLines);
