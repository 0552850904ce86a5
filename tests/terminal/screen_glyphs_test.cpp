// What the screen shows for code-page-437 characters in a character set that
// lacks them: the terminal's line drawing, or the nearest readable character.
#include "platform/terminal/screen_glyphs.h"

#include <gtest/gtest.h>

#include "platform/text/cp437.h"

namespace term {
namespace {

using Kind = GlyphChoice::Kind;

bool inLatin1(char32_t c) { return c >= 0x20 && c <= 0xFF && !(c >= 0x7F && c < 0xA0); }
bool inAscii(char32_t c) { return c >= 0x20 && c < 0x7F; }
bool everyPiece(char) { return true; }
bool noPieces(char) { return false; }

TEST(ScreenGlyphs, EachCharacterAsACharacterSetAndTerminalCanShowIt) {
    const struct {
        std::uint8_t cp437;
        bool (*canShow)(char32_t);
        bool (*hasLineDrawing)(char);
        GlyphChoice shown;
    } cases[] = {
        {0x84, inLatin1, everyPiece, {Kind::Character, U'ä'}},  // Latin-1 has the umlauts
        {0xE1, inLatin1, everyPiece, {Kind::Character, U'ß'}},
        {0xCD, inLatin1, everyPiece, {Kind::LineDrawing, 'q'}},  // ═ as the terminal's line
        {0xC9, inLatin1, everyPiece, {Kind::LineDrawing, 'l'}},  // ╔
        {0xB3, inLatin1, everyPiece, {Kind::LineDrawing, 'x'}},  // │
        {0xB0, inLatin1, everyPiece, {Kind::LineDrawing, 'a'}},  // ░ the desktop
        {0xCD, inLatin1, noPieces, {Kind::Character, U'-'}},     // without line drawing
        {0xBA, inLatin1, noPieces, {Kind::Character, U'|'}},
        {0xBC, inLatin1, noPieces, {Kind::Character, U'+'}},
        {0xB0, inLatin1, noPieces, {Kind::Character, U' '}},
        {0xF9, inLatin1, noPieces, {Kind::Character, U'·'}},    // ∙ as the middle dot Latin-1 has
        {0xFE, inLatin1, everyPiece, {Kind::Character, U'#'}},  // ■
        {0x1E, inLatin1, everyPiece, {Kind::Character, U'^'}},  // ▲
        {0x19, inLatin1, everyPiece, {Kind::Character, U'v'}},  // ↓
        {0xDC, inLatin1, everyPiece, {Kind::Character, U' '}},  // ▄ a button's shadow
        {0x84, inAscii, everyPiece, {Kind::Character, U'a'}},   // ASCII: the letter without its dots
        {0x99, inAscii, everyPiece, {Kind::Character, U'O'}},
        {0xE1, inAscii, everyPiece, {Kind::Character, U's'}},
        {0xF8, inAscii, everyPiece, {Kind::LineDrawing, 'f'}},  // °
        {0xF8, inAscii, noPieces, {Kind::Character, U'o'}},
        {0x00, inAscii, noPieces, {Kind::Character, U' '}},
        {'A', inAscii, noPieces, {Kind::Character, U'A'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseGlyph(c.cp437, c.canShow, c.hasLineDrawing), c.shown) << "CP437 0x" << std::hex << int(c.cp437);
    }
}

TEST(ScreenGlyphs, EveryCharacterHasAReadableAsciiForm) {
    for (int b = 1; b < 256; ++b) {
        const char ascii = asciiOf(cp437ToUnicode(static_cast<std::uint8_t>(b)));
        const bool questionMark = b == '?' || b == 0xA8;  // ? and ¿
        EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F && (ascii != '?' || questionMark)) << "CP437 0x" << std::hex << b;
    }
}

}  // namespace
}  // namespace term
