/*
 * Exercises a terminal that lives in memory, so that programs can be driven and their screens read
 * without a real one. Output is collected by putCells and setCursor and becomes visible to the
 * reading methods at flush. Input comes from a queue that poll empties; when the queue is empty,
 * poll runs the next scripted step, which may push more. Once queue and steps are both used up,
 * poll reports a hangup.
 */
#include "platform/terminal/headless/headless_terminal.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal/keycodes.h"

namespace term {
namespace {

using Kind = InputEvent::Kind;

// One cell per byte, so the text must already be in code page 437; a UTF-8 ▲ would fill three
// cells.
std::vector<Cell> text(std::string_view cp437, std::uint8_t attr) {
    std::vector<Cell> cells;
    for (const char c : cp437) cells.push_back({static_cast<std::uint8_t>(c), attr});
    return cells;
}

TEST(HeadlessTerminal, ShowsWhatWasFlushedOnly) {
    HeadlessTerminal t(10, 3);
    EXPECT_EQ(t.columns(), 10);
    EXPECT_EQ(t.rows(), 3);
    t.putCells(2, 1,
               text("Gr\x94\xe1"
                    "e\x1e",
                    0x1F));
    EXPECT_EQ(t.rowText(1), std::string(10, ' '));  // nothing flushed yet
    t.setCursor(4, 1, true, true);
    // The cursor waits for the flush just as the cells do.
    EXPECT_FALSE(t.cursorVisible());
    t.flush();
    EXPECT_EQ(t.rowText(1), "  Größe▲  ");
    EXPECT_EQ(t.attrAt(2, 1), 0x1F);
    EXPECT_EQ(t.attrAt(0, 1), 0x07);
    // Six cells from column 2 fill columns 2 to 7, so the last one, ▲, is at 7.
    EXPECT_EQ(t.cellAt(7, 1), (Cell{0x1E, 0x1F}));
    EXPECT_EQ(t.cursorX(), 4);
    EXPECT_TRUE(t.cursorVisible());
    EXPECT_TRUE(t.cursorInsertShape());
    EXPECT_EQ(t.flushCount(), 1);

    // Cells past the edges are dropped; byte 0 shows as a blank.
    t.putCells(8, 0, text("abcd", 0x70));
    // The length is given because the zero byte would end the text after "xy". From column -2, x
    // and y fall off the left edge, the zero byte lands in column 0 and z in column 1.
    t.putCells(-2, 2, text(std::string_view("xy\0z", 4), 0x07));
    t.putCells(0, 5, text("never", 0x07));
    t.flush();
    EXPECT_EQ(t.screenText(), (std::vector<std::string>{"        ab", "  Größe▲  ", " z        "}));
    // A row outside the screen gives an empty string, whereas an empty row inside it gives ten
    // blanks.
    EXPECT_EQ(t.rowText(3), "");
}

TEST(HeadlessTerminal, AnswersScriptedInputThenHangsUp) {
    HeadlessTerminal t;
    t.pushKey(kbF3);
    t.pushText("a\xc3\xa4\xe2\x82\xac\r\x1b[5;5~");  // a, ä, € (no CP437 code), Enter, Ctrl+PgUp
    t.pushMouse(Kind::MouseDown, 3, 4, mbRightButton, true);

    // No entry for €: it has no key code, so the queue goes straight from ä to Enter.
    const std::uint16_t expectedKeys[] = {kbF3, 'a', 0x84, kbEnter, kbCtrlPgUp};
    for (std::uint16_t key : expectedKeys) {
        const InputEvent e = t.poll(-1);
        EXPECT_EQ(e.kind, Kind::Key);
        EXPECT_EQ(e.keyCode, key);
    }
    const InputEvent mouse = t.poll(0);
    EXPECT_EQ(mouse.kind, Kind::MouseDown);
    EXPECT_EQ(mouse.x, 3);
    EXPECT_EQ(mouse.buttons, mbRightButton);
    EXPECT_TRUE(mouse.doubleClick);
    // The hangup repeats, and a wait of -1 does not block on it, so an input loop under test comes
    // to an end.
    EXPECT_EQ(t.poll(-1).kind, Kind::Hangup);
    EXPECT_EQ(t.poll(-1).kind, Kind::Hangup);
}

TEST(HeadlessTerminal, StepsRunWhenTheQueueIsEmptyAndSeeTheFlushedScreen) {
    HeadlessTerminal t(20, 2);
    std::vector<std::string> seen;
    t.addStep([&] {
        seen.push_back(t.rowText(0));
        t.pushKey(kbEnter);
    });
    t.addStep([&] { seen.push_back(t.rowText(0)); });  // pushes nothing
    t.addStep([&] {
        seen.push_back(t.rowText(0));
        t.pushKey(kbEsc);
    });

    t.putCells(0, 0, text("erst", 0x07));
    t.flush();
    t.putCells(0, 0, text("ungesichert", 0x07));  // written, not flushed
    // The first step runs inside this poll and still sees "erst", because the second text has not
    // been flushed.
    EXPECT_EQ(t.poll(-1).keyCode, kbEnter);
    t.flush();
    // One poll runs one step. It does not go on to the third step when the second pushes nothing.
    EXPECT_EQ(t.poll(-1).kind, Kind::None);  // the step pushed nothing: a timeout
    EXPECT_EQ(t.poll(-1).keyCode, kbEsc);
    EXPECT_EQ(t.poll(-1).kind, Kind::Hangup);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].substr(0, 11), "erst       ");
    EXPECT_EQ(seen[1].substr(0, 11), "ungesichert");
    EXPECT_EQ(t.remainingSteps(), 0u);
}

TEST(HeadlessTerminal, ResizeTakesEffectWhenTheEventIsRead) {
    HeadlessTerminal t(10, 3);
    t.putCells(0, 0, text("0123456789", 0x1E));
    t.flush();
    t.pushResize(5, 4);
    // pushResize only queues the event; the size changes when poll hands it out, in order with
    // other input.
    EXPECT_EQ(t.columns(), 10);
    EXPECT_EQ(t.poll(0).kind, Kind::Resize);
    EXPECT_EQ(t.columns(), 5);
    EXPECT_EQ(t.rows(), 4);
    // Shrinking keeps the left part of each row with its attributes, and the added fourth row is
    // blank.
    EXPECT_EQ(t.rowText(0), "01234");
    EXPECT_EQ(t.rowText(3), "     ");
    EXPECT_EQ(t.attrAt(4, 0), 0x1E);
    t.putCells(0, 3, text("abcdefg", 0x07));
    t.flush();
    EXPECT_EQ(t.rowText(3), "abcde");
}

TEST(HeadlessTerminal, RecordsBellsAndPalette) {
    HeadlessTerminal t;
    t.bell();
    t.bell();
    EXPECT_EQ(t.bellCount(), 2);

    DacColour c;
    ASSERT_TRUE(t.canChangeColours());
    ASSERT_TRUE(t.readColour(20, c));
    EXPECT_EQ(c, (DacColour{42, 21, 0}));
    t.setColour(20, {1, 2, 3});
    ASSERT_TRUE(t.readColour(20, c));
    EXPECT_EQ(c, (DacColour{1, 2, 3}));
    EXPECT_FALSE(t.readColour(64, c));

    t.setCanChangeColours(false);
    EXPECT_FALSE(t.readColour(20, c));
    t.setColour(20, {9, 9, 9});
    // With colour changes switched off, setColour is ignored and readColour refuses, but colour
    // still shows the value stored before.
    EXPECT_EQ(t.colour(20), (DacColour{1, 2, 3}));

    t.setColourMode(ColourMode::Monochrome);
    EXPECT_EQ(t.colourMode(), ColourMode::Monochrome);
}

}  // namespace
}  // namespace term
