// What the keys of a terminal description (terminfo) are in PC terms. The
// curses backend asks the description for each capability named here, finds
// the key code the curses library gives that sequence, and keeps the meaning
// this file assigns to it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/terminal/key_decoder.h"

namespace term {

// The key capabilities worth looking up: the standard cursor, editing and
// function keys, kf1..kf63, and the extended names of modified keys (kUP5,
// kRIT3, ...).
std::span<const std::string_view> keyCapabilityNames();

// Keypad capabilities whose curses codes are better switched off, so that
// their bytes reach the raw decoder (which makes digits and operators of them).
std::span<const std::string_view> rawKeypadCapabilityNames();

// The key of a capability. The name decides for the standard and the
// modified-key names; for kf13 and above, whose meaning differs between
// descriptions, the sequence decides. Empty when neither tells.
std::optional<TerminalKey> keyForCapability(std::string_view name, std::string_view sequence);

}  // namespace term
