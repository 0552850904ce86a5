// Code page 437, the one internal and stored character set, and its
// conversions to and from Unicode at the boundaries of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace term {

// The Unicode form of a CP437 byte. Bytes 1..31 and 127 are their PC glyphs
// (☺ ... ▼, ⌂); byte 0 is U+0000. Every byte has its own code point.
char32_t cp437ToUnicode(std::uint8_t ch);

// What the screen shows for a CP437 byte: its Unicode form, with byte 0 as a
// blank, as on the PC text screen.
char32_t cp437ScreenGlyph(std::uint8_t ch);

// The CP437 byte of a code point; empty when code page 437 has no such
// character. The PC glyphs and the ASCII control characters U+0001..U+001F
// and U+007F both give bytes 1..31 and 127; a few look-alikes (Greek beta,
// mu, Omega) give the byte of the character they resemble.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

// How bytes 1..31 and 127 are written when CP437 text becomes UTF-8.
enum class ControlBytes {
    Keep,    // as the ASCII control characters: line breaks stay line breaks
    Glyphs,  // as the PC glyphs, the way the screen shows them
};

// CP437 text to UTF-8. Byte 0 is always written as U+0000.
std::string cp437ToUtf8(std::string_view cp437, ControlBytes controls = ControlBytes::Keep);

// UTF-8 text to CP437. Characters without a CP437 byte and invalid UTF-8
// bytes are dropped; droppedCount (when given) receives how many were.
std::string utf8ToCp437(std::string_view utf8, std::size_t* droppedCount = nullptr);

}  // namespace term
