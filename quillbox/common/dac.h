// The 16 colours of the text screen as palette registers of the terminal
// (the PC's video DAC): whether the program may change them, and saving
// and restoring them around the run.
#pragma once

#include <array>
#include <string_view>

#include "platform/terminal/terminal.h"
#include "quillbox/common/state.h"

// False when the first command-line parameter (upper-cased, its first six
// characters) is "/MONO" or "/BW"; otherwise whether the terminal can change
// its colours.
bool DetectColourDac(term::Terminal& terminal, std::string_view parameter1);

// Reads the registers of EgaDefaultPalette into SavedDacColours. Registers
// the terminal cannot read keep their value.
void SaveDacColours(term::Terminal& terminal, QuillboxState& state);

// Sets the registers of EgaDefaultPalette back to the saved colours. The
// terminal ignores this where it cannot change colours.
void RestoreDacColours(term::Terminal& terminal, const std::array<term::DacColour, 64>& savedColours);
