// How each code-page-437 character is shown where the terminal's character
// set (the locale's) lacks it: the terminal's own line drawing for box
// lines, else the nearest readable character (a letter without its accent,
// '-' '|' '+' for lines, '^' 'v' '<' '>' for arrows). A pure part: what the
// set holds and which line pieces the terminal draws are passed in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace term {

struct GlyphChoice {
    enum class Kind {
        Character,    // ch, which the character set holds
        LineDrawing,  // ch is the VT100 line-drawing character ('q' for ─, 'l' for ┌, ...)
    };
    Kind kind = Kind::Character;
    char32_t ch = U' ';
    bool operator==(const GlyphChoice&) const = default;
};

// canShow: whether the character set holds a character that takes one
// cell. hasLineDrawing: whether the terminal draws that line-drawing piece.
GlyphChoice chooseGlyph(std::uint8_t cp437, const std::function<bool(char32_t)>& canShow,
                        const std::function<bool(char)>& hasLineDrawing);

// The VT100 line-drawing character that stands for a box or shade
// character (double lines as single ones), if any.
std::optional<char> lineDrawingOf(char32_t ch);

// The ASCII character nearest to a character of code page 437.
char asciiOf(char32_t ch);

}  // namespace term
