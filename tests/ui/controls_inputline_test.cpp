// Input lines: editing keys as a table, the length limit, scrolling with its
// arrows, selection on focus, the mouse, the data record and the validator
// hook.
#include <array>
#include <vector>

#include "platform/ui/views/inputline.h"
#include "platform/ui/views/validator.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

using namespace term;
using Kind = InputEvent::Kind;

// The code is either a key code or a plain character; the default shift lets the table write an
// unshifted key as {'a'}.
struct Key {
    std::uint16_t code;
    std::uint8_t shift = 0;
};

struct EditCase {
    const char* name;
    std::string start;  // loaded with setData: all selected, cursor at the end
    std::vector<Key> keys;
    std::string text;
    // Positions lie between characters, counted from 0, and selEnd is the one behind the last
    // selected character. With no selection both are expected to be 0, wherever the cursor stands.
    int cursor, selStart, selEnd;
};

constexpr std::uint8_t S = ::kbLeftShift;

// The first key meets a fully selected text, so a plain move ends the selection and typing
// replaces it. Word moves in "ab cd ef" go from 8 to 6, to 3 and back to 6. A loaded selection is
// anchored at 0, so Shift+Left shrinks it to 0..3; after End the anchor is the end, and two
// Shift+Left give 2..4. In a full line the selection goes before the limit of 10 is checked, so a
// character can still replace it.
const EditCase kEditCases[] = {
    {"typing into an empty line", "", {{'a'}, {'b'}, {'c'}}, "abc", 3, 0, 0},
    {"typing replaces the selection", "alt", {{'n'}}, "n", 1, 0, 0},
    {"insert after moving left", "abc", {{kbLeft}, {kbLeft}, {'X'}}, "aXbc", 2, 0, 0},
    {"Right stops at the end", "ab", {{kbRight}, {kbRight}}, "ab", 2, 0, 0},
    {"Home and Del", "abc", {{kbHome}, {kbDel}}, "bc", 0, 0, 0},
    {"Del at the end does nothing", "ab", {{kbEnd}, {kbDel}}, "ab", 2, 0, 0},
    {"Del deletes the selection", "abc", {{kbDel}}, "", 0, 0, 0},
    {"Backspace deletes before the cursor", "abc", {{kbBack}}, "ab", 2, 0, 0},
    {"Backspace at the start does nothing", "ab", {{kbHome}, {kbBack}}, "ab", 0, 0, 0},
    {"Ctrl+Y clears", "abc", {{kbCtrlY}}, "", 0, 0, 0},
    {"Ctrl+Left and Ctrl+Right move by words",
     "ab cd ef",
     {{kbCtrlLeft}, {kbCtrlLeft}, {kbCtrlRight}},
     "ab cd ef",
     6,
     0,
     0},
    {"Ctrl+S is Left", "abc", {{kbCtrlS}}, "abc", 2, 0, 0},
    {"Shift+Left selects", "abcd", {{kbEnd}, {kbLeft, S}, {kbLeft, S}}, "abcd", 2, 2, 4},
    {"typing replaces a Shift selection", "abcd", {{kbEnd}, {kbLeft, S}, {kbLeft, S}, {'X'}}, "abX", 3, 0, 0},
    {"Shift+Home selects to the start", "abcd", {{kbLeft}, {kbHome, S}}, "abcd", 0, 0, 3},
    {"a selection shrinks from its moving end",
     "abcd",
     {{kbHome}, {kbRight, S}, {kbRight, S}, {kbRight, S}, {kbLeft, S}},
     "abcd",
     2,
     0,
     2},
    {"Shift+Left shrinks the selection of a loaded text", "abcd", {{kbLeft, S}}, "abcd", 3, 0, 3},
    {"Shift+Ctrl+Left selects a word", "ab cd", {{kbEnd}, {kbCtrlLeft, S}}, "ab cd", 3, 3, 5},
    {"a plain move ends the selection", "abcd", {{kbLeft, S}, {kbLeft}}, "abcd", 2, 0, 0},
    {"overwrite after Ins", "abcd", {{kbHome}, {kbIns}, {'X'}, {'Y'}}, "XYcd", 2, 0, 0},
    {"overwrite appends at the end", "ab", {{kbIns}, {kbEnd}, {'c'}}, "abc", 3, 0, 0},
    {"a full line refuses a character", "0123456789", {{kbEnd}, {'X'}}, "0123456789", 10, 0, 0},
    {"a full line refuses in the middle too", "0123456789", {{kbHome}, {'X'}}, "0123456789", 0, 0, 0},
    {"overwriting in a full line works", "0123456789", {{kbHome}, {kbIns}, {'X'}}, "X123456789", 1, 0, 0},
    {"a selection of a full line is replaced", "0123456789", {{'X'}}, "X", 1, 0, 0},
    {"code page 437 letters are characters", "", {{0x84}, {0xE1}}, "\x84\xE1", 2, 0, 0},
};

// Each test gets a line of its own, the only view until the test adds more. A view added later
// takes the focus, and with it the keys.
class InputLineTest : public ControlsTest {
protected:
    InputLineTest() {
        line = add(new TInputLine(TRect(2, 2, 14, 3), 10));  // 10 of 12 columns show text
    }
    // Loads the line through its data record: a length byte, then the characters, then zeros. The
    // array has room for 10 characters, so a longer text must not be passed.
    void load(const std::string& text) {
        std::array<unsigned char, 11> rec{};
        rec[0] = static_cast<unsigned char>(text.size());
        std::copy(text.begin(), text.end(), rec.begin() + 1);
        line->setData(std::as_bytes(std::span(rec)));
    }
    TInputLine* line;
};

TEST_F(InputLineTest, EditingKeys) {
    open();
    for (const EditCase& c : kEditCases) {
        // All cases share one line, and those that press Ins leave it overwriting. Without this
        // reset the cases after them would overwrite instead of insert; load() replaces the text,
        // cursor and selection.
        line->setState(sfCursorIns, false);
        load(c.start);
        for (const Key& k : c.keys) sendKey(k.code, k.shift);
        EXPECT_EQ(line->data, c.text) << c.name;
        EXPECT_EQ(line->curPos, c.cursor) << c.name;
        EXPECT_EQ(line->selStart, c.selStart) << c.name;
        EXPECT_EQ(line->selEnd, c.selEnd) << c.name;
    }
}

TEST_F(InputLineTest, KeysItDoesNotUseGoOn) {
    open();
    for (std::uint16_t code : {kbEnter, kbEsc, kbAltX, kbF2}) {
        TEvent event;
        event.what = evKeyDown;
        event.keyDown.keyCode = code;
        // The event goes straight to the line, so no other view can use it up. Its type has to
        // stay evKeyDown, or Enter would never reach the default button of a dialog.
        line->handleEvent(event);
        EXPECT_EQ(event.what, evKeyDown) << std::hex << code;
    }
}

TEST_F(InputLineTest, InsKeyChangesTheCursorShape) {
    paint();
    EXPECT_FALSE(terminal.cursorInsertShape());
    // Column 0 is kept for the left scroll arrow, so the text and the cursor start in column 1.
    const TPoint at = screenOf(line, 1, 0);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.cursorX(), at.x);
    EXPECT_EQ(terminal.cursorY(), at.y);
    sendKey(kbIns);
    sendText("ab");
    paint();
    // The insert shape shows while the line overwrites, the mode Ins has just switched on. Two
    // typed characters move the cursor two columns.
    EXPECT_TRUE(terminal.cursorInsertShape());
    EXPECT_EQ(terminal.cursorX(), at.x + 2);
}

TEST_F(InputLineTest, FocusSelectsTheWholeTextAndLeavingClearsIt) {
    // Adding this line takes the focus away from the first one, so that Tab can bring it back.
    auto* other = add(new TInputLine(TRect(2, 4, 14, 5), 10));
    load("Hallo");
    paint();
    // `other` has the focus; `line` shows its text unselected.
    EXPECT_EQ(viewRow(line, 0), " Hallo      ");
    sendKey(kbTab);
    ASSERT_TRUE(line->state & sfFocused);
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 5);
    EXPECT_EQ(line->curPos, 5);
    paint();
    const TPoint at = screenOf(line, 0, 0);
    // "Hallo" fills columns 1 to 5, so column 1 is selected text and column 6 the first behind it.
    EXPECT_EQ(attrAt(at.x + 1, at.y), line->mapColor(3));  // selected
    EXPECT_EQ(attrAt(at.x + 6, at.y), line->mapColor(2));  // behind the text: active
    sendKey(kbTab);
    ASSERT_TRUE(other->state & sfFocused);
    // Leaving also puts the cursor back to the start, so that a long text shows its beginning
    // again.
    EXPECT_EQ(line->selEnd, 0);
    EXPECT_EQ(line->curPos, 0);
}

TEST_F(InputLineTest, LongTextScrollsWithArrowsAtTheEnds) {
    // Six columns less one for each arrow leave four. With the cursor at 8 the text is scrolled by
    // 4: "efgh" shows, the cursor stands in the right arrow's column, and only the left arrow is
    // needed.
    auto* narrow = add(new TInputLine(TRect(2, 4, 8, 5), 20));  // 4 columns of text
    sendText("abcdefgh");
    paint();
    EXPECT_EQ(viewRow(narrow, 0),
              "\x11"
              "efgh ");
    sendKey(kbHome);
    paint();
    EXPECT_EQ(viewRow(narrow, 0), " abcd\x10");
    const TPoint at = screenOf(narrow, 0, 0);
    EXPECT_EQ(attrAt(at.x + 5, at.y), narrow->mapColor(4));
    // Five steps take the cursor from 0 to 5. Position 4 still fits, in the right arrow's column;
    // position 5 scrolls the text by 5 - 4 = 1, and now both arrows show.
    sendKey(kbRight);
    sendKey(kbRight);
    sendKey(kbRight);
    sendKey(kbRight);
    sendKey(kbRight);
    paint();
    EXPECT_EQ(narrow->firstPos, 1);
    EXPECT_EQ(viewRow(narrow, 0),
              "\x11"
              "bcde\x10");
}

TEST_F(InputLineTest, ClickPlacesTheCursorAndDragSelects) {
    auto* other = add(new TInputLine(TRect(2, 4, 14, 5), 10));
    load("abcdef");
    const TPoint at = screenOf(line, 0, 0);
    // The first click focuses the line and places the cursor at once.
    click(at.x + 3, at.y);
    // Clicks and checks are queued and played in order by run(), so each check sees the state
    // between two mouse actions. Column 3 less the arrow column gives position 2.
    check([&] {
        EXPECT_TRUE(line->state & sfFocused);
        EXPECT_EQ(line->curPos, 2);
        EXPECT_EQ(line->selStart, line->selEnd);
    });
    // Beyond the text: the end.
    click(at.x + 10, at.y);
    check([&] { EXPECT_EQ(line->curPos, 6); });
    // Columns 2 and 5 are positions 1 and 4, so "bcd" is selected and the cursor stays at the end
    // that moved.
    mouse(Kind::MouseDown, at.x + 2, at.y);
    mouse(Kind::MouseMove, at.x + 5, at.y);
    mouse(Kind::MouseUp, at.x + 5, at.y);
    check([&] {
        EXPECT_EQ(line->selStart, 1);
        EXPECT_EQ(line->selEnd, 4);
        EXPECT_EQ(line->curPos, 4);
    });
    click(at.x + 2, at.y, true);  // double click
    run();
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 6);
    EXPECT_FALSE(other->state & sfFocused);
}

TEST_F(InputLineTest, PressingAnArrowScrollsWhileHeld) {
    auto* narrow = add(new TInputLine(TRect(2, 4, 8, 5), 20));
    sendText("abcdefgh");
    sendKey(kbHome);
    const TPoint arrow = screenOf(narrow, 5, 0);
    // The press scrolls by one and each MouseAuto by one more: 1 + 2 = 3.
    mouse(Kind::MouseDown, arrow.x, arrow.y);
    mouse(Kind::MouseAuto, arrow.x, arrow.y);
    mouse(Kind::MouseAuto, arrow.x, arrow.y);
    mouse(Kind::MouseUp, arrow.x, arrow.y);
    check([&] { EXPECT_EQ(narrow->firstPos, 3); });
    // Scrolling stops where the end of the text shows.
    for (int i = 0; i < 5; ++i) mouse(Kind::MouseAuto, arrow.x, arrow.y);
    mouse(Kind::MouseDown, arrow.x, arrow.y);
    for (int i = 0; i < 5; ++i) mouse(Kind::MouseAuto, arrow.x, arrow.y);
    mouse(Kind::MouseUp, arrow.x, arrow.y);
    run();
    // Eight characters in four columns allow a scroll of at most 8 - 4 = 4, however long the
    // button is held. The cursor stays at 0, as the arrows move only the view.
    EXPECT_EQ(narrow->firstPos, 4);
    EXPECT_EQ(narrow->curPos, 0);
}

TEST_F(InputLineTest, DataRecordIsLengthPrefixedAndZeroFilled) {
    EXPECT_EQ(line->dataSize(), 11u);
    load("abc");
    // One byte more than the record, all preset to 0xEE: the zeros behind "abc" must come from
    // getData, and the last byte must survive it.
    std::array<unsigned char, 12> rec;
    rec.fill(0xEE);
    line->getData(std::as_writable_bytes(std::span(rec)));
    const std::array<unsigned char, 12> expected{3, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0xEE};
    EXPECT_EQ(rec, expected);
}

TEST_F(InputLineTest, SetDataCutsAnOverlongLengthByte) {
    // Exactly the record's 11 bytes: nothing behind them may be read.
    std::vector<unsigned char> rec{200, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The length byte claims 200 characters, but the line takes only its limit of 10.
    line->setData(std::as_bytes(std::span(rec)));
    EXPECT_EQ(line->data, "0123456789");
    // The text is selected and the cursor behind it, as after focusing.
    EXPECT_EQ(line->selStart, 0);
    EXPECT_EQ(line->selEnd, 10);
    std::vector<unsigned char> back(11, 0xEE);
    line->getData(std::as_writable_bytes(std::span(back)));
    // The record written back carries the real length, not the 200 that was read.
    EXPECT_EQ(back[0], 10);
    // Bytes behind the length are not text.
    std::vector<unsigned char> shortRec{2, 'x', 'y', 'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
    line->setData(std::as_bytes(std::span(shortRec)));
    EXPECT_EQ(line->data, "xy");
}

// Refuses digits while typing; a complete text needs at least two characters.
class TestValidator : public TValidator {
public:
    // Any digit in the text refuses it, while an empty text passes.
    bool isValidInput(std::string& s, bool) override { return s.find_first_of("0123456789") == std::string::npos; }
    bool isValid(const std::string& s) override { return s.size() >= 2; }
    // Counts the reports, so the test can tell a refusal from a silent one.
    void error(TView&) override { ++errors; }
    int errors = 0;
};

TEST_F(InputLineTest, ValidatorRefusesInputAndHoldsTheFocus) {
    auto* checked = add(new TInputLine(TRect(2, 4, 14, 5), 10));
    // The test keeps only a pointer to read the count and never deletes the validator.
    auto* validator = new TestValidator;
    checked->setValidator(validator);
    // With this option the line is validated when the focus is about to leave it, not only when
    // valid() is called.
    checked->options |= ofValidate;
    sendText("a1b");
    // The refused digit leaves text and cursor as they were, so "b" follows directly behind "a".
    EXPECT_EQ(checked->data, "ab");
    EXPECT_EQ(checked->curPos, 2);
    sendKey(kbBack);
    EXPECT_EQ(checked->data, "a");
    // "a" is not complete: the line keeps the focus and reports it.
    sendKey(kbTab);
    EXPECT_TRUE(checked->state & sfFocused);
    EXPECT_EQ(validator->errors, 1);
    // This refusal is the second report. Cancel passes without asking the validator, so an
    // incomplete text cannot keep a dialog open.
    EXPECT_FALSE(checked->valid(cmOK));
    EXPECT_TRUE(checked->valid(cmCancel));
    // A second character completes the text: Tab now moves on, and the count stays at 2.
    sendText("c");
    sendKey(kbTab);
    EXPECT_TRUE(line->state & sfFocused);
    EXPECT_EQ(validator->errors, 2);
}

}  // namespace
}  // namespace controls_test
