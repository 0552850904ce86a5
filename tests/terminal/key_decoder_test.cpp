#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <iomanip>
#include <sstream>
#include <string>

#include "platform/terminal/keycodes.h"

namespace term {
namespace {

std::string printable(std::string_view bytes) {
    std::ostringstream out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x1B)
            out << "ESC ";
        else if (b < 0x20 || b >= 0x7F)
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(b) << std::dec << ' ';
        else
            out << c << ' ';
    }
    return out.str();
}

constexpr std::uint8_t S = kbLeftShift, C = kbCtrlShift, A = kbAltShift;

struct KeyCase {
    std::string_view bytes;
    std::uint16_t keyCode;
    std::uint8_t shift;
};

// Whole sequences, decided with final = true, as terminals send them.
const KeyCase kKeyCases[] = {
    // Function keys: xterm/tmux SS3 and CSI forms, rxvt and the Linux console.
    {"\x1bOP", kbF1, 0},
    {"\x1bOS", kbF4, 0},
    {"\x1b[11~", kbF1, 0},
    {"\x1b[15~", kbF5, 0},
    {"\x1b[21~", kbF10, 0},
    {"\x1b[23~", kbF11, 0},
    {"\x1b[24~", kbF12, 0},
    {"\x1b[[A", kbF1, 0},
    {"\x1b[[E", kbF5, 0},
    {"\x1b[1;2P", kbShiftF1, S},
    {"\x1b[1;2R", kbShiftF3, S},
    {"\x1b[17;2~", kbShiftF6, S},
    {"\x1b[21;2~", kbShiftF10, S},
    {"\x1b[25~", kbShiftF3, S},
    {"\x1b[34~", kbShiftF10, S},
    {"\x1b[1;5R", kbCtrlF3, C},
    {"\x1b[13^", kbCtrlF3, C},
    {"\x1b[1;3P", kbAltF1, A},
    {"\x1b[15;3~", kbAltF5, A},
    {"\x1bO2P", kbShiftF1, S},
    {"\x1b[23;2~", kbShiftF11, S},
    {"\x1b\x1b[11~", kbAltF1, A},
    // Cursor and editing keys.
    {"\x1b[A", kbUp, 0},
    {"\x1bOB", kbDown, 0},
    {"\x1b[D", kbLeft, 0},
    {"\x1bOC", kbRight, 0},
    {"\x1b[H", kbHome, 0},
    {"\x1bOF", kbEnd, 0},
    {"\x1b[1~", kbHome, 0},
    {"\x1b[4~", kbEnd, 0},
    {"\x1b[7~", kbHome, 0},
    {"\x1b[8~", kbEnd, 0},
    {"\x1b[5~", kbPgUp, 0},
    {"\x1b[6~", kbPgDn, 0},
    {"\x1b[2~", kbIns, 0},
    {"\x1b[3~", kbDel, 0},
    {"\x1b[5;5~", kbCtrlPgUp, C},
    {"\x1b[6;5~", kbCtrlPgDn, C},
    {"\x1b[5^", kbCtrlPgUp, C},
    {"\x1b[6^", kbCtrlPgDn, C},
    {"\x1b[1;5H", kbCtrlHome, C},
    {"\x1b[1;5F", kbCtrlEnd, C},
    {"\x1b[1;5D", kbCtrlLeft, C},
    {"\x1b[1;5C", kbCtrlRight, C},
    {"\x1bOd", kbCtrlLeft, C},
    {"\x1b[7^", kbCtrlHome, C},
    {"\x1b[1;2D", kbLeft, S},
    {"\x1b[1;2C", kbRight, S},
    {"\x1b[1;2H", kbHome, S},
    {"\x1b[1;2F", kbEnd, S},
    {"\x1b[c", kbRight, S},
    {"\x1b[7$", kbHome, S},
    {"\x1b[1;6C", kbCtrlRight, C | S},
    {"\x1b[3;2~", kbShiftDel, S},
    {"\x1b[2;2~", kbShiftIns, S},
    {"\x1b[3$", kbShiftDel, S},
    {"\x1b[2$", kbShiftIns, S},
    {"\x1b[3;5~", kbCtrlDel, C},
    {"\x1b[1;3A", kbAltUp, A},
    {"\x1b\x1b[A", kbAltUp, A},
    // Keys with a character.
    {"\x1b", kbEsc, 0},
    {"\r", kbEnter, 0},
    {"\t", kbTab, 0},
    {"\x1b[Z", kbShiftTab, S},
    {"\x7f", kbBack, 0},
    {"\x08", kbBack, 0},
    {"\x1b\x7f", kbAltBack, A},
    {"\x1bOM", kbEnter, 0},
    {"\x1bOk", kbGrayPlus, 0},
    {"\x1bOm", kbGrayMinus, 0},
    {"\x1bOq", '1', 0},
    {"\x01", kbCtrlA, C},
    {"\x1a", kbCtrlZ, C},
    {"\x0a", kbCtrlJ, C},
    {" ", kbSpace, 0},
    {"a", 'a', 0},
    {"Z", 'Z', 0},
    {"~", '~', 0},
    {"\xc3\xa4", 0x84, 0},
    {"\xc3\x9f", 0xE1, 0},  // ä ß
    {"\xe2\x94\x80", 0xC4, 0},
    {"\xe2\x96\xb2", 0x1E, 0},  // ─ ▲
    // Alt: Esc and the key, 8-bit meta, and the modified-key forms.
    {"\x1bx", kbAltX, A},
    {"\x1bX", kbAltX, A},
    {"\x1b"
     "a",
     kbAltA, A},
    {"\x1b"
     "1",
     kbAlt1, A},
    {"\x1b"
     "0",
     kbAlt0, A},
    {"\x1b-", kbAltMinus, A},
    {"\x1bO", kbAltO, A},
    {"\x1b[", '[', A},
    {"\xf8", kbAltX, A},
    {"\xe1", kbAltA, A},
    {"\x1b[27;3;120~", kbAltX, A},
    {"\x1b[120;3u", kbAltX, A},
    {"\x1b[97;5u", kbCtrlA, C},
    {"\x1b[13;5u", kbCtrlEnter, C},
};

TEST(KeyDecoder, DecodesWholeSequencesToPcKeys) {
    for (const KeyCase& c : kKeyCases) {
        const Decoded d = decodeBytes(c.bytes, true);
        SCOPED_TRACE(printable(c.bytes));
        ASSERT_EQ(d.kind, Decoded::Kind::Key);
        EXPECT_EQ(d.length, c.bytes.size());
        EXPECT_EQ(d.key.keyCode, c.keyCode) << std::hex << "got 0x" << d.key.keyCode << " want 0x" << c.keyCode;
        EXPECT_EQ(d.key.shift, c.shift);
    }
}

TEST(KeyDecoder, WaitsForTheRestOfAnUnfinishedSequenceUnlessFinal) {
    // Prefixes of sequences: more may come, unless the Esc delay is over.
    for (std::string_view prefix :
         {"\x1b", "\x1b[", "\x1b[1;", "\x1b[17;2", "\x1bO", "\x1b[<0;10", "\xc3", "\x1b\x1b"}) {
        SCOPED_TRACE(printable(prefix));
        EXPECT_EQ(decodeBytes(prefix, false).kind, Decoded::Kind::NeedMore);
        EXPECT_NE(decodeBytes(prefix, true).kind, Decoded::Kind::NeedMore);
    }
    // A lone lead byte of UTF-8 left alone is 8-bit meta: 0xC3 is Alt+C.
    EXPECT_EQ(decodeBytes("\xc3", true).key.keyCode, kbAltC);
    // Esc Esc on its own: the first Esc is a key by itself.
    const Decoded twoEsc = decodeBytes("\x1b\x1b", true);
    EXPECT_EQ(twoEsc.key.keyCode, kbEsc);
    EXPECT_EQ(twoEsc.length, 1u);
}

TEST(KeyDecoder, DecodesOnlyTheFirstOfSeveralKeys) {
    const Decoded d = decodeBytes("\x1b[Aab", false);
    EXPECT_EQ(d.key.keyCode, kbUp);
    EXPECT_EQ(d.length, 3u);
    // A byte that is not a UTF-8 continuation makes a lead byte meta at once.
    const Decoded meta = decodeBytes("\xe1q", false);
    EXPECT_EQ(meta.key.keyCode, kbAltA);
    EXPECT_EQ(meta.length, 1u);
}

TEST(KeyDecoder, SkipsWhatHasNoKey) {
    struct SkipCase {
        std::string_view bytes;
        std::size_t length;
    };
    const SkipCase cases[] = {
        {"\xe2\x82\xac", 3},            // € has no CP437 code
        {"\xf0\x9f\x98\x80", 4},        // an emoji
        {"\x1b[99~", 5},                // unknown tilde key
        {"\x1b]10;rgb:0/0/0\x07", 15},  // an answer the program never asks for
        {"\x1b[?1036$y", 9},            // a mode report without its state
        {"\xc3\xb8", 2},                // ø: no CP437 code, and no Alt unless the terminal says so
        {"\x1b[200~", 6},               // bracketed paste start
        {"\x1b[I", 3},                  // focus in
        {std::string_view("\0", 1), 1},
        {"\x1b[1;2\x01", 5},  // broken: the control byte is kept for later
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        const Decoded d = decodeBytes(c.bytes, false);
        EXPECT_EQ(d.kind, Decoded::Kind::Skip);
        EXPECT_EQ(d.length, c.length);
    }
}

// The same keys sent in other ways, with the options that say so.
TEST(KeyDecoder, DecodesOneByteCharacterSetsAndEightBitMeta) {
    std::array<char32_t, 128> latin1{};
    for (int i = 0; i < 128; ++i) latin1[static_cast<std::size_t>(i)] = static_cast<char32_t>(0x80 + i);
    const DecodeOptions inLatin1{&latin1, false};
    const DecodeOptions metaUtf8{nullptr, true};
    const DecodeOptions metaLatin1{&latin1, true};
    const struct {
        std::string_view bytes;
        DecodeOptions options;
        std::uint16_t keyCode;
        std::uint8_t shift;
    } cases[] = {
        {"\xe4", inLatin1, 0x84, 0},         {"\xdf", inLatin1, 0xE1, 0},  // ä ß in ISO-8859-1
        {"\xdc", inLatin1, 0x9A, 0},         {"\x1bx", inLatin1, kbAltX, A},
        {"\xc3\xb8", metaUtf8, kbAltX, A},   {"\xc3\x98", metaUtf8, kbAltX, A},  // xterm's Alt+x, Alt+X in UTF-8
        {"\xc3\xa6", metaUtf8, kbAltF, A},   {"\xc2\xb1", metaUtf8, kbAlt1, A},
        {"\xe2\x94\x80", metaUtf8, 0xC4, 0}, {"\x1bx", metaUtf8, kbAltX, A},  // other characters, Esc stay
        {"\xf8", metaLatin1, kbAltX, A},     {"\xe4", metaLatin1, kbAltD, A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        const Decoded d = decodeBytes(c.bytes, true, c.options);
        ASSERT_EQ(d.kind, Decoded::Kind::Key);
        EXPECT_EQ(d.length, c.bytes.size());
        EXPECT_EQ(d.key.keyCode, c.keyCode) << std::hex << "got 0x" << d.key.keyCode << " want 0x" << c.keyCode;
        EXPECT_EQ(d.key.shift, c.shift);
    }
    EXPECT_EQ(decodeBytes("\xf8", true, inLatin1).kind, Decoded::Kind::Skip);  // ø: no CP437 code
}

TEST(KeyDecoder, DecodesTheTerminalsAnswers) {
    using K = TerminalReport::Kind;
    const struct {
        std::string_view bytes;
        TerminalReport report;
    } cases[] = {
        {"\x1b[?1036;1$y", {K::Mode, 1036, 1, ""}},
        {"\x1b[?1034;2$y", {K::Mode, 1034, 2, ""}},
        {"\x1b[?1039;0$y", {K::Mode, 1039, 0, ""}},
        {"\x1b]4;1;rgb:cdcd/0000/0000\x07", {K::Colour, 1, 0, "rgb:cdcd/0000/0000"}},
        {"\x1b]4;12;rgb:5c/5c/ff\x1b\\", {K::Colour, 12, 0, "rgb:5c/5c/ff"}},
        {"\x1b[?1;2c", {K::PrimaryAttributes, 0, 0, ""}},
        {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {K::PrimaryAttributes, 0, 0, ""}},
        {"\x1b[>83;40900;0c", {K::SecondaryAttributes, 83, 0, ""}},
        {"\x1b[>41;390;0c", {K::SecondaryAttributes, 41, 0, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        const Decoded d = decodeBytes(c.bytes, false);
        ASSERT_EQ(d.kind, Decoded::Kind::Report);
        EXPECT_EQ(d.length, c.bytes.size());
        EXPECT_EQ(d.report, c.report);
    }
    // An answer split across reads waits for its end; ESC ] and no number is Alt+].
    EXPECT_EQ(decodeBytes("\x1b]4;1;rgb:cd", false).kind, Decoded::Kind::NeedMore);
    EXPECT_EQ(decodeBytes("\x1b]4;1;rgb:cd\x1b", false).kind, Decoded::Kind::NeedMore);
    EXPECT_EQ(decodeBytes("\x1b]4;1;rgb:cd", true).kind, Decoded::Kind::Skip);
    EXPECT_EQ(decodeBytes("\x1b]x", false).key.keyCode, ']');
    EXPECT_EQ(decodeBytes("\x1b]x", false).length, 2u);
}

TEST(KeyDecoder, DecodesMouseReports) {
    using Action = MouseReport::Action;
    struct MouseCase {
        std::string_view bytes;
        MouseReport report;
    };
    const MouseCase cases[] = {
        {"\x1b[<0;10;5M", {Action::Press, 0, 9, 4, 0}},
        {"\x1b[<0;10;5m", {Action::Release, 0, 9, 4, 0}},
        {"\x1b[<2;1;1M", {Action::Press, 2, 0, 0, 0}},
        {"\x1b[<32;11;5M", {Action::Motion, 0, 10, 4, 0}},
        {"\x1b[<35;11;5M", {Action::Motion, -1, 10, 4, 0}},
        {"\x1b[<64;3;3M", {Action::Wheel, 0, 2, 2, 0}},
        {"\x1b[<65;3;3M", {Action::Wheel, 1, 2, 2, 0}},
        {"\x1b[M`!!", {Action::Wheel, 0, 0, 0, 0}},  // X10 wheel up: 64 + 32
        {"\x1b[Ma!!", {Action::Wheel, 1, 0, 0, 0}},
        {"\x1b[<4;200;60M", {Action::Press, 0, 199, 59, kbLeftShift}},
        {"\x1b[<16;1;1M", {Action::Press, 0, 0, 0, kbCtrlShift}},
        // Legacy X10 form: button, column and row each plus 32, 1-based.
        {"\x1b[M !!", {Action::Press, 0, 0, 0, 0}},
        {"\x1b[M#*%", {Action::Release, -1, 9, 4, 0}},
        {"\x1b[M\"!!", {Action::Press, 2, 0, 0, 0}},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        const Decoded d = decodeBytes(c.bytes, false);
        ASSERT_EQ(d.kind, Decoded::Kind::Mouse);
        EXPECT_EQ(d.length, c.bytes.size());
        EXPECT_EQ(d.mouse, c.report);
    }
    EXPECT_EQ(decodeBytes("\x1b[<0;10;5X", true).kind, Decoded::Kind::Skip);
    EXPECT_EQ(decodeBytes("\x1b[<0;0;5M", true).kind, Decoded::Kind::Skip);  // coordinates start at 1
    EXPECT_EQ(decodeBytes("\x1b[M !", false).kind, Decoded::Kind::NeedMore);
}

TEST(KeyDecoder, NamesTheKeyOfAWholeSequence) {
    EXPECT_EQ(namedKeyOfSequence("\x1b[1;2P"), (TerminalKey{NamedKey::F1, modShift}));
    EXPECT_EQ(namedKeyOfSequence("\x1b[25~"), (TerminalKey{NamedKey::F3, modShift}));
    EXPECT_EQ(namedKeyOfSequence("\x1b[1;5C"), (TerminalKey{NamedKey::Right, modCtrl}));
    EXPECT_FALSE(namedKeyOfSequence("a"));         // a character, not a named key
    EXPECT_FALSE(namedKeyOfSequence("\x1b[Aa"));   // more than one key
    EXPECT_FALSE(namedKeyOfSequence("\x1b[1;2"));  // unfinished
    EXPECT_FALSE(namedKeyOfSequence(""));
}

}  // namespace
}  // namespace term
