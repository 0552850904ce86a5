// How a PC attribute byte is shown on a terminal, per colour mode, and how
// the PC's text colours relate to the terminal's colour numbers and to the
// video DAC registers. Pure functions; the curses backend applies them.
#pragma once

#include <cstdint>

#include "platform/terminal/terminal.h"

namespace term {

// The terminal's look for one attribute byte.
struct CellStyle {
    int foreground = -1;  // terminal colour number 0..15; -1 the terminal's default
    int background = -1;
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool invisible = false;  // show blanks instead of the characters
    bool operator==(const CellStyle&) const = default;
};

// The terminal (ANSI) colour number of a PC colour 0..15. The PC counts
// black, blue, green, cyan, red, magenta, brown, light grey; ANSI counts
// black, red, green, yellow, blue, magenta, cyan, white; +8 is bright in both.
int ansiColourOf(int pcColour);

// The style of an attribute byte (high nibble background, low nibble
// foreground, bit 7 a bright background, never blinking).
// terminalColours is how many colours the terminal shows for text: 16 or
// more gives the bright colours as colours, 8 gives them as bold foreground
// and drops bright backgrounds; fewer than 8 shows every mode as Monochrome.
CellStyle styleForAttribute(std::uint8_t attr, ColourMode mode, int terminalColours);

// The DAC register that shows the PC text colour 0..15 (0, 1, 2, 3, 4, 5,
// 20, 7, 56..63).
int dacRegisterOfTextColour(int pcColour);

// The PC text colour shown by a DAC register, or -1 when the register shows
// none of the 16 text colours.
int textColourOfDacRegister(int dacRegister);

// The colour the PC's default palette puts in a DAC register 0..63: each
// register's six bits are primary and secondary red, green and blue.
DacColour defaultDacColour(int dacRegister);

// Conversions between the DAC's 6-bit components and curses' 0..1000 scale.
int cursesLevelOfDac(std::uint8_t level);
std::uint8_t dacLevelOfCurses(int level);

}  // namespace term
