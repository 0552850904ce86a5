#include "platform/terminal/colour_map.h"

namespace term {

namespace {

constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kTextColourRegisters[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Monochrome adapter: 0x00 (and the same with bright or blink bits) is
// invisible, background 7 with foreground 0 is reverse, foreground 1 is
// underlined, bit 3 is bright; all else is normal text.
CellStyle monochromeStyle(std::uint8_t attr) {
    CellStyle s;
    const int fg = attr & 0x07;
    const int bg = (attr >> 4) & 0x07;
    if (fg == 0 && bg == 0) {
        s.invisible = true;
        return s;
    }
    if (bg == 7 && fg == 0)
        s.reverse = true;
    else if (fg == 1 && bg == 0)
        s.underline = true;
    s.bold = (attr & 0x08) != 0;
    return s;
}

CellStyle colourStyle(std::uint8_t attr, bool sixteen) {
    CellStyle s;
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x0F;
    if (sixteen) {
        s.foreground = ansiColourOf(fg);
        s.background = ansiColourOf(bg);
    } else {
        s.foreground = ansiColourOf(fg & 7);
        s.background = ansiColourOf(bg & 7);
        s.bold = (fg & 8) != 0;
    }
    return s;
}

// Grey shade of a PC colour: 0 black, 8 dark grey, 1..7 light grey, 9..15 white.
int greyOf(int pcColour) {
    if (pcColour == 0) return 0;
    if (pcColour == 8) return 8;
    return pcColour < 8 ? 7 : 15;
}

bool isLight(int grey) { return grey == 7 || grey == 15; }

CellStyle blackWhiteStyle(std::uint8_t attr, bool sixteen) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x0F;
    int fgGrey = greyOf(fg);
    const int bgGrey = greyOf(bg);
    // Two colours of one shade must not make text disappear.
    if (fgGrey == bgGrey && fg != bg) fgGrey = isLight(bgGrey) ? 0 : 15;

    CellStyle s;
    if (sixteen) {
        s.foreground = fgGrey;
        s.background = bgGrey;
    } else {
        // Eight colours: dark grey and white are bold black and bold light grey.
        s.foreground = (fgGrey == 8) ? 0 : (fgGrey == 15 ? 7 : fgGrey);
        s.bold = fgGrey == 8 || fgGrey == 15;
        s.background = isLight(bgGrey) ? 7 : 0;
    }
    return s;
}

}  // namespace

int ansiColourOf(int pcColour) { return kPcToAnsi[pcColour & 7] + (pcColour & 8); }

CellStyle styleForAttribute(std::uint8_t attr, ColourMode mode, int terminalColours) {
    if (terminalColours < 8 || mode == ColourMode::Monochrome) return monochromeStyle(attr);
    const bool sixteen = terminalColours >= 16;
    if (mode == ColourMode::BlackWhite) return blackWhiteStyle(attr, sixteen);
    return colourStyle(attr, sixteen);
}

int dacRegisterOfTextColour(int pcColour) { return kTextColourRegisters[pcColour & 15]; }

int textColourOfDacRegister(int dacRegister) {
    for (int i = 0; i < 16; ++i)
        if (kTextColourRegisters[i] == dacRegister) return i;
    return -1;
}

DacColour defaultDacColour(int r) {
    // Bits 0..2: blue, green, red at 2/3; bits 3..5: the same at 1/3.
    auto level = [r](int primaryBit, int secondaryBit) {
        return static_cast<std::uint8_t>(((r >> primaryBit) & 1) * 42 + ((r >> secondaryBit) & 1) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

int cursesLevelOfDac(std::uint8_t level) { return (level > 63 ? 63 : level) * 1000 / 63; }

std::uint8_t dacLevelOfCurses(int level) {
    if (level < 0) level = 0;
    if (level > 1000) level = 1000;
    return static_cast<std::uint8_t>((level * 63 + 500) / 1000);
}

}  // namespace term
