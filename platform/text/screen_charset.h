// The character set the terminal is written in: the locale's (LC_ALL,
// LC_CTYPE, LANG), as nl_langinfo(CODESET) names it. UTF-8 holds every
// character of code page 437; a one-byte set such as ISO-8859-1 holds the
// letters but no box lines, and the screen then uses replacements
// (screen_glyphs.h). Typed characters arrive in the same set.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace term {

struct ScreenCharset {
    std::string codeset;  // as the locale names it: "UTF-8", "ISO-8859-1", "ANSI_X3.4-1968"
    bool utf8 = true;
    // Where each byte 0x80..0xFF is one character of the set (0: none), the
    // characters; empty when typed bytes are read as UTF-8 (also for ASCII).
    std::optional<std::array<char32_t, 128>> highBytes;
};

// Takes the user's locale for LC_CTYPE. Where it names a UTF-8 locale that
// is not installed, C.UTF-8 stands in for it. Fails (nothing, with a German
// message in error) where the locale's set cannot be written at all: a
// locale that is not installed and is no UTF-8 one, or a set in which plain
// letters and digits do not take one cell each.
std::optional<ScreenCharset> chooseScreenCharset(std::string& error);

// Whether the current locale's set holds the character in one cell.
bool localeCanShow(char32_t ch);

}  // namespace term
