// The characters controls draw around their focused or default item when the
// screen cannot show it by colour alone (monochrome mode, where
// TView::colourShowsFocus is false and buttons have no shadow).
#pragma once

#include <cstdint>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/view.h"

namespace markers {

// Pairs: selected (» «), default (→ ←), plain (blanks).
constexpr std::uint8_t kSelected[2] = {term::cp437Byte(U'»'), term::cp437Byte(U'«')};
constexpr std::uint8_t kDefault[2] = {term::cp437Byte(U'→'), term::cp437Byte(U'←')};
constexpr std::uint8_t kPlain[2] = {' ', ' '};

inline bool shown() { return !TView::colourShowsFocus; }

}  // namespace markers
