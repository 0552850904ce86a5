// The translation of a terminal key (a named key or a character, with the
// modifiers the terminal reports) into the PC key code and shift bits.
#pragma once

#include <cstdint>

#include "platform/terminal/terminal.h"

namespace term {

// One key as the PC keyboard service reports it.
struct KeyPress {
    std::uint16_t keyCode = 0;  // scan code in the high byte, character in the low byte
    std::uint8_t shift = 0;     // ShiftState bits
    bool operator==(const KeyPress&) const = default;
};

// Keys that carry no character of their own.
enum class NamedKey : std::uint8_t {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Tab,
    Enter,
    Esc,
    Backspace,
};

// Modifier bits in the order of the xterm modifier parameter (its value
// minus one): 1 Shift, 2 Alt, 4 Ctrl. Meta (8) counts as Alt.
enum Modifier : unsigned {
    modShift = 1,
    modAlt = 2,
    modCtrl = 4,
    modMeta = 8,
};

// The PC key for a named key with modifiers. Where the PC has no code of its
// own for a combination, the strongest modifier wins (Alt, then Ctrl, then
// Shift); the shift bits always tell every modifier that was held.
KeyPress pcKey(NamedKey key, unsigned modifiers = 0);

// The PC key for a CP437 character typed with modifiers: Alt+letter or digit
// gives the Alt key code, Ctrl+letter the control code, Space its own scan
// code; every other character is its byte with scan code 0.
KeyPress pcChar(std::uint8_t ch, unsigned modifiers = 0);

// The shift bits of the modifiers.
std::uint8_t shiftBits(unsigned modifiers);

// A key event for the key.
InputEvent keyEvent(KeyPress key);

}  // namespace term
