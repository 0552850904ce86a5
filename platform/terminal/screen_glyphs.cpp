#include "platform/terminal/screen_glyphs.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/cp437.h"

namespace term {

namespace {

// Code page 437 beyond ASCII, in the nearest ASCII (lines and blocks are
// handled by their ranges).
constexpr std::pair<char32_t, char> kAscii[] = {
    {0x00A0, ' '}, {0x00A1, '!'}, {0x00A2, 'c'}, {0x00A3, 'L'}, {0x00A5, 'Y'}, {0x00A7, 'S'}, {0x00AA, 'a'},
    {0x00AB, '<'}, {0x00AC, '-'}, {0x00B0, 'o'}, {0x00B1, '+'}, {0x00B2, '2'}, {0x00B5, 'u'}, {0x00B6, 'P'},
    {0x00B7, '.'}, {0x00BA, 'o'}, {0x00BB, '>'}, {0x00BC, '/'}, {0x00BD, '/'}, {0x00BF, '?'}, {0x00C4, 'A'},
    {0x00C5, 'A'}, {0x00C6, 'A'}, {0x00C7, 'C'}, {0x00C9, 'E'}, {0x00D1, 'N'}, {0x00D6, 'O'}, {0x00DC, 'U'},
    {0x00DF, 's'}, {0x00E0, 'a'}, {0x00E1, 'a'}, {0x00E2, 'a'}, {0x00E4, 'a'}, {0x00E5, 'a'}, {0x00E6, 'a'},
    {0x00E7, 'c'}, {0x00E8, 'e'}, {0x00E9, 'e'}, {0x00EA, 'e'}, {0x00EB, 'e'}, {0x00EC, 'i'}, {0x00ED, 'i'},
    {0x00EE, 'i'}, {0x00EF, 'i'}, {0x00F1, 'n'}, {0x00F2, 'o'}, {0x00F3, 'o'}, {0x00F4, 'o'}, {0x00F6, 'o'},
    {0x00F7, '/'}, {0x00F9, 'u'}, {0x00FA, 'u'}, {0x00FB, 'u'}, {0x00FC, 'u'}, {0x00FF, 'y'}, {0x0192, 'f'},
    {0x0393, 'G'}, {0x0398, 'O'}, {0x03A3, 'S'}, {0x03A6, 'F'}, {0x03A9, 'O'}, {0x03B1, 'a'}, {0x03B4, 'd'},
    {0x03B5, 'e'}, {0x03C0, 'p'}, {0x03C3, 's'}, {0x03C4, 't'}, {0x03C6, 'f'}, {0x2022, '*'}, {0x203C, '!'},
    {0x207F, 'n'}, {0x20A7, 'P'}, {0x2190, '<'}, {0x2191, '^'}, {0x2192, '>'}, {0x2193, 'v'}, {0x2194, '-'},
    {0x2195, '|'}, {0x21A8, '|'}, {0x2219, '.'}, {0x221A, 'v'}, {0x221E, '8'}, {0x221F, 'L'}, {0x2229, 'n'},
    {0x2248, '~'}, {0x2261, '='}, {0x2264, '<'}, {0x2265, '>'}, {0x2302, '^'}, {0x2310, '-'}, {0x2320, '|'},
    {0x2321, '|'}, {0x25A0, '#'}, {0x25AC, '-'}, {0x25B2, '^'}, {0x25BA, '>'}, {0x25BC, 'v'}, {0x25C4, '<'},
    {0x25CB, 'o'}, {0x25D8, '#'}, {0x25D9, 'o'}, {0x263A, 'o'}, {0x263B, 'o'}, {0x263C, '*'}, {0x2640, '*'},
    {0x2642, '*'}, {0x2660, '*'}, {0x2663, '*'}, {0x2665, '*'}, {0x2666, '*'}, {0x266A, '*'}, {0x266B, '*'},
};

// Look-alikes outside ASCII that one-byte sets often hold.
std::optional<char32_t> lookAlikeOf(char32_t ch) {
    // U+2219 also has the line-drawing piece '~', which chooseGlyph tries first, so the middle dot
    // serves only where the set lacks the bullet operator and the terminal does not draw that
    // piece.
    if (ch == 0x2219) return U'\u00B7';  // bullet operator: middle dot
    return std::nullopt;
}

}  // namespace

// Single, double and mixed lines of one shape share a result: U+250C and U+2554 both give 'l'. The
// result is a code within the line-drawing set, so it must be output in that mode; as ordinary
// text it would appear as the letter itself. Half blocks have no piece and give nothing.
std::optional<char> lineDrawingOf(char32_t ch) {
    switch (ch) {
        case 0x2500:
        case 0x2550: return 'q';
        case 0x2502:
        case 0x2551: return 'x';
        case 0x250C:
        case 0x2552:
        case 0x2553:
        case 0x2554: return 'l';
        case 0x2510:
        case 0x2555:
        case 0x2556:
        case 0x2557: return 'k';
        case 0x2514:
        case 0x2558:
        case 0x2559:
        case 0x255A: return 'm';
        case 0x2518:
        case 0x255B:
        case 0x255C:
        case 0x255D: return 'j';
        case 0x251C:
        case 0x255E:
        case 0x255F:
        case 0x2560: return 't';
        case 0x2524:
        case 0x2561:
        case 0x2562:
        case 0x2563: return 'u';
        case 0x252C:
        case 0x2564:
        case 0x2565:
        case 0x2566: return 'w';
        case 0x2534:
        case 0x2567:
        case 0x2568:
        case 0x2569: return 'v';
        case 0x253C:
        case 0x256A:
        case 0x256B:
        case 0x256C: return 'n';
        // All three shades become the same piece here, whereas asciiOf keeps them apart as ' ',
        // ':' and '#'.
        case 0x2591:
        case 0x2592:
        case 0x2593: return 'a';  // checker board
        case 0x2588: return '0';  // solid block
        case 0x00B0: return 'f';
        case 0x00B1: return 'g';
        case 0x2264: return 'y';
        case 0x2265: return 'z';
        case 0x03C0: return '{';
        case 0x00A3: return '}';
        case 0x00B7:
        case 0x2219: return '~';
        default: return std::nullopt;
    }
}

// The first match wins, so single characters must be tested before the ranges that contain them:
// U+2550 gives '-', while the corner U+2554 falls through to the box range and gives '+'.
char asciiOf(char32_t ch) {
    // Control characters become blanks. U+007F is not caught here and ends as '?', since the table
    // has no entry for it.
    if (ch < 0x7F) return ch < 0x20 ? ' ' : static_cast<char>(ch);
    if (ch == 0x2500 || ch == 0x2550) return '-';
    if (ch == 0x2502 || ch == 0x2551) return '|';
    if (ch >= 0x2500 && ch <= 0x257F) return '+';
    if (ch == 0x2588 || ch == 0x2593) return '#';
    if (ch == 0x2592) return ':';
    if (ch >= 0x2580 && ch <= 0x259F) return ' ';  // half blocks and the light shade: shadows, background
    // The binary search needs kAscii sorted by code point; an entry added out of order may not be
    // found and would show as '?'. Only the code points are compared, so the '\0' in the search
    // key has no effect.
    const auto it = std::lower_bound(std::begin(kAscii), std::end(kAscii), std::pair<char32_t, char>{ch, '\0'},
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (it != std::end(kAscii) && it->first == ch) return it->second;
    return '?';
}

// For U+2554 in a set without box lines, the result is LineDrawing 'l' if the terminal draws that
// piece, else Character '+'. The caller must look at kind before using ch, because 'l' means a
// corner in one case and a letter in the other.
GlyphChoice chooseGlyph(std::uint8_t cp437, const std::function<bool(char32_t)>& canShow,
                        const std::function<bool(char)>& hasLineDrawing) {
    const char32_t ch = cp437ScreenGlyph(cp437);
    if (canShow(ch)) return {GlyphChoice::Kind::Character, ch};
    if (const std::optional<char> line = lineDrawingOf(ch); line && hasLineDrawing(*line))
        return {GlyphChoice::Kind::LineDrawing, static_cast<char32_t>(*line)};
    if (const std::optional<char32_t> alike = lookAlikeOf(ch); alike && canShow(*alike))
        return {GlyphChoice::Kind::Character, *alike};
    // This last resort is not checked with canShow: asciiOf returns only printable ASCII, and
    // chooseScreenCharset refuses a locale that cannot show those characters in one cell each.
    return {GlyphChoice::Kind::Character, static_cast<char32_t>(asciiOf(ch))};
}

}  // namespace term
