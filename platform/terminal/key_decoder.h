// Decoding of the bytes a terminal sends: keys (control bytes, UTF-8
// characters or those of a one-byte character set, escape sequences of
// xterm, rxvt, the Linux console and tmux), mouse reports (SGR 1006 and the
// legacy X10 form) and the terminal's answers to the program's queries.
//
// A pure function: no terminal, no clock. Whether more bytes may still come
// (the Esc-versus-Alt question) is the caller's decision, passed in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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

// An answer of the terminal to a query of the program (DECRQM, OSC 4 and the
// device attributes), never a key.
struct TerminalReport {
    enum class Kind {
        Mode,                 // CSI ? Ps ; Pm $ y: number is the mode, value its state
        Colour,               // OSC 4 ; Ps ; rgb:rr/gg/bb: number is the colour index, text the colour value
        PrimaryAttributes,    // CSI ? ... c
        SecondaryAttributes,  // CSI > Pp ; ... c: number is the terminal's type (83 is GNU screen)
    };
    Kind kind = Kind::Mode;
    int number = 0;
    int value = 0;     // Mode: 0 not recognised, 1 set, 2 reset, 3 permanently set, 4 permanently reset
    std::string text;  // Colour: as the terminal wrote it, e.g. "rgb:cdcd/0000/0000"
    bool operator==(const TerminalReport&) const = default;
};

// How the terminal sends what is not ASCII.
struct DecodeOptions {
    // The character of each byte 0x80..0xFF where the locale's character set
    // has one byte per character (0: the byte is no character there); null
    // when the input is UTF-8.
    const std::array<char32_t, 128>* highBytes = nullptr;
    // Alt+key arrives as the key with its eighth bit set: as that byte, or
    // in UTF-8 as the character U+0080..U+00FF of that byte. Only where the
    // terminal says so: otherwise those are letters (ä is Alt+D so).
    bool eightBitMeta = false;
};

struct Decoded {
    enum class Kind {
        Key,       // key holds the key
        Mouse,     // mouse holds the report
        Report,    // report holds an answer of the terminal
        Skip,      // the bytes mean nothing to us (unknown sequence, character without a CP437 code)
        NeedMore,  // the bytes are the start of a longer sequence: wait for more
    };
    Kind kind = Kind::Skip;
    std::size_t length = 0;  // bytes used; 0 for NeedMore
    KeyPress key;
    MouseReport mouse;
    TerminalReport report;
};

// Decodes the sequence at the start of bytes (not empty). With final false,
// an unfinished sequence gives NeedMore; with final true (nothing more came
// within the Esc delay) it is decided on what is there: a lone Esc is the
// Esc key, Esc followed by a key is Alt with that key.
Decoded decodeBytes(std::string_view bytes, bool final, const DecodeOptions& options = {});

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
