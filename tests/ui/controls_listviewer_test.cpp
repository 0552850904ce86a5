// List viewers and list boxes: drawing, keyboard navigation, selection
// broadcast, mouse, the linked scroll bar, several columns and the data record.
#include <cstdio>

#include "platform/ui/data/stringcollection.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/listbox.h"
#include "platform/ui/views/scrollbar.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

using namespace term;
using Kind = InputEvent::Kind;

// Builds a list of n numbered entries; entry i ends up at index i - 1. The two-digit number keeps
// the sorted order equal to the numeric one: without the zero, 10 would come before 2. The caller
// hands the result to a list box.
TStringCollection* entries(int n) {
    auto* c = new TStringCollection(10, 5);
    for (int i = 1; i <= n; ++i) {
        char text[24];
        std::snprintf(text, sizeof text, "Eintrag %02d", i);
        c->insert(text);
    }
    return c;
}

class ListBoxTest : public ControlsTest {
protected:
    ListBoxTest() {
        // The bar comes first because the box takes it in its constructor. It is as high as the
        // box, with its arrows in rows 0 and 4.
        bar = add(new TScrollBar(TRect(22, 2, 23, 7)));
        box = add(new TListBox(TRect(2, 2, 22, 7), 1, bar));  // 5 rows
        box->newList(entries(12));
    }
    // Drops the list while the base fixture still stands, since a derived destructor runs before
    // that of its base.
    ~ListBoxTest() override { box->newList(nullptr); }
    // Counts the selection broadcasts of this box alone; the sender in infoPtr keeps other lists
    // out. The count covers the whole test so far, so an unchanged number means that no further
    // selection came.
    int selections() const {
        int n = 0;
        for (const auto& m : dialog->broadcasts) n += m.command == cmListItemSelected && m.infoPtr == box;
        return n;
    }
    TScrollBar* bar;
    TListBox* box;
};

TEST_F(ListBoxTest, DrawsTheItemsAndTheFocusedOne) {
    paint();
    EXPECT_EQ(viewRow(box, 0), " Eintrag 01         ");
    EXPECT_EQ(viewRow(box, 4), " Eintrag 05         ");
    const TPoint first = screenOf(box, 3, 0), second = screenOf(box, 3, 1);
    EXPECT_EQ(attrAt(first.x, first.y), box->mapColor(3));
    EXPECT_EQ(attrAt(second.x, second.y), box->mapColor(1));
    // The bar runs over item indexes, so twelve entries give a maximum of 11.
    EXPECT_EQ(bar->maxVal, 11);
}

TEST_F(ListBoxTest, EmptyListSaysSo) {
    box->newList(nullptr);
    paint();
    EXPECT_EQ(viewRow(box, 0), " <leer>             ");
    EXPECT_EQ(viewRow(box, 1), "                    ");
    EXPECT_EQ(box->range, 0);
}

TEST_F(ListBoxTest, KeyboardNavigation) {
    struct Step {
        std::uint16_t key;
        int focused, top;
    };
    // Each step starts where the one before ended. End and Home go to the last and first visible
    // row, not to the ends of the list: with top 0 End gives 4, with top 7 Home gives 7. A page is
    // five entries, so PgDn leads from 5 to 10. The top never passes 12 - 5 = 7.
    const Step steps[] = {
        {kbDown, 1, 0}, {kbEnd, 4, 0},  {kbDown, 5, 1},     {kbPgDn, 10, 6}, {kbCtrlPgDn, 11, 7}, {kbDown, 11, 7},
        {kbHome, 7, 7}, {kbPgUp, 2, 2}, {kbCtrlPgUp, 0, 0}, {kbUp, 0, 0},    {kbCtrlX, 1, 0},  // WordStar down
    };
    for (const Step& s : steps) {
        sendKey(s.key);
        EXPECT_EQ(box->focused, s.focused) << std::hex << s.key;
        EXPECT_EQ(box->topItem, s.top) << std::hex << s.key;
        // The bar follows the focused entry, not the top one.
        EXPECT_EQ(bar->value, s.focused) << std::hex << s.key;
    }
    paint();
    EXPECT_EQ(viewRow(box, 1), " Eintrag 02         ");
}

TEST_F(ListBoxTest, SpaceSelectsEnterIsLeftToTheDialog) {
    sendKey(kbDown);
    sendKey(kbSpace);
    EXPECT_EQ(selections(), 1);
    add(new TButton(TRect(30, 2, 40, 4), "~O~K", cmOK, bfDefault));
    // The new button has taken the focus, so the box needs it back before Enter can show that it
    // lets the key pass to the default button.
    box->focus();
    key(kbEnter);
    EXPECT_EQ(run(), cmOK);
    EXPECT_EQ(selections(), 1);
}

TEST_F(ListBoxTest, ClickFocusesAnItemDoubleClickSelectsIt) {
    add(new TButton(TRect(30, 2, 40, 4), "~O~K", cmOK, bfNormal));  // has the focus
    const TPoint third = screenOf(box, 4, 2);
    click(third.x, third.y);
    check([&] {
        EXPECT_TRUE(box->state & sfFocused);
        EXPECT_EQ(box->focused, 2);
        EXPECT_EQ(selections(), 0);
    });
    const TPoint fourth = screenOf(box, 4, 3);
    click(fourth.x, fourth.y, true);
    run();
    EXPECT_EQ(box->focused, 3);
    EXPECT_EQ(selections(), 1);
}

TEST_F(ListBoxTest, DraggingPastTheEdgeScrolls) {
    // The box has rows 0 to 4, so row 6 lies below it. Eight repeats at one step in four move the
    // focus from 0 to 2.
    const TPoint top = screenOf(box, 4, 0), below = screenOf(box, 4, 6);
    mouse(Kind::MouseDown, top.x, top.y);
    mouse(Kind::MouseMove, below.x, below.y);
    // Every fourth repeat steps once.
    for (int i = 0; i < 8; ++i) mouse(Kind::MouseAuto, below.x, below.y);
    mouse(Kind::MouseUp, below.x, below.y);
    run();
    EXPECT_EQ(box->focused, 2);
}

TEST_F(ListBoxTest, ScrollBarMovesTheFocus) {
    auto* ok = add(new TButton(TRect(30, 2, 40, 4), "~O~K", cmOK, bfNormal));
    open();
    ASSERT_TRUE(ok->state & sfFocused);
    const TPoint down = screenOf(bar, 0, 4);
    click(down.x, down.y);
    click(down.x, down.y);
    run();
    EXPECT_EQ(box->focused, 2);
    EXPECT_TRUE(box->state & sfFocused);
}

TEST_F(ListBoxTest, TheWheelMovesTheFocusThreeEntriesANotchWhereverTheKeyboardIs) {
    auto* ok = add(new TButton(TRect(30, 2, 40, 4), "~O~K", cmOK, bfNormal));  // has the focus
    const TPoint over = screenOf(box, 4, 1);
    // Two notches lead from 0 to 6 and one back to 3. Five more would reach 18 but stop at index
    // 11.
    wheel(over, 1);
    wheel(over, 1);
    check([&] { EXPECT_EQ(box->focused, 6); });
    wheel(over, -1);
    check([&] { EXPECT_EQ(box->focused, 3); });
    for (int i = 0; i < 5; ++i) wheel(over, 1);  // stops at the last entry
    check([&] { EXPECT_EQ(box->focused, 11); });
    wheel(screenOf(ok, 2, 0), -1);  // not over the list: nothing
    run();
    EXPECT_EQ(box->focused, 11);
    EXPECT_EQ(box->topItem, 7);
    EXPECT_EQ(bar->value, 11);
    EXPECT_TRUE(ok->state & sfFocused);
}

TEST_F(ListBoxTest, DataRecordIsTheListAndTheFocusedIndex) {
    EXPECT_EQ(box->dataSize(), sizeof(TListBoxRec));
    sendKey(kbDown);
    TListBoxRec rec{nullptr, 0};
    box->getData(&rec);
    EXPECT_EQ(rec.items, box->list());
    EXPECT_EQ(rec.selection, 1);
    // The same list again is kept; a new list replaces (and frees) the old one.
    rec.selection = 4;
    // Passing the current list must not free it, as the box goes on using the same pointer.
    box->setData(&rec);
    EXPECT_EQ(box->list(), rec.items);
    EXPECT_EQ(box->focused, 4);
    // Index 7 is beyond a list of three, so the focus lands on the last entry, 2.
    TListBoxRec other{entries(3), 7};
    box->setData(&other);
    EXPECT_EQ(box->list(), other.items);
    EXPECT_EQ(box->range, 3);
    EXPECT_EQ(box->focused, 2);
}

TEST_F(ListBoxTest, SeveralColumns) {
    auto* hbar = add(new TScrollBar(TRect(2, 11, 16, 12)));
    // Five columns in one row: four of three cells with their divider and a last one of two fill
    // the 14 cells. With a single row, Right moves on by one entry.
    auto* drives = add(new TListBox(TRect(2, 10, 16, 11), 5, hbar));
    auto* letters = new TStringCollection(26, 0);
    for (const char* d : {"F", "A", "E", "C", "D", "G"}) letters->insert(d);
    drives->newList(letters);
    paint();
    EXPECT_EQ(viewRow(drives, 0), " A\xB3 C\xB3 D\xB3 E\xB3 F");
    sendKey(kbRight);
    sendKey(kbRight);
    EXPECT_EQ(drives->focused, 2);
    // End goes to the last visible entry, index 4. Right then reaches 5 and scrolls by one column,
    // so the top becomes 1.
    sendKey(kbEnd);
    sendKey(kbRight);
    EXPECT_EQ(drives->focused, 5);
    EXPECT_EQ(drives->topItem, 1);
    paint();
    EXPECT_EQ(viewRow(drives, 0), " C\xB3 D\xB3 E\xB3 F\xB3 G");
    // The fixture's destructor clears only the list of box, so this one has to be dropped here.
    drives->newList(nullptr);
}

}  // namespace
}  // namespace controls_test
