// The characters controls draw around their focused or default item when the
// screen cannot show it by colour alone (monochrome mode, where the
// program's colourShowsFocus is false and buttons have no shadow).
#pragma once

#include <cstdint>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/program.h"

namespace markers {

// Pairs: selected (» «), default (→ ←), plain (blanks).
constexpr std::uint8_t kSelected[2] = {term::cp437Byte(U'»'), term::cp437Byte(U'«')};
constexpr std::uint8_t kDefault[2] = {term::cp437Byte(U'→'), term::cp437Byte(U'←')};
constexpr std::uint8_t kPlain[2] = {' ', ' '};

// Whether `view` draws them: it runs in a program on a monochrome screen.
inline bool shown(const TView& view) {
    const TProgram* program = view.program();
    return program != nullptr && !program->colourShowsFocus;
}

}  // namespace markers
