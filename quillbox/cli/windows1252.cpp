/*
 * Converts Windows-1252 text to UTF-8 byte by byte, using a table only for 0x80 to 0x9F.
 */
#include "quillbox/cli/windows1252.h"

#include "platform/text/utf8.h"

namespace cli {
namespace {

// The characters of 0x80..0x9F.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x80 takes table entry 0, U+20AC; byte 0xE4 lies above the table and is its own
        // code point, U+00E4.
        if (byte < 0x80)
            out += c;
        else
            term::appendUtf8(out, byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char32_t>(byte));
    }
}

}  // namespace cli
