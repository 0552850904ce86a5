// Menu data built with `+` chains, the size and place of a menu box, and a
// free-standing box (a local menu) run on the desktop.
#include <gtest/gtest.h>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/menubox.h"
#include "tests/ui/menus_app.h"

namespace menus_test {
namespace {

// The checks on pointers use ASSERT because the lines after them follow those pointers. In the
// expected names the empty string is the separator, which takes a place in the list like an item.
// The shown key text, "F3", and the key code that acts are separate fields.
TEST(MenuData, PlusChainsFillTheLastSubmenuAndLinkSubmenus) {
    TMenu* menu = testMenu();
    TMenuItem* datei = menu->items;
    ASSERT_NE(datei, nullptr);
    EXPECT_EQ(menu->deflt, datei);
    ASSERT_TRUE(datei->isSubMenu());
    ASSERT_NE(datei->next, nullptr);
    EXPECT_EQ(datei->next->name, "~F~ormular");
    ASSERT_NE(datei->next->next, nullptr);
    EXPECT_EQ(datei->next->next->name, "~H~ilfe");
    EXPECT_EQ(datei->next->next->next, nullptr);

    std::vector<std::string> names;
    for (TMenuItem* p = datei->subMenu->items; p != nullptr; p = p->next) names.push_back(p->name);
    EXPECT_EQ(names, (std::vector<std::string>{"~L~aden...", "~N~eu...", "", "~E~nde"}));
    EXPECT_EQ(datei->subMenu->deflt, datei->subMenu->items);
    EXPECT_TRUE(datei->subMenu->items->next->next->isSeparator());
    EXPECT_EQ(datei->subMenu->items->param, "F3");
    EXPECT_EQ(datei->subMenu->items->keyCode, kbF3);
    EXPECT_EQ(datei->subMenu->items->helpCtx, hcOpen);
    delete menu;  // frees every item and submenu (the sanitizer build checks)
}

// The marks around a hot key do not count, so "~L~aden..." is 8 long and gives 8 + 6 + 2 + 2 = 18.
// The width is the largest sum of a single line, not the longest name joined with the longest key
// text: the second case compares 1 + 6 + 9 + 2 = 18 with 18 + 6 = 24 and takes 24. The height is
// the number of lines plus 2 for the frame.
TEST(MenuBoxSize, ComesFromTheLongestNameAndKeyText) {
    struct Case {
        const char* what;
        TMenuItem* items;
        TPoint size;
    };
    const Case cases[] = {
        // name + 6 (frame, margins, blanks) + key text + 2
        {"name and key text", &(*new TMenuItem("~L~aden...", 1, kbF3, 0, "F3")), {18, 3}},
        {"longest line wins",
         &(*new TMenuItem("~A~", 1, kbNoKey, 0, "Shift+F10") + *new TMenuItem("~L~anger langer Name", 2, kbNoKey)),
         {24, 4}},
        {"separators add a line",
         &(*new TMenuItem("~A~bc", 1, kbNoKey) + newLine() + *new TMenuItem("~D~", 2, 0)),
         {10, 5}},
        {"at least 10 wide", &(*new TMenuItem("~X~", 1, kbNoKey)), {10, 3}},
        {"blanks in a name count", &(*new TMenuItem("~H~ilfe Benutzung     ", 1, kbNoKey)), {26, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The menu takes over the items and frees them at the end of each round, so a case's chain
        // can be used only once.
        TMenu menu(*c.items);
        TRect r = TMenuBox::boxRect(TRect(0, 0, 80, 24), &menu);
        EXPECT_EQ(r.b - r.a, c.size);
        EXPECT_EQ(r.a, (TPoint{0, 0}));
    }
}

// The first corner is where the box should go and the second is the limit it must not cross. At
// column 70 there is room for 10 of 18 columns, so the box moves left to 80 - 18 = 62, even beyond
// the corner asked for. Rows work the same way: 24 - 4 = 20.
TEST(MenuBoxPlace, StaysInsideItsBounds) {
    TMenu menu(*new TMenuItem("~L~aden...", 1, kbF3, 0, "F3") + *new TMenuItem("~N~eu", 2, kbF5, 0, "F5"));
    // 18 wide, 4 high
    EXPECT_EQ(TMenuBox::boxRect(TRect(5, 3, 80, 24), &menu), TRect(5, 3, 23, 7));
    EXPECT_EQ(TMenuBox::boxRect(TRect(70, 3, 80, 24), &menu), TRect(62, 3, 80, 7));
    EXPECT_EQ(TMenuBox::boxRect(TRect(5, 22, 80, 24), &menu), TRect(5, 20, 23, 24));
    EXPECT_EQ(TMenuBox::boxRect(TRect(62, 20, 80, 24), &menu), TRect(62, 20, 80, 24));  // exactly fits
}

// The local menu: a box of its own on the desktop, run modally.
class LocalMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        localMenu = new TMenu(*new TMenuItem("~L~aden/Drucken", cmLoad, kbF4, hcLoad, "F4") +
                              *new TMenuItem("~N~eu", cmNew, kbF5, hcNew, "F5") + newLine() +
                              *new TMenuItem("~K~opieren", cmCopy, kbNoKey, hcCopy, ""));
        box = new TMenuBox(TRect(0, 0, 80, 24), localMenu, nullptr);
        // These are desktop coordinates. The blank margin falls on screen column 10 and the frame
        // on column 11, with the top edge on screen row 6.
        box->moveTo(10, 5);
    }
    void TearDown() override {
        // The box does not own the menu it shows, so both are deleted here: the box first, because
        // it refers to the menu, and the application after them.
        delete box;
        delete localMenu;
        MenuTest::TearDown();
    }
    // Runs the box until it closes and returns the chosen command, or 0 if nothing was chosen. The
    // box stays with the fixture and can be run again.
    std::uint16_t runBox() { return app->deskTop->execView(box); }

    TMenu* localMenu = nullptr;
    TMenuBox* box = nullptr;
};

TEST_F(LocalMenuTest, IsSizedFromItsItemsRightAfterConstruction) {
    // "Laden/Drucken" 13 + 6 + "F4" 2 + 2 wide; 4 lines and the frame high.
    EXPECT_EQ(box->size, (TPoint{23, 6}));
}

TEST_F(LocalMenuTest, EnterChoosesTheHighlightedItemAndDownSkipsSeparators) {
    step([&] {
        // Desktop row 5 is screen row 6.
        EXPECT_EQ(text(10, 6, 23), " ┌───────────────────┐ ");
        EXPECT_EQ(text(10, 7, 23), " │ Laden/Drucken  F4 │ ");
        EXPECT_EQ(text(10, 9, 23), " ├───────────────────┤ ");
        EXPECT_EQ(row(24), " F1 Hilfe");  // context 3004 of the highlighted item
        // The first Down goes to "Neu", the second passes over the separator to "Kopieren".
        key(kbDown);
        key(kbDown);
        key(kbEnter);
    });
    EXPECT_EQ(runBox(), cmCopy);
}

// The press outside is enough to close the box; no release is queued.
TEST_F(LocalMenuTest, EscAndAClickOutsideReturnNothing) {
    key(kbEsc);
    EXPECT_EQ(runBox(), 0);
    mouse(InputEvent::Kind::MouseDown, 70, 20);
    EXPECT_EQ(runBox(), 0);
}

// The release falls at column 9, just left of the box, where a press would have closed it. The
// click that follows hits screen row 8, the second item.
TEST_F(LocalMenuTest, TheReleaseOfTheOpeningClickDoesNotCloseIt) {
    // The box opens on a right click; that button's release comes next.
    mouse(InputEvent::Kind::MouseUp, 9, 7, term::mbRightButton);
    step([&] {
        EXPECT_EQ(text(11, 6, 1), "┌");
        mouse(InputEvent::Kind::MouseDown, 14, 8);
        mouse(InputEvent::Kind::MouseUp, 14, 8);
    });
    EXPECT_EQ(runBox(), cmNew);
}

// Refused choices leave the highlight on "Neu", so one more Down is enough to pass the separator
// and reach "Kopieren".
TEST_F(LocalMenuTest, DisabledItemsCannotBeChosen) {
    app->disableCommand(cmNew);
    step([&] {
        key(kbDown);
        key(kbEnter);  // on the disabled "Neu": nothing
        key('n');
    });
    step([&] {
        EXPECT_EQ(text(11, 6, 1), "┌");
        key(kbDown);
        key(kbEnter);
    });
    EXPECT_EQ(runBox(), cmCopy);
}

}  // namespace
}  // namespace menus_test
