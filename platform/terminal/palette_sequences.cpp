/*
 * Builds the escape sequences that set and restore palette colours; it returns them as strings and
 * writes nothing itself. The protocol is chosen first from the terminal's initc string, and every
 * other function branches on it, with an empty string for None.
 */
#include "platform/terminal/palette_sequences.h"

#include <array>
#include <cstdio>

namespace term {

namespace {

// Scales 0..63 to 0..255, with the added 31 rounding to nearest: 32 gives 8191 / 63 = 130, and 63
// gives 255. A level above 63 could need three hex digits and break the fixed-width sequences
// below.
int eightBit(std::uint8_t dacLevel) { return (dacLevel * 255 + 31) / 63; }

bool allKnown(const std::array<std::string, 16>& colourValues) {
    for (const std::string& s : colourValues)
        if (s.empty()) return false;
    return true;
}

}  // namespace

PaletteProtocol paletteProtocolOf(std::string_view initc) {
    if (initc.starts_with("\x1b]4;")) return PaletteProtocol::Osc4;
    if (initc.starts_with("\x1b]P")) return PaletteProtocol::LinuxConsole;
    return PaletteProtocol::None;
}

std::string setColourSequence(PaletteProtocol protocol, int index, DacColour c) {
    char buf[48];
    switch (protocol) {
        case PaletteProtocol::Osc4:
            std::snprintf(buf, sizeof buf, "\x1b]4;%d;rgb:%02x/%02x/%02x\x07", index, eightBit(c.red),
                          eightBit(c.green), eightBit(c.blue));
            return buf;
        case PaletteProtocol::LinuxConsole:
            // This form has no terminator, so exactly seven hex digits must follow the P. The mask
            // keeps the index to one digit: 10 becomes a.
            std::snprintf(buf, sizeof buf, "\x1b]P%x%02x%02x%02x", index & 15, eightBit(c.red), eightBit(c.green),
                          eightBit(c.blue));
            return buf;
        case PaletteProtocol::None: break;
    }
    return {};
}

std::string restoreColourSequence(PaletteProtocol protocol, int index, const std::string& exactValue) {
    switch (protocol) {
        case PaletteProtocol::Osc4:
            // The value goes in unchanged, so it must already be in the form OSC 4 accepts.
            if (!exactValue.empty()) return "\x1b]4;" + std::to_string(index) + ";" + exactValue + "\x07";
            return "\x1b]104;" + std::to_string(index) + "\x07";
        case PaletteProtocol::LinuxConsole: return "\x1b]R";
        case PaletteProtocol::None: break;
    }
    return {};
}

std::string restoreAllSequence(PaletteProtocol protocol, const std::array<std::string, 16>& exactValues) {
    switch (protocol) {
        case PaletteProtocol::Osc4: {
            // A single empty value is enough to choose the reset without an index, which covers
            // all colours at once.
            if (!allKnown(exactValues)) return "\x1b]104\x07";
            std::string s;
            for (int i = 0; i < 16; ++i)
                s += restoreColourSequence(protocol, i, exactValues[static_cast<std::size_t>(i)]);
            return s;
        }
        case PaletteProtocol::LinuxConsole: return "\x1b]R";
        case PaletteProtocol::None: break;
    }
    return {};
}

bool restoreResetsAll(PaletteProtocol protocol) { return protocol == PaletteProtocol::LinuxConsole; }

}  // namespace term
