// The menu bar, the status line with its hints, and which menu entries are
// greyed in which state.
#include "tests/shell/shell_fixture.h"

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/window.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/shell/menus.h"

namespace shell_test {
namespace {

using namespace term;

// Used twice, for the line at start-up and for context 0 in the table of contexts. It is kept
// without fill, and padded() brings it to the width of the row.
const std::string kStatusContext0 = " F3 Datei laden  F4 Form laden  F5 Form neu  F7 Suchen  F10 Menü  Alt+X Ende ";

TEST_F(ShellTest, MenuBarAndStatusLineAtStartUp) {
    step(
        [&] {
            // The last five of the 80 columns are not compared. substr counts bytes, which equal
            // columns here only as long as this part of the row is plain ASCII.
            EXPECT_EQ(row(0).substr(0, 75), padded("  Datei  Formular  Hilfe", 75));
            EXPECT_EQ(row(24), padded(kStatusContext0));
        },
        {kbAltX});
    run();
}

TEST_F(ShellTest, F10OpensTheFileMenu) {
    keys({kbF10});
    step(
        [&] {
            EXPECT_TRUE(shows("Laden...") && shows("F3"));
            EXPECT_TRUE(shows("Neu...") && shows("Strg+F3"));
            EXPECT_TRUE(shows("Ende") && shows("ALT+X"));
            // The hint of the highlighted first entry.
            EXPECT_NE(row(24).find("Formulardatei aus Liste laden"), std::string::npos) << row(24);
        },
        {kbEsc, kbAltX});
    run();
}

// A menu entry's look (app palette entries 2, 3, 5, 6): greyed or not,
// highlighted or not.
struct MenuColours {
    std::uint8_t normal, disabled, selected, selectedDisabled;
};

// Read from the running program's palette instead of fixed numbers, so the checks follow whatever
// colours the program uses.
MenuColours menuColours(const TProgram& program) {
    const TPalette& p = program.getPalette();
    return {p[2], p[3], p[5], p[6]};
}

// The greyed lists must spell an entry exactly as the item lists of the test do. They are compared
// as whole strings, and an entry that is not found there is expected to be active.
struct MenuState {
    const char* name;
    std::function<void()> setUp;  // puts the program into the state
    std::vector<std::string> greyedFile, greyedForm;
};

TEST_F(ShellTest, GreyedEntriesFollowTheCommandState) {
    const std::vector<std::string> fileItems{"Laden...", "Neu...", "Ende"};
    // An entry is looked up as a piece of a row, from the top down. The blank in "Neu " keeps it
    // from matching a longer word or "Neu...".
    const std::vector<std::string> formItems{
        "Laden/Drucken...", "Neu ",    "Suchen...",    "Kopieren...",      "Löschen...",        "vorher",
        "nächstes",         "sichern", "anderer Teil", "IRQ/Adr-Liste...", "Vorgaben-Liste...", "Memo...",
        "Schließen"};
    // The third state applies the form window's commands on top of those of the open file. This
    // turns most of the form menu on, but greys "Neu..." in the file menu and "Löschen..." in the
    // form menu.
    const std::vector<MenuState> states{
        {"start-up",
         [] {},
         {},
         {"Neu ", "Suchen...", "Kopieren...", "Löschen...", "vorher", "nächstes", "sichern", "anderer Teil",
          "IRQ/Adr-Liste...", "Vorgaben-Liste...", "Memo...", "Schließen"}},
        {"form file open",
         [&] {
             state().FormFileOpen = true;
             ApplyCommandState(app(), OpenFileCommandState(true));
         },
         {},
         {"vorher", "nächstes", "sichern", "anderer Teil", "IRQ/Adr-Liste...", "Vorgaben-Liste...", "Memo...",
          "Schließen"}},
        {"form shown",
         [&] {
             state().FormFileOpen = true;
             ApplyCommandState(app(), OpenFileCommandState(true));
             ApplyCommandState(app(), FormWindowCreatedCommandState());
         },
         {"Neu..."},
         {"Löschen...", "anderer Teil", "Schließen"}},
    };
    for (const MenuState& s : states) {
        SCOPED_TRACE(s.name);
        HeadlessTerminal t;
        sys::FakeSystem fake;
        auto check = [&](const std::vector<std::string>& items, const std::vector<std::string>& greyed) {
            const MenuColours c = menuColours(app());
            for (const std::string& item : items) {
                const bool shouldBeGrey = std::find(greyed.begin(), greyed.end(), item) != greyed.end();
                ScreenPos p;
                // Rows 0 and 24 are left out because the menu bar and the status line repeat some
                // words: "Ende" also stands in the status line.
                for (int y = 1; y < 24 && !p.found(); ++y) {
                    const std::string r = t.rowText(y);
                    const std::size_t at = r.find(item);
                    if (at == std::string::npos) continue;
                    int col = 0;
                    // The row is UTF-8, so a byte offset is not a column. Bytes of the form
                    // 10xxxxxx continue a character and are not counted: a frame line │ takes
                    // three bytes but one column.
                    for (std::size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(r[i]) & 0xC0) != 0x80;
                    // The last character: never the hot key, drawn in the item's colour.
                    const int last = col + static_cast<int>(item.size()) - 1 -
                                     static_cast<int>(std::count_if(item.begin(), item.end(), [](char ch) {
                                         // The item's length needs the same correction.
                                         // "Löschen..." has 11 bytes, one of them a continuation
                                         // byte, so its last character stands at col + 11 - 1 - 1
                                         // = col + 9.
                                         return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
                                     }));
                    p = {last, y};
                }
                // A missing entry leaves only check, not the step that called it, so the keys that
                // close the menu and end the program are still pushed.
                ASSERT_TRUE(p.found()) << item;
                const std::uint8_t a = t.attrAt(p.x, p.y);
                // One entry of an open menu is highlighted, so both the plain and the highlighted
                // colour count for either state.
                if (shouldBeGrey)
                    EXPECT_TRUE(a == c.disabled || a == c.selectedDisabled) << item << " should be greyed";
                else
                    EXPECT_TRUE(a == c.normal || a == c.selected) << item << " should be active";
            }
        };
        // setUp changes the program that runOn starts, so it has to be a step and cannot be called
        // before runOn.
        t.addStep([&] { s.setUp(); });  // the idle processing then updates the menus
        t.addStep([&] { t.pushKey(kbAltD); });
        // Esc closes the file menu before Alt+F opens the form menu, so each check sees the
        // entries of one menu only.
        t.addStep([&] {
            check(fileItems, s.greyedFile);
            t.pushKey(kbEsc);
            t.pushKey(kbAltF);
        });
        t.addStep([&] {
            check(formItems, s.greyedForm);
            t.pushKey(kbEsc);
            t.pushKey(kbAltX);
        });
        runOn(t, fake, {"quillbox"});
    }
}

// Each key text is looked for in the row of its own entry. A search of the whole screen would not
// notice two texts that had changed places.
TEST_F(ShellTest, FormMenuKeyTexts) {
    keys({kbAltF});
    step(
        [&] {
            // The previous form on Ctrl+PgDn, the next on Ctrl+PgUp.
            const ScreenPos prev = find("vorher"), next = find("nächstes");
            ASSERT_TRUE(prev.found() && next.found());
            EXPECT_NE(row(prev.y).find("Strg+Bild↓"), std::string::npos) << row(prev.y);
            EXPECT_NE(row(next.y).find("Strg+Bild↑"), std::string::npos) << row(next.y);
            EXPECT_NE(row(find("IRQ/Adr-Liste...").y).find("Shift+F6"), std::string::npos);
            EXPECT_NE(row(find("Schließen").y).find("ALT+F4"), std::string::npos);
        },
        {kbEsc, kbAltH});
    step(
        [&] {
            EXPECT_TRUE(shows("Hilfe Benutzung"));
            EXPECT_NE(row(find("letztes Thema").y).find("Alt+F1"), std::string::npos);
            EXPECT_NE(row(find("Info").y).find("Shift+F10"), std::string::npos);
        },
        {kbEsc, kbAltX});
    run();
}

TEST_F(ShellTest, HintOfTheHighlightedMenuEntry) {
    // Greyed entries can be highlighted too: Up from the first entry
    // wraps to the last one, "Schließen", then goes on to "Memo...".
    keys({kbAltF, kbUp});
    // No form file is open here, so both entries visited are greyed, and their hints must appear
    // all the same.
    step([&] { EXPECT_NE(row(24).find("schließt das aktuelle Formular"), std::string::npos) << row(24); }, {kbUp});
    step([&] { EXPECT_NE(row(24).find("Notizen zum aktuellen Formularblatt eingeben"), std::string::npos) << row(24); },
         {kbEsc, kbAltX});
    run();
}

// A window with the given help context stands in for the dialogs and input
// lines of later parts of the program.
class ContextWindow : public TWindow {
public:
    explicit ContextWindow(std::uint16_t context) : TWindow(TRect(10, 5, 40, 12), "", wnNoNumber) { helpCtx = context; }
};

// Several contexts are neighbours on either side of a range limit: 2000 and 2001, 3000 and 3001,
// 3030 and 3031. 65535 is the largest value a context can hold, so the last range must reach that
// far.
TEST_F(ShellTest, StatusLinePerContextRange) {
    struct Case {
        std::uint16_t context;
        std::string line;  // the status line from column 0, padded to 80
    } cases[] = {
        {0, kStatusContext0},
        {1, " F1 Hilfe │ Fenster auf dem Bildschirm positionieren"},
        {2000, " F1 Hilfe "},
        {2001, " F2 Sichern  F6 anderer Teil  F8 Vorgaben  ▼ vorher  ▲ nächstes  F10 Menü "},
        {3000, " F2 Sichern  F6 anderer Teil  F8 Vorgaben  ▼ vorher  ▲ nächstes  F10 Menü "},
        {3001, " F1 Hilfe │ Formulardatei aus Liste laden"},
        {3026, " F1 Hilfe │ Löschen eines Formulares"},
        {3027, " F1 Hilfe │ Standardvorgaben aus einer Liste für den aktuellen Eintrag wählen"},
        {3028, " F1 Hilfe │ einen Eintrag neu hinzufügen oder ändern"},
        {3030, " F1 Hilfe "},
        {3031, " F1 Hilfe Benutzung  Shift+F1 Index  Alt+F1 vorheriges Thema  F5 Zoom  Abbruch "},
        {3033, " F1 Hilfe │ zuletzt betrachtete Hilfeseite"},
        {65535, " F1 Hilfe "},
    };
    // Still null while the loop below queues its steps. They capture the variable by reference and
    // so see the window that the first step creates.
    ContextWindow* window = nullptr;
    step([&] {
        window = new ContextWindow(0);
        app().deskTop->insert(window);
    });
    // c has to stay a reference into cases: the steps run only in run(), when a copy made for one
    // pass of the loop would be gone.
    for (const Case& c : cases) {
        // Change and check are separate steps, because the program must get a turn in between to
        // redraw the status line for the new context.
        step([&] { window->helpCtx = c.context; });
        step([&] { EXPECT_EQ(row(24), padded(c.line)) << "context " << c.context; });
    }
    keys({kbAltX});
    run();
}

TEST_F(ShellTest, StatusKeysOfTheHelpWindowContext) {
    // In the help window's context F1 gives help on help, F5 zooms, Esc closes.
    const TStatusDef& defs = NewStatusDefs();
    // Takes the first definition whose range, both ends included, contains 3031, the context that
    // shows the help window's line in the table above.
    const TStatusDef* d = &defs;
    while (d && !(d->min <= 3031 && 3031 <= d->max)) d = d->next;
    ASSERT_NE(d, nullptr);
    std::vector<std::pair<std::uint16_t, std::uint16_t>> keysToCommands;
    // The order is compared too. F1 is listed twice, and cmHelpOnHelp must come before cmHelp.
    for (const TStatusItem* i = d->items; i; i = i->next) keysToCommands.push_back({i->keyCode, i->command});
    const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected{
        {kbF1, cmHelpOnHelp}, {kbShiftF1, cmHelpIndex}, {kbAltF1, cmPrevTopic},   {kbF5, cmZoom},
        {kbEsc, cmClose},     {kbF1, cmHelp},           {kbShiftF1, cmHelpIndex}, {kbAltF1, cmPrevTopic}};
    EXPECT_EQ(keysToCommands, expected);
    // No status line takes this list over, so the test deletes the definitions itself, reading
    // next before p is gone.
    for (const TStatusDef* p = &defs; p;) {
        const TStatusDef* next = p->next;
        delete p;
        p = next;
    }
}

}  // namespace
}  // namespace shell_test
