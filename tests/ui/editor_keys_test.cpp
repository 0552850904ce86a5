// The editor's keys as a table (text, cursor and selection out), the
// modified flag, Tab in a memo and in a plain editor, and the buffer limit
// that refuses input, also a line break.
#include <string>
#include <vector>

#include "platform/ui/views/editor.h"
#include "tests/ui/editor_fixture.h"

namespace controls_test {
namespace {

using namespace std::string_literals;
using namespace term;

// Drives one memo with a 512-byte buffer through key sequences and compares the text, cursor and
// selection it ends up with. EditingKeys plays the table row after row on the same memo, so its
// loop puts back what a row can leave behind before it loads the next text. The remaining tests
// start from a fresh fixture and look at one matter each: cursor position, modified flag, Tab, and
// what happens when the buffer is full. Typed input that does not fit is refused whole, whereas
// loaded text is cut.
struct Key {
    std::uint16_t code;
    std::uint8_t shift = 0;
};

// Cursor and selection are byte offsets into the text, so a CR LF counts as two: in "abc\r\ndef"
// the 'd' is at 5. selStart and selEnd stand in text order whichever way the selection grew;
// Shift+Left twice from 3 leaves the cursor at 1 and a selection from 1 to 3.
struct EditCase {
    const char* name;
    std::string start;
    int startCursor;
    std::vector<Key> keys;
    std::string text;
    int cursor;
    int selStart = -1, selEnd = -1;  // -1: nothing selected (both at the cursor)
};

constexpr std::uint8_t S = ::kbLeftShift;

// Rows that paste first copy or cut for themselves, so none depends on a clipboard left by an
// earlier row. An offset worked out: in "ab cd\r\nef" the words start at 0, 3 and 7, so two
// Ctrl+Right from 0 end at 7.
const EditCase kEditCases[] = {
    {"typing into an empty memo", "", 0, {{'a'}, {'b'}}, "ab", 2},
    {"typing in the middle", "ac", 1, {{'b'}}, "abc", 2},
    {"code page 437 letters are characters", "", 0, {{0x84}, {0xE1}}, "\x84\xE1", 2},
    {"control keys insert nothing", "ab", 1, {{kbCtrlK}, {kbCtrlBack}}, "ab", 1},
    {"Enter inserts CR LF", "ab", 1, {{kbEnter}}, "a\r\nb", 3},
    {"Right steps over a line break at once", "a\r\nb", 1, {{kbRight}}, "a\r\nb", 3},
    {"Left steps back over it", "a\r\nb", 3, {{kbLeft}}, "a\r\nb", 1},
    {"Left and Right stop at the ends", "ab", 0, {{kbLeft}, {kbEnd}, {kbRight}}, "ab", 2},
    {"Backspace at a line start joins the lines", "a\r\nb", 3, {{kbBack}}, "ab", 1},
    {"Del at a line end joins the lines", "a\r\nb", 1, {{kbDel}}, "ab", 1},
    {"Backspace and Del at the text's ends", "ab", 0, {{kbBack}, {kbCtrlEnd}, {kbDel}}, "ab", 2},
    {"End and Home of a line", "abc\r\ndef", 6, {{kbEnd}}, "abc\r\ndef", 8},
    {"Home of the second line", "abc\r\ndef", 7, {{kbHome}}, "abc\r\ndef", 5},
    {"Down keeps the column", "abcd\r\nefgh", 3, {{kbDown}}, "abcd\r\nefgh", 9},
    {"Down to a shorter line ends at its end", "abcd\r\nxy", 3, {{kbDown}}, "abcd\r\nxy", 8},
    {"Up on the first line stays", "abc", 2, {{kbUp}}, "abc", 2},
    {"Down on the last line stays", "abc\r\nde", 6, {{kbDown}}, "abc\r\nde", 6},
    {"Ctrl+End goes to the end", "ab\r\ncd", 1, {{kbCtrlEnd}}, "ab\r\ncd", 6},
    {"Ctrl+PgUp goes to the start", "ab\r\ncd", 5, {{kbCtrlPgUp}}, "ab\r\ncd", 0},
    {"Ctrl+PgDn and Ctrl+Home", "ab\r\ncd", 5, {{kbCtrlPgDn}, {kbCtrlHome}}, "ab\r\ncd", 0},
    {"Ctrl+Right goes to the next word, across lines",
     "ab cd\r\nef",
     0,
     {{kbCtrlRight}, {kbCtrlRight}},
     "ab cd\r\nef",
     7},
    {"Ctrl+Left goes to the start of the word before",
     "ab cd\r\nef",
     7,
     {{kbCtrlLeft}, {kbCtrlLeft}},
     "ab cd\r\nef",
     0},
    {"accented letters belong to words", "gr\x81n ok", 0, {{kbCtrlRight}}, "gr\x81n ok", 5},
    {"PgDn on a short text goes to its last line", "ab\r\ncd", 1, {{kbPgDn}}, "ab\r\ncd", 5},
    {"WordStar keys move", "ab\r\ncd", 0, {{kbCtrlD}, {kbCtrlX}, {kbCtrlS}, {kbCtrlE}}, "ab\r\ncd", 0},
    {"Shift+Right selects", "abcd", 1, {{kbRight, S}, {kbRight, S}}, "abcd", 3, 1, 3},
    {"Shift+Left selects backwards", "abcd", 3, {{kbLeft, S}, {kbLeft, S}}, "abcd", 1, 1, 3},
    {"a selection shrinks from its moving end", "abcd", 0, {{kbRight, S}, {kbRight, S}, {kbLeft, S}}, "abcd", 1, 0, 1},
    {"Shift+Down selects a line break", "ab\r\ncd", 1, {{kbDown, S}}, "ab\r\ncd", 5, 1, 5},
    {"Shift+Ctrl+End selects to the end", "ab\r\ncd", 1, {{kbCtrlEnd, S}}, "ab\r\ncd", 6, 1, 6},
    {"a plain move ends the selection", "abcd", 1, {{kbRight, S}, {kbLeft}}, "abcd", 1},
    {"typing replaces the selection", "abcd", 1, {{kbRight, S}, {kbRight, S}, {'X'}}, "aXd", 2},
    {"Enter replaces the selection", "abcd", 1, {{kbRight, S}, {kbEnter}}, "a\r\ncd", 3},
    {"Del deletes the selection", "abcd", 0, {{kbRight, S}, {kbRight, S}, {kbDel}}, "cd", 0},
    {"Backspace deletes the selection", "abcd", 4, {{kbLeft, S}, {kbLeft, S}, {kbBack}}, "ab", 2},
    {"Ctrl+Y deletes the line with its break", "ab\r\ncd\r\nef", 5, {{kbCtrlY}}, "ab\r\nef", 4},
    {"Ctrl+Y on the last line leaves the break before", "ab\r\ncd", 5, {{kbCtrlY}}, "ab\r\n", 4},
    {"overwrite after Ins", "abc", 0, {{kbIns}, {'X'}, {'Y'}}, "XYc", 2},
    {"overwrite never takes a line break", "ab\r\ncd", 1, {{kbIns}, {'X'}, {'Y'}}, "aXY\r\ncd", 3},
    {"Ins again inserts", "abc", 0, {{kbIns}, {kbIns}, {'X'}}, "Xabc", 1},
    {"Ctrl+Ins copies, Shift+Ins pastes", "ab", 0, {{kbEnd, S}, {kbCtrlIns}, {kbEnd}, {kbShiftIns}}, "abab", 4},
    {"Shift+Del cuts", "abc", 0, {{kbRight, S}, {kbShiftDel}, {kbEnd}, {kbShiftIns}}, "bca", 3},
    {"Ctrl+Del deletes the selection", "abc", 0, {{kbRight, S}, {kbCtrlDel}}, "bc", 0},
    {"a lone LF from stored data is a line break", "a\nb", 0, {{kbDown}, {kbEnd}}, "a\nb", 3},
    {"a lone CR too", "a\rbc", 3, {{kbUp}}, "a\rbc", 1},
};

// Uses the fixture's default buffer of 512 bytes; the lengths 510, 511 and 512 in the limit tests
// are chosen around it.
class EditorKeysTest : public EditorTest {};

TEST_F(EditorKeysTest, EditingKeys) {
    open();
    for (const EditCase& c : kEditCases) {
        // Ins toggles, and "overwrite after Ins" ends with overwriting switched on. If that
        // carried over, the Ins of the next row would switch back to inserting and its 'X' would
        // no longer replace the 'b'.
        memo->setState(sfCursorIns, false);
        load(c.start, c.startCursor);
        for (const Key& k : c.keys) sendKey(k.code, k.shift);
        // EXPECT lets the loop go on after a mismatch, and the name in the message tells which row
        // failed.
        EXPECT_EQ(std::string(memo->text()), c.text) << c.name;
        EXPECT_EQ(memo->curPtr(), c.cursor) << c.name;
        // A row without a selection expects both ends at its cursor: "Home of the second line"
        // wants 5 for each.
        EXPECT_EQ(memo->selStart(), c.selStart < 0 ? c.cursor : c.selStart) << c.name;
        EXPECT_EQ(memo->selEnd(), c.selEnd < 0 ? c.cursor : c.selEnd) << c.name;
    }
}

TEST_F(EditorKeysTest, CursorFollowsTabsAndInsertMode) {
    load("\tab");
    sendKey(kbRight);
    // Columns are not offsets: one step right moves the cursor by one byte, but over the tab to
    // column 8.
    EXPECT_EQ(memo->curPos(), (TPoint{8, 0}));
    EXPECT_EQ(memo->cursor, (TPoint{8, 0}));
    EXPECT_FALSE(memo->state & sfCursorIns);
    sendKey(kbIns);
    EXPECT_TRUE(memo->overwrite());
    EXPECT_TRUE(memo->state & sfCursorIns);  // the block cursor
}

TEST_F(EditorKeysTest, ModifiedOnlyByChangesOfTheText) {
    load("ab\r\ncd");
    // Moving, copying with nothing selected and toggling the insert mode leave the text as it is,
    // so the flag has to stay clear.
    for (std::uint16_t k : {kbDown, kbEnd, kbCtrlIns, kbIns}) sendKey(k);
    EXPECT_FALSE(memo->modified);
    sendKey(kbEnter);
    EXPECT_TRUE(memo->modified);
    // Loading a text counts as a fresh start and clears the flag that Enter has set.
    memo->setText("neu");
    EXPECT_FALSE(memo->modified);
    // Del changes something only if a character follows the cursor, so this also relies on setText
    // not leaving the cursor behind "neu".
    sendKey(kbDel);
    EXPECT_TRUE(memo->modified);
}

TEST_F(EditorKeysTest, MemoLeavesTabToTheDialog) {
    // Gives Tab a second view to go to. The memo is selected explicitly below, so that the focus
    // is known to start there.
    auto* next = add(new TMemo(TRect(30, 2, 40, 4), nullptr, nullptr, 10));
    open();
    memo->select();
    load("ab");
    sendKey(kbTab);
    EXPECT_EQ(memo->text(), "ab");
    EXPECT_TRUE(next->state & sfFocused);
}

TEST_F(EditorKeysTest, PlainEditorInsertsATab) {
    auto* editor = add(new TEditor(TRect(30, 2, 40, 4), nullptr, nullptr, 10));
    open();
    editor->select();
    sendKey(kbTab);
    sendKey('x');
    EXPECT_EQ(editor->text(), "\tx");
    // The tab fills columns 0 to 7, 'x' takes column 8, and the cursor stands at 9.
    EXPECT_EQ(editor->curPos(), (TPoint{9, 0}));
}

// --- The buffer limit ------------------------------------------------------

TEST_F(EditorKeysTest, FullBufferRefusesCharactersWithABeep) {
    load(std::string(510, 'x'), 510);
    sendText("ab");
    // 510 + 2 bytes fill the buffer exactly, which is still allowed and makes no sound; the next
    // character is the first one refused.
    EXPECT_EQ(memo->bufLen(), 512);
    EXPECT_TRUE(system.beeps().empty());
    sendKey('c');
    sendKey(kbHome);
    sendKey('d');  // also at the start of the text
    EXPECT_EQ(std::string(memo->text()), std::string(510, 'x') + "ab");
    // The refused 'd' has not moved the cursor from where Home put it.
    EXPECT_EQ(memo->curPtr(), 0);
    EXPECT_EQ(system.beeps().size(), 2u);
}

TEST_F(EditorKeysTest, LineBreakNeedsRoomForBothBytes) {
    // One byte is free but CR LF takes two: 511 + 2 = 513. The break is refused whole, so no lone
    // CR gets into the text.
    load(std::string(511, 'x'), 511);
    sendKey(kbEnter);
    EXPECT_EQ(memo->bufLen(), 511);
    EXPECT_EQ(memo->curPtr(), 511);
    EXPECT_FALSE(memo->modified);

    // Here the break just fits, 510 + 2 = 512, and the cursor goes from 5 to 7, behind both bytes.
    load(std::string(510, 'x'), 5);
    sendKey(kbEnter);
    EXPECT_EQ(memo->bufLen(), 512);
    EXPECT_EQ(memo->text().substr(5, 2), "\r\n");
    sendKey(kbEnter);  // full now, at the start of a line
    EXPECT_EQ(memo->bufLen(), 512);
    EXPECT_EQ(memo->curPtr(), 7);
}

TEST_F(EditorKeysTest, FullBufferStillTakesEditsThatDoNotGrowIt) {
    // The limit applies to the length after the edit. Overwriting and replacing one selected
    // character both come to 512 - 1 + 1 = 512, so neither is refused.
    load(std::string(512, 'x'));
    sendKey(kbIns);
    sendKey('O');  // overwriting
    sendKey(kbIns);
    // 'O' has moved the cursor to 1, so this selects the second character, which 'S' then
    // replaces: "OSx".
    sendKey(kbRight, ::kbLeftShift);
    sendKey('S');  // replacing a selection of the same length
    EXPECT_EQ(memo->text().substr(0, 3), "OSx");
    EXPECT_EQ(memo->bufLen(), 512);
    EXPECT_TRUE(system.beeps().empty());
}

TEST_F(EditorKeysTest, PasteThatDoesNotFitIsRefusedWhole) {
    // 3 + 507 = 510 bytes leave two free, one fewer than the three copied below.
    load("abc" + std::string(507, 'x'));
    sendKey(kbRight, ::kbLeftShift);
    sendKey(kbRight, ::kbLeftShift);
    sendKey(kbRight, ::kbLeftShift);
    sendKey(kbCtrlIns);
    sendKey(kbCtrlEnd);
    sendKey(kbShiftIns);  // 513 bytes
    // Not even the two bytes that would have fitted are inserted.
    EXPECT_EQ(memo->bufLen(), 510);
    EXPECT_EQ(memo->curPtr(), 510);
    EXPECT_EQ(system.beeps().size(), 1u);
    // Called directly, insertText reports the refusal by its result. With true as second argument
    // it leaves the inserted text selected, here 510 to 512.
    EXPECT_FALSE(memo->insertText("abc", false));
    EXPECT_TRUE(memo->insertText("ab", true));
    EXPECT_EQ(memo->selStart(), 510);
    EXPECT_EQ(memo->selEnd(), 512);
}

TEST_F(EditorKeysTest, LoadedTextIsCutToTheBuffer) {
    // Unlike typing and pasting, loading keeps the part that fits: 512 of the 600 bytes.
    memo->setText(std::string(600, 'y'));
    EXPECT_EQ(memo->bufLen(), 512);
}

}  // namespace
}  // namespace controls_test
