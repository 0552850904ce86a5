/*
 * Checks the conversions between code page 437 bytes, Unicode code points and UTF-8 text. The
 * tests of single characters pin the table in both directions, and the last one applies it to
 * whole strings. Every byte has a code point, but not the reverse: a single character without a
 * byte gives an empty optional, while in a text it is left out and counted.
 */
#include "platform/text/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace term {
namespace {

TEST(Cp437, EveryByteHasItsOwnCodePointAndComesBack) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp437ToUnicode(static_cast<std::uint8_t>(b));
        // insert reports false for a code point already seen; two bytes sharing one could not both
        // come back.
        EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " shares U+" << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(unicodeToCp437(cp), std::optional<std::uint8_t>(b)) << "byte " << b;
    }
}

TEST(Cp437, ShowsThePcGlyphs) {
    struct Glyph {
        std::uint8_t byte;
        char32_t codePoint;
    };
    const Glyph glyphs[] = {
        {0x01, U'☺'}, {0x03, U'♥'}, {0x07, U'•'}, {0x0D, U'♪'}, {0x10, U'►'}, {0x18, U'↑'},
        {0x19, U'↓'}, {0x1E, U'▲'}, {0x1F, U'▼'}, {0x7F, U'⌂'}, {0x41, U'A'}, {0x81, U'ü'},
        {0x84, U'ä'}, {0x8E, U'Ä'}, {0x94, U'ö'}, {0x99, U'Ö'}, {0x9A, U'Ü'}, {0xE1, U'ß'},
        {0xB3, U'│'}, {0xC9, U'╔'}, {0xDB, U'█'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const Glyph& g : glyphs)
        EXPECT_EQ(static_cast<unsigned>(cp437ToUnicode(g.byte)), static_cast<unsigned>(g.codePoint)) << int(g.byte);
    // The space already belongs to byte 0x20, so the blank for byte 0 comes from the screen
    // look-up and not from cp437ToUnicode.
    EXPECT_TRUE(cp437ScreenGlyph(0) == U' ');  // byte 0 is shown blank
    EXPECT_TRUE(cp437ScreenGlyph(0x01) == U'☺');
}

TEST(Cp437, TypedCharactersWithoutACodeAreRefused) {
    EXPECT_FALSE(unicodeToCp437(U'€'));
    EXPECT_FALSE(unicodeToCp437(U'ø'));
    EXPECT_FALSE(unicodeToCp437(0x80));  // a C1 control
    EXPECT_EQ(unicodeToCp437(U'\n'), std::optional<std::uint8_t>(0x0A));
    EXPECT_EQ(unicodeToCp437(U'β'), std::optional<std::uint8_t>(0xE1));  // looks like ß
}

TEST(Cp437, ConvertsTextBothWays) {
    // The literal is split because a hex escape takes every hex digit that follows, and would
    // swallow the e.
    const std::string cp437 =
        "Gr\x94\xe1"
        "e\r\n\x10 \x9a";  // "Größe", CR LF, ►, Ü
    EXPECT_EQ(cp437ToUtf8(cp437), "Größe\r\n\x10 Ü");
    EXPECT_EQ(cp437ToUtf8(cp437, ControlBytes::Glyphs), "Größe♪◙► Ü");
    EXPECT_EQ(utf8ToCp437("Größe\r\n► Ü"), cp437);
    // Control characters and their glyphs lead to the same bytes, so the way back needs no mode.
    EXPECT_EQ(utf8ToCp437("Größe♪◙► Ü"), cp437);

    // Starts at a wrong value to show that the call sets the count rather than adding to it.
    std::size_t dropped = 99;
    EXPECT_EQ(utf8ToCp437("a€b\xff"
                          "c",
                          &dropped),
              "abc");  // € unmappable, 0xFF not UTF-8
    EXPECT_EQ(dropped, 2u);
    EXPECT_EQ(utf8ToCp437("ok", &dropped), "ok");
    EXPECT_EQ(dropped, 0u);
}

}  // namespace
}  // namespace term
