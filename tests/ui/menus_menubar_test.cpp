// The menu bar and its boxes driven by keys and the mouse through the
// headless terminal: what is drawn, which command reaches the application.
#include <gtest/gtest.h>

#include "tests/ui/menus_app.h"

namespace menus_test {
namespace {

// Application palette entries of the menus.
enum { kNormal = 2, kDisabled = 3, kShortcut = 4, kSelected = 5, kSelectedDisabled = 6, kShortcutSelected = 7 };

using MenuBarTest = MenuTest;

// Each title takes its name plus one blank on either side, starting at column 1: " Datei " covers
// columns 1 to 7, " Formular " 8 to 17 and " Hilfe " 18 to 24. The columns used by the highlight
// and mouse tests below follow from this, so renaming a title shifts them.
TEST_F(MenuBarTest, BarShowsItemsWithHotKeysInTheirColours) {
    paint();
    EXPECT_EQ(row(0), "  Datei  Formular  Hilfe");
    EXPECT_EQ(attr(0, 0), appColor(kNormal));
    EXPECT_EQ(attr(2, 0), appColor(kShortcut));  // D
    EXPECT_EQ(attr(3, 0), appColor(kNormal));    // a
    EXPECT_EQ(attr(9, 0), appColor(kShortcut));  // F
    EXPECT_EQ(attr(79, 0), appColor(kNormal));
}

// The key is queued before the step, so the checks run once F10 has been handled and the program
// waits for input again. One F10 opens the box at once, without stopping at a highlighted bar.
TEST_F(MenuBarTest, F10OpensTheFirstSubmenu) {
    key(kbF10);
    step([&] {
        EXPECT_EQ(attr(1, 0), appColor(kSelected));  // " Datei " highlighted
        EXPECT_EQ(attr(2, 0), appColor(kShortcutSelected));
        EXPECT_EQ(attr(7, 0), appColor(kSelected));
        EXPECT_EQ(attr(8, 0), appColor(kNormal));
        // The box view starts one column left of its title. Its blank margin is at column 0, the
        // frame at 1 and the item names at 3, with the first item on screen row 2.
        EXPECT_EQ(text(0, 1, 21), " ┌─────────────────┐ ");
        EXPECT_EQ(text(0, 2, 21), " │ Laden...     F3 │ ");
        EXPECT_EQ(text(0, 3, 21), " │ Neu...  Strg+F3 │ ");
        EXPECT_EQ(text(0, 4, 21), " ├─────────────────┤ ");
        EXPECT_EQ(text(0, 5, 21), " │ Ende      ALT+X │ ");
        EXPECT_EQ(text(0, 6, 21), " └─────────────────┘ ");
        EXPECT_EQ(attr(3, 2), appColor(kShortcutSelected));  // L of the highlighted first item
        EXPECT_EQ(attr(4, 2), appColor(kSelected));
        EXPECT_EQ(attr(3, 3), appColor(kShortcut));  // N
        EXPECT_EQ(attr(4, 3), appColor(kNormal));
        key(kbEsc);
    });
    step([&] {
        EXPECT_NE(text(1, 1, 1), "┌");
        EXPECT_EQ(attr(1, 0), appColor(kNormal));  // Esc in a box closes the bar too
    });
    run();
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(MenuBarTest, AltHotKeyOpensThatSubmenuUnderItsName) {
    key(kbAltF);
    step([&] {
        EXPECT_EQ(attr(8, 0), appColor(kSelected));  // " Formular " from column 8
        EXPECT_EQ(text(7, 1, 1), " ");
        EXPECT_EQ(text(8, 1, 1), "┌");
        EXPECT_EQ(text(7, 2, 26), " │ Laden/Drucken...  F4 │ ");
        EXPECT_EQ(text(7, 3, 26), " │ Neu               F5 │ ");
        EXPECT_EQ(text(7, 4, 26), " │ Kopieren...          │ ");
        EXPECT_EQ(text(7, 5, 26), " └──────────────────────┘ ");
    });
    run();
}

struct KeyCase {
    const char* what;
    std::vector<std::uint16_t> keys;
    // The recorded list must equal exactly this one command, so a key sequence that fires twice or
    // fires something extra fails as well.
    std::uint16_t command;
};

TEST_F(MenuBarTest, KeysChooseCommands) {
    // In the fourth case the first F10 opens the "Datei" box, the second closes it but keeps the
    // bar highlighted, Right moves to "Formular", and the two Enters open that box and choose its
    // first item, cmLoad. In the last case Esc closes "Formular" with "Neu" highlighted; F10
    // brings back both the submenu and that item, so Enter gives cmNew and not cmLoad.
    const KeyCase cases[] = {
        {"F10 Enter", {kbF10, kbEnter}, cmOpen},
        {"F10 Down Enter", {kbF10, kbDown, kbEnter}, cmNewFile},
        {"F10 Right Enter", {kbF10, kbRight, kbEnter}, cmLoad},
        {"F10 F10 Right Enter: along the bar, then open", {kbF10, kbF10, kbRight, kbEnter, kbEnter}, cmLoad},
        {"Alt+D Down Enter", {kbAltD, kbDown, kbEnter}, cmNewFile},
        {"Alt+F Down Enter", {kbAltF, kbDown, kbEnter}, cmNew},
        {"Alt+F Up wraps", {kbAltF, kbUp, kbEnter}, cmCopy},
        {"Alt+F End Enter", {kbAltF, kbDown, kbEnd, kbEnter}, cmCopy},
        {"Alt+F Home Enter", {kbAltF, kbEnd, kbHome, kbEnter}, cmLoad},
        {"Alt+D Right moves to the next box", {kbAltD, kbRight, kbEnter}, cmLoad},
        {"Alt+D Left wraps to the last box", {kbAltD, kbLeft, kbEnter}, cmInfo},
        {"letter in a box", {kbAltF, 'n'}, cmNew},
        {"capital letter in a box", {kbAltF, 'K'}, cmCopy},
        {"Alt+letter of the bar in a box", {kbAltD, kbAltH, kbEnter}, cmInfo},
        {"letter on the highlighted bar", {kbF10, kbF10, 'f', kbEnter}, cmLoad},
        {"item key while a box is open", {kbAltH, kbF5}, cmNew},
        {"F10 opens the submenu used last", {kbAltF, kbDown, kbEsc, kbF10, kbEnter}, cmNew},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp before the body and calls TearDown once more
        // after it. Both must therefore stand being called twice in a row. Each case needs its own
        // start, because recorded commands and the submenu used last would otherwise carry over
        // into the next one.
        SetUp();
        for (std::uint16_t k : c.keys) key(k);
        run();
        EXPECT_EQ(app->commands, std::vector<std::uint16_t>{c.command});
        TearDown();
    }
}

// The two keys belong to items of different submenus, F4 to "Formular" and Ctrl+F3 to "Datei". The
// second is sent only after the first check, so that check sees cmLoad alone.
TEST_F(MenuBarTest, ItemKeysFireTheirCommandsWhileNoMenuIsOpen) {
    key(kbF4);
    step([&] {
        EXPECT_EQ(attr(8, 0), appColor(kNormal));  // nothing opened
        EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmLoad});
        key(kbCtrlF3);
    });
    run();
    EXPECT_EQ(app->commands, (std::vector<std::uint16_t>{cmLoad, cmNewFile}));
}

// The highlight may rest on a disabled item; only choosing it is blocked, by Enter, by its hot key
// letter and by its item key. A disabled name also loses the separate colour of its hot key, so N
// and e are checked against the same entry.
TEST_F(MenuBarTest, DisabledItemsAreGreyedAndCannotBeChosen) {
    app->disableCommand(cmNew);
    app->disableCommand(cmCopy);
    key(kbF5);  // the item's key does nothing
    key(kbAltF);
    step([&] {
        EXPECT_EQ(attr(10, 3), appColor(kDisabled));  // "Neu" (N at column 10)
        EXPECT_EQ(attr(11, 3), appColor(kDisabled));
        EXPECT_EQ(attr(10, 4), appColor(kDisabled));  // "Kopieren..."
        EXPECT_EQ(attr(10, 2), appColor(kShortcutSelected));
        key(kbDown);
    });
    step([&] {
        EXPECT_EQ(attr(10, 3), appColor(kSelectedDisabled));  // highlighted, still greyed
        key(kbEnter);                                         // nothing happens
        key('k');                                             // nor with its hot key
    });
    // Had Enter or the letter closed the box, the frame corner would be gone, so this tells a
    // refused choice from a menu that closed without a command.
    step([&] {
        EXPECT_EQ(text(8, 1, 1), "┌");  // still open
        EXPECT_TRUE(app->commands.empty());
        key(kbEsc);
    });
    run();
    EXPECT_TRUE(app->commands.empty());
}

// "Hilfe" holds a single item, so disabling cmInfo is enough to grey the whole title. The paint
// beforehand fixes the normal colour, which shows that the later grey is a change.
TEST_F(MenuBarTest, ItemsFollowTheCommandSet) {
    paint();
    EXPECT_EQ(attr(19, 0), appColor(kShortcut));  // H of Hilfe
    // A submenu whose items are all disabled is greyed in the bar.
    app->disableCommand(cmInfo);
    step([&] {
        EXPECT_EQ(attr(19, 0), appColor(kDisabled));
        EXPECT_EQ(attr(20, 0), appColor(kDisabled));
        app->enableCommand(cmInfo);
        key(kbAltH);  // needs the flags updated by the time the key arrives
    });
    step([&] {
        EXPECT_EQ(attr(19, 0), appColor(kShortcutSelected));
        key(kbEnter);
    });
    run();
    EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmInfo});
}

// With a box open, F10 steps back one level at a time: first the box goes, then the highlight on
// the bar. From the idle state it opens a box again, as the F10 test above shows.
TEST_F(MenuBarTest, F10TogglesBetweenBoxBarAndClosed) {
    key(kbAltD);
    step([&] {
        EXPECT_EQ(text(1, 1, 1), "┌");
        key(kbF10);
    });
    step([&] {
        EXPECT_NE(text(1, 1, 1), "┌");               // the box closed
        EXPECT_EQ(attr(1, 0), appColor(kSelected));  // the bar stays highlighted
        key(kbF10);
    });
    step([&] {
        EXPECT_EQ(attr(1, 0), appColor(kNormal));
        key(kbF4);  // the bar is idle again: item keys act
    });
    run();
    EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmLoad});
}

// The hint follows the help context of the highlighted item: "Laden" has 3001, "Ende" 3003 and
// "Neu" 3002. Where there is no hint, the dividing bar after "F1 Hilfe" disappears too. Closing
// the menu brings back the items of context 0.
TEST_F(MenuBarTest, StatusLineShowsTheHintOfTheHighlightedItem) {
    step([&] {
        EXPECT_EQ(row(24), " F3 Datei laden  F10 Menü  Alt+X Ende");
        key(kbAltD);
    });
    step([&] {
        EXPECT_EQ(row(24), " F1 Hilfe │ Formulardatei aus Liste laden");
        key(kbUp);  // wraps to "Ende"
    });
    step([&] {
        EXPECT_EQ(row(24), " F1 Hilfe │ Programm beenden");
        key(kbDown);  // Laden
        key(kbDown);  // Neu: a context without a hint
    });
    step([&] {
        EXPECT_EQ(row(24), " F1 Hilfe");
        key(kbEsc);
    });
    step([&] { EXPECT_EQ(row(24), " F3 Datei laden  F10 Menü  Alt+X Ende"); });
    run();
}

// The press alone opens the box, and the highlight follows the pointer while the button is held.
// Row 2 is the first item and row 3 "Neu", so the release at row 3 fires cmNew.
TEST_F(MenuBarTest, MouseDragFromTheBarToAnItemChoosesIt) {
    mouse(InputEvent::Kind::MouseDown, 10, 0);  // on "Formular"
    step([&] {
        EXPECT_EQ(text(8, 1, 1), "┌");
        mouse(InputEvent::Kind::MouseMove, 12, 2);
        mouse(InputEvent::Kind::MouseMove, 12, 3);  // "Neu"
    });
    step([&] {
        EXPECT_EQ(attr(10, 3), appColor(kShortcutSelected));
        mouse(InputEvent::Kind::MouseUp, 12, 3);
    });
    run();
    EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmNew});
}

// A release on the title itself chooses nothing and leaves the box open with its first item
// highlighted. The second click lands on row 3, which in this box is cmNewFile, not the cmNew of
// "Formular".
TEST_F(MenuBarTest, MouseClickOnTheBarKeepsTheBoxOpenForAClickOnAnItem) {
    mouse(InputEvent::Kind::MouseDown, 3, 0);
    mouse(InputEvent::Kind::MouseUp, 3, 0);
    step([&] {
        EXPECT_EQ(text(1, 1, 1), "┌");
        EXPECT_EQ(attr(3, 2), appColor(kShortcutSelected));  // first item highlighted
        mouse(InputEvent::Kind::MouseDown, 5, 3);
        mouse(InputEvent::Kind::MouseUp, 5, 3);
    });
    run();
    EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmNewFile});
}

// Column 20 lies in " Hilfe ", whose box has its frame at column 18. Both corners are checked,
// since the old box must go as the new one appears.
TEST_F(MenuBarTest, MouseDragAcrossTheBarSwitchesBoxes) {
    mouse(InputEvent::Kind::MouseDown, 3, 0);
    step([&] {
        EXPECT_EQ(text(1, 1, 1), "┌");
        mouse(InputEvent::Kind::MouseMove, 20, 0);  // onto "Hilfe"
    });
    step([&] {
        EXPECT_NE(text(1, 1, 1), "┌");
        EXPECT_EQ(text(18, 1, 1), "┌");
        mouse(InputEvent::Kind::MouseMove, 20, 2);
        mouse(InputEvent::Kind::MouseUp, 20, 2);
    });
    run();
    EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmInfo});
}

// F4 at the end serves as a probe: it shows that the bar is idle again, and the list holding only
// cmLoad proves that the click itself sent no command.
TEST_F(MenuBarTest, ClickOutsideClosesTheMenuWithoutACommand) {
    key(kbAltD);
    step([&] {
        mouse(InputEvent::Kind::MouseDown, 60, 12);
        mouse(InputEvent::Kind::MouseUp, 60, 12);
    });
    step([&] {
        EXPECT_NE(text(1, 1, 1), "┌");
        EXPECT_EQ(attr(1, 0), appColor(kNormal));
        key(kbF4);
    });
    run();
    EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmLoad});
}

}  // namespace
}  // namespace menus_test
