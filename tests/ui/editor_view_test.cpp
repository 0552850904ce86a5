// The editor on screen: text with tabs and the selection in the memo's
// colours, the scroll bars following the cursor and scrolling the text, the
// bars hidden while the dialog is inactive, and the mouse.
#include <string>

#include "tests/ui/editor_fixture.h"

namespace controls_test {
namespace {

using namespace term;
using Kind = InputEvent::Kind;

// Lines "L0" to "L<n-1>", broken by CR LF.
std::string numberedLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "\r\nL" : "L") + std::to_string(i);
    return text;
}

class EditorViewTest : public EditorTest {};

TEST_F(EditorViewTest, DrawsTabsAndTheSelectionInTheListColours) {
    load("ab\tc\r\nxyz");
    memo->setSelect(1, 7, false);  // "b\tc", the line break and "x"
    paint();
    EXPECT_EQ(viewRow(memo, 0), "ab      c           ");
    EXPECT_EQ(viewRow(memo, 1), "xyz                 ");
    EXPECT_EQ(viewRow(memo, 2), std::string(20, ' '));
    const std::uint8_t normal = 0x30, selected = 0x2F;  // the grey dialog's list colours
    const TPoint row0 = screenOf(memo, 0, 0);
    EXPECT_EQ(attrAt(row0.x, row0.y), normal);
    for (int x : {1, 2, 7, 8, 9, 19}) EXPECT_EQ(attrAt(row0.x + x, row0.y), selected) << x;
    EXPECT_EQ(attrAt(row0.x, row0.y + 1), selected);
    EXPECT_EQ(attrAt(row0.x + 1, row0.y + 1), normal);
    EXPECT_EQ(attrAt(row0.x + 19, row0.y + 1), normal);  // no line break behind the last line
}

TEST_F(EditorViewTest, ScrollBarsFollowTheCursor) {
    load(numberedLines(12) + "\r\n" + std::string(30, 'w'));  // 13 lines, the last 30 wide
    open();
    EXPECT_EQ(vBar->maxVal, 8);   // 13 lines, 5 shown
    EXPECT_EQ(hBar->maxVal, 11);  // 31 columns with the cursor behind the last, 20 shown
    EXPECT_EQ(vBar->pgStep, 4);

    sendKey(kbPgDn);
    EXPECT_EQ(memo->curPos(), (TPoint{0, 4}));
    EXPECT_EQ(vBar->value, 4);
    EXPECT_EQ(memo->cursor, (TPoint{0, 0}));

    sendKey(kbCtrlEnd);
    EXPECT_EQ(memo->curPos(), (TPoint{30, 12}));
    EXPECT_EQ(memo->delta(), (TPoint{11, 8}));
    EXPECT_EQ(vBar->value, 8);
    EXPECT_EQ(hBar->value, 11);
    EXPECT_EQ(memo->cursor, (TPoint{19, 4}));

    sendKey(kbHome);
    EXPECT_EQ(hBar->value, 0);
    sendKey(kbPgUp);
    EXPECT_EQ(memo->curPos().y, 8);
    EXPECT_EQ(vBar->value, 4);
    sendKey(kbCtrlHome);
    EXPECT_EQ(vBar->value, 0);
    paint();
    EXPECT_EQ(viewRow(memo, 0), "L0                  ");
}

TEST_F(EditorViewTest, MovingABarScrollsTheTextAndLeavesTheCursor) {
    load(numberedLines(12), 4);  // on line 1
    paint();
    vBar->setValue(3);
    EXPECT_EQ(memo->delta().y, 3);
    EXPECT_EQ(memo->curPtr(), 4);
    const TPoint down = screenOf(vBar, 0, 4);
    click(down.x, down.y);
    run();
    EXPECT_EQ(memo->delta().y, 4);
    EXPECT_EQ(memo->curPtr(), 4);
    EXPECT_EQ(viewRow(memo, 0), "L4                  ");
    // Typing brings the cursor back into view.
    sendKey('x');
    EXPECT_EQ(memo->delta().y, 1);
    EXPECT_EQ(vBar->value, 1);
}

TEST_F(EditorViewTest, TheWheelScrollsTheTextAndLeavesTheCursor) {
    load(numberedLines(12), 4);
    const TPoint over = screenOf(memo, 3, 2);
    wheel(over, 1);
    wheel(over, 1);
    check([&] { EXPECT_EQ(memo->delta().y, 6); });
    wheel(over, 1);  // no further than the last page
    wheel(over, -1);
    run();
    EXPECT_EQ(memo->delta().y, 4);
    EXPECT_EQ(vBar->value, 4);
    EXPECT_EQ(memo->curPtr(), 4);
}

TEST_F(EditorViewTest, BarsAreHiddenWhileTheDialogIsInactive) {
    open();
    ASSERT_TRUE(memo->state & sfActive);
    EXPECT_TRUE(vBar->state & sfVisible);
    dialog->setState(sfActive, false);
    EXPECT_FALSE(vBar->state & sfVisible);
    EXPECT_FALSE(hBar->state & sfVisible);
    dialog->setState(sfActive, true);
    EXPECT_TRUE(hBar->state & sfVisible);
}

TEST_F(EditorViewTest, ClickPlacesTheCursorAndDragSelects) {
    load("abc\r\ndefgh\tz");
    const TPoint at = screenOf(memo, 0, 0);
    click(at.x + 2, at.y + 1);
    check([&] {
        EXPECT_TRUE(memo->state & sfFocused);
        EXPECT_EQ(memo->curPtr(), 7);
        EXPECT_FALSE(memo->hasSelection());
    });
    click(at.x + 15, at.y);  // behind the end of the line
    check([&] { EXPECT_EQ(memo->curPtr(), 3); });
    click(at.x + 7, at.y + 1);  // inside the tab
    check([&] { EXPECT_EQ(memo->curPtr(), 10); });
    click(at.x + 4, at.y + 3);  // below the text: its last line
    check([&] { EXPECT_EQ(memo->curPtr(), 9); });
    mouse(Kind::MouseDown, at.x + 1, at.y);
    mouse(Kind::MouseMove, at.x + 3, at.y + 1);
    mouse(Kind::MouseUp, at.x + 3, at.y + 1);
    run();
    EXPECT_EQ(memo->selStart(), 1);
    EXPECT_EQ(memo->selEnd(), 8);
    EXPECT_EQ(memo->curPtr(), 8);
}

TEST_F(EditorViewTest, DraggingBelowTheViewScrolls) {
    load(numberedLines(12));
    const TPoint at = screenOf(memo, 0, 0);
    mouse(Kind::MouseDown, at.x, at.y + 4);
    mouse(Kind::MouseAuto, at.x, at.y + 6);
    mouse(Kind::MouseAuto, at.x, at.y + 6);
    mouse(Kind::MouseUp, at.x, at.y + 6);
    run();
    EXPECT_EQ(memo->delta().y, 2);
    EXPECT_EQ(memo->curPos().y, 6);          // the last row shown
    EXPECT_EQ(memo->selStart(), 0 + 4 * 4);  // from the start of line 4 ("L0\r\n" .. "L3\r\n")
    EXPECT_EQ(vBar->value, 2);
}

}  // namespace
}  // namespace controls_test
