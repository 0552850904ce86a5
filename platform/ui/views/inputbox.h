// Input boxes: a dialog with a label, one input line and "~O~K" / "Abbruch",
// run on the desktop of the program given. The text starts as `s` and, unless the answer is
// cmCancel, `s` receives what was typed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/data/geometry.h"

class TProgram;

// A box 60 wide and 8 high in the middle of the desktop.
std::uint16_t InputBox(TProgram& program, const std::string& title, const std::string& label, std::string& s,
                       std::uint8_t limit);
// A box in `r` (desktop coordinates).
std::uint16_t InputBoxRect(TProgram& program, const TRect& r, const std::string& title, const std::string& label,
                           std::string& s, std::uint8_t limit);
