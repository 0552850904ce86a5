/*
 * Pins down how PC text attributes turn into terminal styles. The plain colour order is checked
 * first, then whole attributes in colour, black-and-white and monochrome mode on terminals with
 * 16, 8 or no colours, and last the palette registers behind the text colours. Expected styles are
 * written out by hand in ANSI numbers, so a mistake in the conversion cannot hide in the
 * expectation.
 */
#include "platform/terminal/colour_map.h"

#include <gtest/gtest.h>

namespace term {
namespace {

// ANSI numbers, not PC ones: red is 1 and blue 4 here, while a PC attribute has blue as 1 and red
// as 4. The bright colours are these plus 8.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kCyan = 6, kWhite = 7;

CellStyle colours(int fg, int bg, bool bold = false) {
    CellStyle s;
    s.foreground = fg;
    s.background = bg;
    s.bold = bold;
    return s;
}

TEST(ColourMap, PcColoursInAnsiOrder) {
    // PC and ANSI swap the red and blue bits and share green and brightness. So 1 becomes 4, 3
    // (binary 011) becomes 6 (110), 5 (101) stays 5, and 9 becomes 12.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColourOf(pc), expected[pc]) << pc;
}

TEST(ColourMap, ColourModeOnSixteenAndEightColours) {
    struct Case {
        std::uint8_t attr;
        int terminalColours;
        CellStyle style;
    };
    // The low four bits are the foreground, the high four the background. 0x4E is PC 14 on PC 4,
    // which is ANSI 11 on 1. With 8 colours, 0xF9 has foreground 12, shown as 4 plus bold, and
    // background 15, shown as 7.
    const Case cases[] = {
        {0x1F, 16, colours(15, kBlue)},                                        // white on blue
        {0x4E, 16, colours(11, kRed)},                                         // yellow on red
        {0x30, 16, colours(kBlack, kCyan)},                                    // black on cyan
        {0x70, 16, colours(kBlack, kWhite)},     {0xF9, 16, colours(12, 15)},  // bit 7: bright background, no blinking
        {0x62, 16, colours(kGreen, kYellow)},                                  // brown is ANSI yellow
        {0x1F, 8, colours(kWhite, kBlue, true)},                               // bright foreground becomes bold
        {0xF9, 8, colours(kBlue, kWhite, true)},                               // bright background is lost
        {0x07, 8, colours(kWhite, kBlack)},
    };
    for (const Case& c : cases) {
        // The attribute is widened to int because a stream would print a std::uint8_t as a
        // character.
        EXPECT_EQ(styleForAttribute(c.attr, ColourMode::Colour, c.terminalColours), c.style)
            << std::hex << int(c.attr) << " on " << std::dec << c.terminalColours;
    }
}

TEST(ColourMap, BlackWhiteUsesGreysOnly) {
    EXPECT_EQ(styleForAttribute(0x07, ColourMode::BlackWhite, 16), colours(7, 0));
    EXPECT_EQ(styleForAttribute(0x0F, ColourMode::BlackWhite, 16), colours(15, 0));
    EXPECT_EQ(styleForAttribute(0x70, ColourMode::BlackWhite, 16), colours(0, 7));
    EXPECT_EQ(styleForAttribute(0x78, ColourMode::BlackWhite, 16), colours(8, 7));
    EXPECT_EQ(styleForAttribute(0x0F, ColourMode::BlackWhite, 8), colours(7, 0, true));
    // Dark grey is 8, which on 8 colours becomes black plus bold, just as 15 becomes 7 plus bold.
    EXPECT_EQ(styleForAttribute(0x08, ColourMode::BlackWhite, 8), colours(0, 0, true));
    // Blue on green would be grey on grey: the text stays readable.
    EXPECT_EQ(styleForAttribute(0x21, ColourMode::BlackWhite, 16), colours(0, 7));
    // Every attribute keeps to the four greys.
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = styleForAttribute(static_cast<std::uint8_t>(a), ColourMode::BlackWhite, 16);
        for (int c : {s.foreground, s.background}) EXPECT_TRUE(c == 0 || c == 7 || c == 8 || c == 15) << a;
    }
}

TEST(ColourMap, MonochromeLikeTheMonochromeAdapter) {
    CellStyle normal, bright, reverse, underline, invisible;
    bright.bold = true;
    reverse.reverse = true;
    underline.underline = true;
    invisible.invisible = true;
    struct Case {
        std::uint8_t attr;
        CellStyle style;
    };
    // Colours count for nothing here: 0x1F gives the same style as 0x0F. Foreground 1 means
    // underline, and bit 3 adds bold to it, so 0x09 has both.
    const Case cases[] = {{0x07, normal},
                          {0x0F, bright},
                          {0x70, reverse},
                          {0x01, underline},
                          {0x00, invisible},
                          {0x09,
                           [] {
                               CellStyle s;
                               s.underline = s.bold = true;
                               return s;
                           }()},
                          {0x1F, bright}};
    for (const Case& c : cases) {
        EXPECT_EQ(styleForAttribute(c.attr, ColourMode::Monochrome, 16), c.style) << std::hex << int(c.attr);
        // A terminal without colours shows every mode the same way.
        EXPECT_EQ(styleForAttribute(c.attr, ColourMode::Colour, 0), c.style) << std::hex << int(c.attr);
    }
}

TEST(ColourMap, DacRegistersOfTheTextColours) {
    // Text colours 0 to 5 and 7 use the register of the same number, 6 uses 20, and 8 to 15 use 56
    // to 63, that is the colour plus 48.
    const int registers[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(dacRegisterOfTextColour(i), registers[i]);
        EXPECT_EQ(textColourOfDacRegister(registers[i]), i);
    }
    // Register 6 exists but no text colour uses it, as colour 6 sits at 20; 64 is past the last
    // register. Both give -1.
    EXPECT_EQ(textColourOfDacRegister(6), -1);
    EXPECT_EQ(textColourOfDacRegister(64), -1);
    EXPECT_EQ(defaultDacColour(20), (DacColour{42, 21, 0}));   // brown
    EXPECT_EQ(defaultDacColour(57), (DacColour{21, 21, 63}));  // light blue
    EXPECT_EQ(defaultDacColour(63), (DacColour{63, 63, 63}));
    // All 64 DAC levels must survive the way to the curses scale and back, so rounding may not
    // merge or shift neighbouring levels.
    for (int level = 0; level <= 63; ++level)
        EXPECT_EQ(dacLevelOfCurses(cursesLevelOfDac(static_cast<std::uint8_t>(level))), level);
}

}  // namespace
}  // namespace term
