// The application palettes: the framework's entries 1..127 of the screen
// mode, then entries 128..135 for the help window.
#pragma once

#include <string>

#include "platform/ui/views/palette.h"

inline constexpr int kFrameworkPaletteSize = 127;
inline constexpr int kAppPaletteSize = 135;

// Entries 128..135 for apColor, apBlackWhite or apMonochrome.
std::string HelpPaletteEntries(short appPalette);

// The framework's palette of the mode (its first 127 entries) followed by
// the help entries; a shorter framework palette is filled up with the
// error attribute so that the help entries keep their numbers.
TPalette BuildAppPalette(const TPalette& framework, short appPalette);
