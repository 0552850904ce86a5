// Windows-1252, the character set German Windows programs write plain text
// in (a CSV file saved by a spreadsheet without "UTF-8"): every byte is a
// character; 0x80..0x9F are the typographic ones (€, „, “, –, ...), the
// five bytes the set leaves free stand for the C1 control of their number,
// as Windows reads them; 0xA0..0xFF are Latin-1.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Appends `bytes`, read as Windows-1252, to `out` as UTF-8.
void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes);

}  // namespace cli
