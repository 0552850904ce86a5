// Names from outside the program (file names, directories, mount points) as
// the screen shows them. They are UTF-8 on this system; the screen and every
// text of the framework hold code page 437. A name too long for its place is
// cut visibly, never silently.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The code page 437 form of a UTF-8 name: characters without a CP437 code and
// bytes that are not UTF-8 become '?' (one per character or stray byte).
std::string shownFileName(std::string_view utf8);

// A code page 437 text in at most `width` characters: unchanged when it fits,
// else its beginning and its end with "..." between them, so both the start
// of a name and its extension (or the last part of a path) stay readable.
std::string fittedName(std::string_view cp437, std::size_t width);

// The same, kept at its end: "..." and the last characters (for paths whose
// last part tells them apart).
std::string fittedTail(std::string_view cp437, std::size_t width);

// shownFileName, then fittedName.
inline std::string shownName(std::string_view utf8, std::size_t width) {
    return fittedName(shownFileName(utf8), width);
}
