// Decoding of the bytes a terminal sends: keys (control bytes, UTF-8
// characters, escape sequences of xterm, rxvt, the Linux console and tmux)
// and mouse reports (SGR 1006 and the legacy X10 form).
//
// A pure function: no terminal, no clock. Whether more bytes may still come
// (the Esc-versus-Alt question) is the caller's decision, passed in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/terminal/pc_keys.h"

namespace term {

// One report of the terminal's mouse, before press, release and motion are
// turned into PC mouse events.
struct MouseReport {
    enum class Action { Press, Release, Motion, Wheel };
    Action action = Action::Press;
    int button = -1;         // 0 left, 1 middle, 2 right (Wheel: 0 up, 1 down); -1 not told
    int x = 0, y = 0;        // cell, 0-based
    std::uint8_t shift = 0;  // ShiftState bits held with it
    bool operator==(const MouseReport&) const = default;
};

struct Decoded {
    enum class Kind {
        Key,       // key holds the key
        Mouse,     // mouse holds the report
        Skip,      // the bytes mean nothing to us (unknown sequence, character without a CP437 code)
        NeedMore,  // the bytes are the start of a longer sequence: wait for more
    };
    Kind kind = Kind::Skip;
    std::size_t length = 0;  // bytes used; 0 for NeedMore
    KeyPress key;
    MouseReport mouse;
};

// Decodes the sequence at the start of bytes (not empty). With final false,
// an unfinished sequence gives NeedMore; with final true (nothing more came
// within the Esc delay) it is decided on what is there: a lone Esc is the
// Esc key, Esc followed by a key is Alt with that key.
Decoded decodeBytes(std::string_view bytes, bool final);

// A named key with the Modifier bits it was sent with.
struct TerminalKey {
    NamedKey key = NamedKey::Esc;
    unsigned modifiers = 0;
    bool operator==(const TerminalKey&) const = default;
};

// The named key that a whole escape sequence stands for (as a terminal
// description lists it for a key), or nothing when the sequence is not one
// whole named key.
std::optional<TerminalKey> namedKeyOfSequence(std::string_view sequence);

}  // namespace term
