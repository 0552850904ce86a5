// The start-up queries and what the answers mean: Alt keys, GNU screen, the
// terminal's own colours and how the palette is put back.
#include "platform/terminal/terminal_answers.h"

#include <gtest/gtest.h>

#include "platform/terminal/palette_sequences.h"

namespace term {
namespace {

using K = TerminalReport::Kind;

// Plays a terminal's raw answer bytes through the decoder and collects the reports, as start-up
// would. Whatever decodes to something other than a report is skipped.
TerminalAnswers answersOf(const std::string& bytes) {
    TerminalAnswers a;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const Decoded d = decodeBytes(rest, true);
        if (d.kind == Decoded::Kind::Report) takeAnswer(a, d.report);
        // Advance by at least one byte: a decoded length of 0 would otherwise loop forever.
        rest.remove_prefix(std::max<std::size_t>(d.length, 1));
    }
    return a;
}

TEST(TerminalAnswers, TheQueriesEndWithThePrimaryAttributes) {
    const std::string plain = startupQueries(false);
    // The order matters. Modes 1036 and 1039 are asked for before they are set, so the first
    // answers tell the state to go back to; asking 1036 again shows whether setting it worked. The
    // device attributes come last because practically all terminals answer them, which marks the
    // end of the answers.
    EXPECT_EQ(plain,
              "\x1b[?1036$p\x1b[?1039$p\x1b[?1036h\x1b[?1039h\x1b[?1036$p\x1b[?1034$p"
              "\x1b[>c\x1b[c");
    const std::string withColours = startupQueries(true);
    EXPECT_NE(withColours.find("\x1b]4;0;?\x07"), std::string::npos);
    EXPECT_NE(withColours.find("\x1b]4;15;?\x07"), std::string::npos);
    // The colour queries must stand before the attributes too, or their answers would arrive after
    // the end mark.
    EXPECT_TRUE(withColours.ends_with("\x1b[>c\x1b[c"));
}

TEST(TerminalAnswers, WhatEachTerminalsAnswersMean) {
    const struct {
        const char* name;
        std::string answers;
        bool eightBitMeta;
        bool screen;
        const char* restore;
    } cases[] = {
        // xterm, default resources: Meta sets the eighth bit until asked.
        {"xterm", "\x1b[?1036;2$y\x1b[?1039;2$y\x1b[?1036;1$y\x1b[?1034;1$y\x1b[>41;390;0c\x1b[?64;1;2c", false, false,
         "\x1b[?1036l\x1b[?1039l"},
        // xterm with metaSendsEscape already: left so at the end.
        {"xterm, metaSendsEscape", "\x1b[?1036;1$y\x1b[?1039;2$y\x1b[?1036;1$y\x1b[?1034;1$y\x1b[?1c", false, false,
         "\x1b[?1039l"},
        // A terminal that cannot send Esc for Meta but sets the eighth bit.
        {"eight-bit meta only", "\x1b[?1036;0$y\x1b[?1039;0$y\x1b[?1036;0$y\x1b[?1034;1$y\x1b[?1c", true, false,
         "\x1b[?1036l\x1b[?1039l"},
        {"GNU screen", "\x1b[>83;40900;0c\x1b[?1;2c", false, true, "\x1b[?1036l\x1b[?1039l"},
        {"tmux", "\x1b[>84;0;0c\x1b[?1;2;4c", false, false, "\x1b[?1036l\x1b[?1039l"},
        {"Linux console", "\x1b[?6c", false, false, "\x1b[?1036l\x1b[?1039l"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TerminalAnswers a = answersOf(c.answers);
        EXPECT_TRUE(a.complete);
        // In a mode answer 0 means unknown, 1 set and 2 reset. xterm has 1034 set as well, but its
        // second answer for 1036 is 1, so Alt arrives as Esc and not as an eighth bit. With 1036
        // unknown and 1034 set, the eighth bit is what remains.
        EXPECT_EQ(sendsEightBitMeta(a), c.eightBitMeta);
        EXPECT_EQ(isGnuScreen(a), c.screen);
        // A mode is left alone if its first answer was 1; otherwise it is reset, also when the
        // terminal gave no mode answers, as for tmux here.
        EXPECT_EQ(restoreModesSequence(a), c.restore);
    }
    EXPECT_FALSE(answersOf("\x1b[?1036;2$y").complete) << "still waiting for the rest";
}

TEST(TerminalAnswers, ColoursComeAsTheTerminalWroteThem) {
    const TerminalAnswers a =
        answersOf("\x1b]4;4;rgb:0000/0000/eeee\x07\x1b]4;7;rgb:e5/e5/e5\x1b\\\x1b]4;16;rgb:0/0/0\x07");
    // The text is kept unchanged so that it can be sent back exactly. An answer may end in BEL or
    // in Esc backslash.
    EXPECT_EQ(a.colours[4], "rgb:0000/0000/eeee");
    EXPECT_EQ(a.colours[7], "rgb:e5/e5/e5");
    EXPECT_EQ(a.colours[5], "");
    const struct {
        const char* colourValue;
        std::optional<DacColour> dac;
    } colourValues[] = {
        {"rgb:0000/0000/eeee", DacColour{0, 0, 59}},
        {"rgb:e5/e5/e5", DacColour{57, 57, 57}},
        {"rgb:f/8/0", DacColour{63, 34, 0}},
        {"rgb:ffff/ffff/ffff", DacColour{63, 63, 63}},
        {"rgb:12/34", std::nullopt},
        {"#0000ee", std::nullopt},
        {"rgb:xx/00/00", std::nullopt},
        {"rgb:12345/0/0", std::nullopt},
    };
    // Each part has one to four hex digits and is scaled by its own maximum to 0..63, rounded to
    // nearest: eeee gives 61166 * 63 / 65535 = 58.8, so 59, and the single digit 8 gives 8 * 63 /
    // 15 = 33.6, so 34.
    for (const auto& s : colourValues) EXPECT_EQ(dacColourOfValue(s.colourValue), s.dac) << s.colourValue;
}

TEST(PaletteSequences, SetAndPutBackPerProtocol) {
    EXPECT_EQ(paletteProtocolOf("\x1b]4;%p1%d;rgb:%p2%{255}%*%{1000}%/%2.2X/..."), PaletteProtocol::Osc4);
    EXPECT_EQ(paletteProtocolOf("\x1b]P%p1%x%p2%{255}%*%{1000}%/%02x..."), PaletteProtocol::LinuxConsole);
    EXPECT_EQ(paletteProtocolOf(""), PaletteProtocol::None);

    EXPECT_EQ(setColourSequence(PaletteProtocol::Osc4, 6, {63, 0, 0}), "\x1b]4;6;rgb:ff/00/00\x07");
    // The colour number is one hex digit, 12 being c, and 20 becomes 20 * 255 / 63 = 80.95, so 81
    // or hex 51. The Linux form has a fixed length and needs no terminator.
    EXPECT_EQ(setColourSequence(PaletteProtocol::LinuxConsole, 12, {20, 0, 63}), "\x1b]Pc5100ff");
    // Exactly what the terminal said, or its own reset of that colour.
    EXPECT_EQ(restoreColourSequence(PaletteProtocol::Osc4, 6, "rgb:0000/cdcd/cdcd"), "\x1b]4;6;rgb:0000/cdcd/cdcd\x07");
    EXPECT_EQ(restoreColourSequence(PaletteProtocol::Osc4, 6, ""), "\x1b]104;6\x07");
    EXPECT_EQ(restoreColourSequence(PaletteProtocol::LinuxConsole, 6, ""), "\x1b]R");
    // The console's reset covers the whole palette, so sending it once is enough for any number of
    // changed colours.
    EXPECT_TRUE(restoreResetsAll(PaletteProtocol::LinuxConsole));
    EXPECT_FALSE(restoreResetsAll(PaletteProtocol::Osc4));

    std::array<std::string, 16> colourValues;
    EXPECT_EQ(restoreAllSequence(PaletteProtocol::Osc4, colourValues), "\x1b]104\x07");
    for (std::string& s : colourValues) s = "rgb:00/00/00";
    colourValues[1] = "rgb:cd/00/00";
    const std::string all = restoreAllSequence(PaletteProtocol::Osc4, colourValues);
    // Known values go out one sequence per colour, in order from 0 to 15.
    EXPECT_TRUE(all.starts_with("\x1b]4;0;rgb:00/00/00\x07\x1b]4;1;rgb:cd/00/00\x07"));
    EXPECT_TRUE(all.ends_with("\x1b]4;15;rgb:00/00/00\x07"));
    EXPECT_EQ(restoreAllSequence(PaletteProtocol::LinuxConsole, colourValues), "\x1b]R");
    EXPECT_EQ(restoreAllSequence(PaletteProtocol::None, colourValues), "");
}

}  // namespace
}  // namespace term
