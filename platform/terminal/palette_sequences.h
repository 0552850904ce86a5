// The sequences that change a terminal's palette and put it back, written
// by the program itself so the colours it restores are exactly those the
// terminal had (the terminal library only knows its own guess of them).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/terminal/terminal.h"

namespace term {

enum class PaletteProtocol {
    None,          // the palette cannot be changed
    Osc4,          // xterm and its kin: OSC 4 sets or asks, OSC 104 resets one or all
    LinuxConsole,  // ESC ] P n rrggbb sets, ESC ] R resets all
};

// The protocol of a terminal with this "initc" capability.
PaletteProtocol paletteProtocolOf(std::string_view initc);

// Sets terminal colour number `index` (0..15).
std::string setColourSequence(PaletteProtocol protocol, int index, DacColour colour);

// Puts colour `index` back to what the terminal had: exactly the colour value the
// terminal gave for it where there is one (OSC 4), else the terminal's own
// reset (for the Linux console that resets all 16).
std::string restoreColourSequence(PaletteProtocol protocol, int index, const std::string& exactValue);

// Puts all 16 back: each exact colour value where all are known, else the reset.
std::string restoreAllSequence(PaletteProtocol protocol, const std::array<std::string, 16>& exactValues);

// Whether restoring one colour resets every colour (the others that stay
// changed must then be set again).
bool restoreResetsAll(PaletteProtocol protocol);

}  // namespace term
