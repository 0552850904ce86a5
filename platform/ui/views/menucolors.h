// Colour indexes shared by menus and the status line: both map them to the
// application's entries 2..7.
#pragma once

#include <cstdint>

enum MenuColor : std::uint8_t {
    cNormal = 1,
    cDisabled = 2,
    cShortcut = 3,
    cSelected = 4,
    cSelectedDisabled = 5,
    cShortcutSelected = 6,
};
