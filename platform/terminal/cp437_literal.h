// Texts written readably in the source and stored as code page 437 bytes.
//
//   MessageBox(program, "Die Liste wurde geändert."_cp437, ...);
//   constexpr char kDoubleLine = term::cp437Char(U'═');
//   constexpr std::uint8_t kShade = term::cp437Byte(U'░');
//
// The conversion runs while compiling: the literal becomes a null-terminated
// CP437 string in static storage, and a character code page 437 lacks (or
// invalid UTF-8) stops the build. ASCII, "\r" and the centring mark "\x03"
// pass unchanged; the PC glyphs (↑ ↓ ► ◄ ■ ...) become bytes 1..31.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/text/cp437_table.h"

namespace term {

// Plain literals must hold UTF-8 for the conversion to read them.
static_assert(sizeof("ß") == 3 && static_cast<unsigned char>("ß"[0]) == 0xC3, "literals must be UTF-8");

// A string literal as a template argument: its UTF-8 bytes and the final zero.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&text)[N]) {  // NOLINT: implicit on purpose
        for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
    }
};

namespace cp437_literal {

inline constexpr std::size_t kFails = static_cast<std::size_t>(-1);

// Converts the UTF-8 text `utf8` of `size` bytes to CP437, writing to `out`
// when it is given; the number of CP437 bytes, or kFails when a character
// has no CP437 byte or the UTF-8 is invalid.
constexpr std::size_t convert(const char* utf8, std::size_t size, char* out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < size;) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > size) return kFails;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return kFails;
            cp = (cp << 6) | (next & 0x3F);
        }
        const auto byte = cp437_table::byteOf(cp);
        if (!byte) return kFails;
        if (out != nullptr) out[written] = static_cast<char>(*byte);
        ++written;
        i += length;
    }
    return written;
}

// Whether every character of `text` has a CP437 byte.
template <std::size_t N>
consteval bool converts(const char (&text)[N]) {
    return convert(text, N - 1, nullptr) != kFails;
}

template <Utf8Literal Text>
consteval auto toBytes() {
    constexpr std::size_t length = convert(Text.bytes, sizeof Text.bytes - 1, nullptr);
    static_assert(length != kFails, "the text has a character that code page 437 lacks");
    std::array<char, length + 1> bytes{};
    convert(Text.bytes, sizeof Text.bytes - 1, bytes.data());
    return bytes;
}

template <Utf8Literal Text>
inline constexpr auto kBytes = toBytes<Text>();

}  // namespace cp437_literal

// The CP437 byte of one character; a character code page 437 lacks stops the
// build.
consteval char cp437Char(char32_t codePoint) {
    const auto byte = cp437_table::byteOf(codePoint);
    if (!byte) throw "the character has no code page 437 byte";
    return static_cast<char>(*byte);
}

// The same as a byte, for glyph tables of unsigned cells.
consteval std::uint8_t cp437Byte(char32_t codePoint) { return static_cast<std::uint8_t>(cp437Char(codePoint)); }

}  // namespace term

// Every file can write "..."_cp437 without a using-directive; the suffix is
// this program's own.
template <term::Utf8Literal Text>
consteval const char* operator""_cp437() {
    return term::cp437_literal::kBytes<Text>.data();
}
