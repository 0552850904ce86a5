#include "platform/terminal/cp437_literal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/text/cp437.h"

namespace term {
namespace {

using cp437_literal::converts;

// The conversion runs while compiling, so these hold before any test runs;
// a text with a character outside code page 437 would not build at all.
static_assert(std::string_view("Straße"_cp437) ==
              "Stra\xE1"
              "e");
static_assert(std::string_view("\x03"
                               "Überschreiben?\r"_cp437) ==
              "\x03\x9A"
              "berschreiben?\r");
static_assert(std::string_view("Strg+Bild↓ ~▲~ [■]"_cp437) == "Strg+Bild\x19 ~\x1E~ [\xFE]");
static_assert(cp437Char(U'═') == '\xCD' && cp437Char(U'│') == '\xB3');
static_assert(converts("ÄÖÜäöüß ╔═╗ ░▒▓ ☺⌂"));
static_assert(!converts("Preis in €"));  // no euro sign in code page 437
static_assert(!converts("\xC3"));        // a lead byte without its continuation
static_assert(!converts("\xE2\x82"));    // a truncated three-byte sequence
static_assert(!converts("\xFF"));        // never a UTF-8 byte

// The compile-time look-up scans the table the run-time conversion sorts:
// both must give the same byte for every character, so neither can drift.
TEST(Cp437Literal, CompileTimeLookUpAgreesWithTheTerminalTable) {
    for (int b = 1; b < 256; ++b) {
        const char32_t cp = cp437ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_EQ(cp437_table::byteOf(cp), unicodeToCp437(cp)) << "byte " << b;
        EXPECT_EQ(cp437_table::byteOf(cp), std::optional<std::uint8_t>(b)) << "byte " << b;
    }
    for (const char32_t cp : {U'β', U'μ', U'Ω', U'€', U'ł', U'\u2028'})
        EXPECT_EQ(cp437_table::byteOf(cp), unicodeToCp437(cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
}

TEST(Cp437Literal, TextsComeOutAsTheRunTimeConversionWritesThem) {
    struct Case {
        std::string_view converted;
        std::string_view utf8;
    };
    const Case cases[] = {
        {"Die Liste wurde geändert. Soll Sie gespeichert werden?"_cp437,
         "Die Liste wurde geändert. Soll Sie gespeichert werden?"},
        {"~S~chließen"_cp437, "~S~chließen"},
        {"═══ Bezeichnung ═══"_cp437, "═══ Bezeichnung ═══"},
        {"▐~↓~▌ ◄▼ ▲►"_cp437, "▐~↓~▌ ◄▼ ▲►"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.converted, utf8ToCp437(c.utf8));
        EXPECT_EQ(cp437ToUtf8(c.converted, ControlBytes::Glyphs), c.utf8);
    }
}

}  // namespace
}  // namespace term
