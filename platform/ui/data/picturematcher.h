// Matching of an input text against a picture (see picturesyntax.h for the
// language). The text is code page 437.
//
// The result says whether the text is a whole word of the picture (complete),
// the beginning of one (incomplete), or neither (error). Where several ways
// through the picture fit, the one the picture lists first wins for the
// transformed text (capitals of '&' and '!', literals).
//
// Decisions of this implementation:
// - Letters ('?', '&') are the ASCII letters and the code page 437 letters
//   with accents and umlauts (0x80..0x9A, 0xA0..0xA5) and sharp s (0xE1).
// - Capitals ('&', '!') and the comparison of literals use ASCII a..z only,
//   as the programs' own UpperCase does: an umlaut stays as typed.
// - A literal matched by a typed character is stored as the picture spells
//   it; a blank typed where a literal is expected stands for that literal.
// - Auto-fill appends literals while every way on through the picture
//   expects the same literal next, and inserts them before a typed character
//   that fits only after them.
// - Inputs longer than 255 characters never match.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/data/picturesyntax.h"

enum TPicResult {
    prComplete,
    prIncomplete,
    prEmpty,
    prError,
    prSyntax,
    prAmbiguous,  // complete, and the picture would take more characters
};

namespace picture {

// Whether a code page 437 byte counts as a letter for '?' and '&'.
bool isLetter(std::uint8_t ch);

class Matcher {
public:
    explicit Matcher(std::string_view pic);

    bool syntaxOk() const { return syntaxOk_; }
    const std::string& pic() const { return pic_; }

    // Matches `input`. Unless the result is prError or prSyntax, `input` is
    // replaced by the matched text (capitals, literals, auto-filled
    // literals). Returns prEmpty for an empty input, prSyntax for a picture
    // with a syntax error, prAmbiguous for a complete text that could go on.
    TPicResult match(std::string& input, bool autoFill) const;

private:
    std::string pic_;
    Program program_;
    bool syntaxOk_ = false;
};

}  // namespace picture
