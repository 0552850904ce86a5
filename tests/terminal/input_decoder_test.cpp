/*
 * Tests the decoder that turns a stream of terminal bytes, mixed with keys already recognised by a
 * library, into keys and mouse reports. Input is fed in pieces and taken out with next, whose
 * argument says whether the wait for more bytes is over. Unfinished sequences stay inside the
 * decoder between calls, so results must not depend on where the reads were split.
 */
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/keycodes.h"

namespace term {
namespace {

void feed(InputDecoder& d, std::string_view bytes) {
    for (const char c : bytes) d.feedByte(static_cast<std::uint8_t>(c));
}

// Drains the decoder until it has nothing to give. Anything that is not a key is recorded as
// 0xFFFF, so it shows up in a comparison instead of vanishing.
std::vector<std::uint16_t> keys(InputDecoder& d, bool final) {
    std::vector<std::uint16_t> out;
    while (auto in = d.next(final)) out.push_back(in->kind == DecodedInput::Kind::Key ? in->key.keyCode : 0xFFFF);
    return out;
}

TEST(InputDecoder, SequencesSplitAcrossReadsAreJoined) {
    InputDecoder d;
    feed(d, "a\x1b[1;");
    // The a comes out at once, while the unfinished rest stays pending. "2R" then completes ESC [
    // 1 ; 2 R, which is Shift+F3.
    EXPECT_EQ(keys(d, false), std::vector<std::uint16_t>{'a'});
    EXPECT_TRUE(d.pending());
    feed(d, "2R");
    EXPECT_EQ(keys(d, false), std::vector<std::uint16_t>{kbShiftF3});
    EXPECT_FALSE(d.pending());
}

TEST(InputDecoder, EscAloneIsDecidedOnlyWhenTheDelayIsOver) {
    InputDecoder d;
    feed(d, "\x1b");
    EXPECT_TRUE(keys(d, false).empty());
    EXPECT_EQ(keys(d, true), std::vector<std::uint16_t>{kbEsc});
    feed(d, "\x1bx");
    // The x settles the matter, so Alt+X needs no final call.
    EXPECT_EQ(keys(d, false), std::vector<std::uint16_t>{kbAltX});
}

TEST(InputDecoder, EscBeforeALibraryKeyMakesItAnAltKey) {
    InputDecoder d;
    feed(d, "\x1b");
    d.feedKey(NamedKey::F1, 0);
    // The waiting Esc is used up by F1, so this key keeps only its own Ctrl.
    d.feedKey(NamedKey::PgUp, modCtrl);
    feed(d, "b");
    d.feedKey(NamedKey::Left, modShift);
    std::vector<InputEvent> events;
    while (auto in = d.next(false)) events.push_back(keyEvent(in->key));
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].keyCode, kbAltF1);
    EXPECT_EQ(events[0].shift, kbAltShift);
    EXPECT_EQ(events[1].keyCode, kbCtrlPgUp);
    EXPECT_EQ(events[2].keyCode, 'b');
    EXPECT_EQ(events[3].keyCode, kbLeft);
    // Shift+Left has the same key code as Left; only the shift state tells them apart.
    EXPECT_EQ(events[3].shift, kbLeftShift);
}

// A terminal's input is split into reads anywhere. An overlong sequence is
// given up where waiting for it ends; what follows it must not depend on
// whether it came in the same read.
TEST(InputDecoder, BytesAfterAnOverlongSequenceDecodeTheSameInOneReadOrMany) {
    const std::string cases[] = {
        "\x1b[" + std::string(70, '1') + "x",         // parameters without end
        "\x1b[<" + std::string(70, '2') + "M",        // a mouse report without end
        "\x1b[" + std::string(70, '/') + "2~",        // intermediate bytes, then no final byte
        "\x1b]4;" + std::string(300, 'a') + "\x07q",  // a terminal's answer beyond its limit
    };
    for (const std::string& bytes : cases) {
        InputDecoder whole, split;
        std::vector<std::uint16_t> atOnce, oneByOne;
        for (const char c : bytes) {
            split.feedByte(static_cast<std::uint8_t>(c));
            // Draining after every byte is the harshest split: the decoder has to decide with the
            // least input it can have.
            for (std::uint16_t k : keys(split, false)) oneByOne.push_back(k);
        }
        for (std::uint16_t k : keys(split, true)) oneByOne.push_back(k);
        feed(whole, bytes);
        atOnce = keys(whole, false);
        // The final call comes last for both decoders, so a difference can only come from how the
        // bytes were divided.
        for (std::uint16_t k : keys(whole, true)) atOnce.push_back(k);
        EXPECT_EQ(atOnce, oneByOne) << bytes.substr(0, 8);
        // Two empty lists would be equal too, so make sure that some key did come out.
        EXPECT_FALSE(atOnce.empty()) << bytes.substr(0, 8) << ": the keys behind it are lost";
    }
}

TEST(InputDecoder, MouseReportsComeOutInOrder) {
    InputDecoder d;
    feed(d, "\x1b[<0;3;4Mq");
    auto first = d.next(false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, DecodedInput::Kind::Mouse);
    // Reports count columns from 1, events from 0: column 3 becomes x = 2. next took only the
    // report, so the q is still there for the call below.
    EXPECT_EQ(first->mouse.x, 2);
    EXPECT_EQ(keys(d, false), std::vector<std::uint16_t>{'q'});
}

}  // namespace
}  // namespace term
