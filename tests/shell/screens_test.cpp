// Whole screens of the program's dialogs, compared with the text the user
// sees: names from the disk in their own characters and cut visibly where
// they do not fit, and dialogs that stay on the screen when it shrinks.
#include <string>
#include <vector>

#include "quillbox/common/commandstate.h"
#include "quillbox/store/formfile.h"
#include "tests/shell/shell_fixture.h"
#include "tests/store/form_bytes.h"

namespace shell_test {
namespace {

using namespace term;

// Built in a loop because the shade character takes three bytes in UTF-8 and std::string's repeat
// constructor takes a single char. The result is 240 bytes but 80 columns, so it matches a desktop
// row of an 80-column screen and no other width.
const std::string kBackground = [] {
    std::string row;
    for (int i = 0; i < 80; ++i) row += "\u2591";
    return row;
}();

// The literal is split after \xA4 because a hex escape takes in every hex digit that follows:
// joined, the "f" of "ftsjahr" would become part of the escape.
const std::string kLongName =
    "/app/M\xC3\xBCller-Kundendaten-Gesch\xC3\xA4"
    "ftsjahr-2024.DAT";

// Replaces a row that is exactly "BG"; any other row passes through unchanged and has to spell out
// its full width, blanks at the end included.
std::vector<std::string> expanded(const std::vector<std::string>& screen) {
    std::vector<std::string> rows;
    for (const std::string& row : screen) rows.push_back(row == "BG" ? kBackground : row);
    return rows;
}

class ScreensTest : public ShellTest {
protected:
    // The screen against the expected rows ("BG": a row of desktop), row by row.
    void expectScreen(const std::vector<std::string>& expected) const {
        const std::vector<std::string> rows = expanded(expected);
        // Must be an ASSERT: with more screen rows than expected ones, the loop below would index
        // past the end of `rows`. It leaves this helper, not the calling test. The rows themselves
        // use EXPECT, so that one run reports every row that differs.
        ASSERT_EQ(terminal.rows(), static_cast<int>(rows.size()));
        for (int y = 0; y < terminal.rows(); ++y) EXPECT_EQ(row(y), rows[static_cast<std::size_t>(y)]) << "row " << y;
    }
    // Writes `count` blank records back to back with nothing in front of them. The number of forms
    // the dialogs show comes from this, so three records have to appear as 3.
    void putForms(const std::string& path, int count) {
        std::string bytes;
        for (int i = 0; i < count; ++i) bytes += form_bytes::RecordBytes(form_bytes::BlankFormRecord());
        system.putFile(path, bytes);
    }
    // Call it inside a step: state() and app() go through a pointer that is null before the
    // program runs. If opening fails, the ASSERT returns before the command state for an open file
    // is applied, and the calling step still pushes its keys.
    void open(const std::string& path) {
        ASSERT_EQ(OpenFormFileAt(state(), path), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
    }
};

// The "Datei laden" dialog (F3) in the program directory with a long UTF-8
// name: the list cuts it in its middle, the info pane keeps its end.
const std::vector<std::string> kFileDialogScreen = {
    "  Datei  Formular  Hilfe                                                   10:30",
    "BG",
    "BG",
    "░░░░░░░░░░░░░░░╔═[■]═════════════ Datei laden ═════════════════╗░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                                               ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║  Name                                         ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║   *.dat                      ▐↓▌    Laden  ▄  ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                                    ▀▀▀▀▀▀▀▀▀  ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║  Datei                                        ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║   Mülle...24.DAT│                  Abbruch ▄  ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║   QUILB.DAT     │                  ▀▀▀▀▀▀▀▀▀  ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║   ../           │                             ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                 │                             ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                 │                             ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                 │                             ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                 │                             ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                 │                             ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►              ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║                                               ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║ .../Müller-Kundendaten-Geschäftsjahr-2024.DAT ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░║ Müller...24.DAT           0 15.03.1995  10:30 ║░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░╚═══════════════════════════════════════════════╝░░░░░░░░░░░░░░░░",
    "BG",
    "BG",
    " F1 Hilfe │ Formulardatei aus Liste laden                                       ",
};

TEST_F(ScreensTest, FileDialogShowsALongUtf8NameInItsOwnCharactersCutVisibly) {
    system.putFile(kLongName, "");
    system.putFile("/app/QUILB.DAT", "");
    step([] {}, {kbF3});
    step([&] { expectScreen(kFileDialogScreen); }, {kbEsc, kbAltX});
    run();
}

// Each change gets its own step, because pushed input is handled before the program waits again:
// enlarge, open the dialog, check and shrink, compare. The last comparison uses the same rows as a
// dialog opened at 80x25, so a position left over from the large window fails.
TEST_F(ScreensTest, ADialogOpenedInALargeWindowIsCentredAgainWhenTheWindowShrinks) {
    system.putFile(kLongName, "");
    system.putFile("/app/QUILB.DAT", "");
    terminal.addStep([&] { terminal.pushResize(120, 40); });
    step([] {}, {kbF3});
    step([&] {
        // The dialog is 49 columns wide. At 80 columns it starts at (80 - 49) / 2 = 15 and its
        // title at 34; at 120 columns it starts at 35 and the title at 54. A limit of 50 therefore
        // tells the two apart.
        EXPECT_TRUE(find("Datei laden").x > 50) << "centred in the large window";
        terminal.pushResize(80, 25);
    });
    step([&] { expectScreen(kFileDialogScreen); }, {kbEsc, kbAltX});
    run();
}

// The file is opened in the first step, before Alt+F is pushed, so the menu is used with a form
// file already open.
TEST_F(ScreensTest, DeleteDialogKeepsTheFormCountBesideALongName) {
    putForms(kLongName, 3);
    step([&] { open(kLongName); }, {kbAltF});
    // A step of its own: the letter is pushed once the program waits again after Alt+F, so it goes
    // to the opened menu.
    step([&] { terminal.pushText("e"); });
    step(
        [&] {
            // The name is cut to 7 + 3 dots + 8 = 18 columns, which leaves the right border in its
            // place, and the count keeps the line below to itself.
            expectScreen({
                "  Datei  Formular  Hilfe                                                   10:30",
                "BG",
                "BG",
                "BG",
                "BG",
                "BG",
                "░░░░░░░░░░░░░░░░░░░░░░░░╔═[■]═ Formular löschen ══════╗░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║ Datei: [Müller-...2024.DAT] ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║ Formulare: 3                ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║ Formularnummer: ◄▼ 1     ▲► ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║                             ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║                             ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║                             ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║                             ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║                             ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║                             ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║   Löschen  ▄     Abbruch  ▄ ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░║  ▀▀▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀▀ ║░░░░░░░░░░░░░░░░░░░░░░░░░",
                "░░░░░░░░░░░░░░░░░░░░░░░░╚═════════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░░░░",
                "BG",
                "BG",
                "BG",
                "BG",
                "BG",
                " F1 Hilfe │ Löschen eines Formulares                                            ",
            });
        },
        {kbEsc, kbAltX});
    run();
}

// Here the name and the count stand in the bottom border itself, so a name that is too long would
// push the count or the corner away.
TEST_F(ScreensTest, LoadPrintDialogKeepsItsFrameWithALongName) {
    putForms(kLongName, 3);
    step([&] { open(kLongName); }, {kbF4});
    step(
        [&] {
            // The name takes 8 + 3 dots + 8 = 19 columns. Both borders have to run from column 5
            // to column 74. The "ü" is two bytes but one column, so a width measured in bytes
            // would shift the corner.
            EXPECT_EQ(row(21), "░░░░░╚════ aktuelle Datei: [Müller-K...2024.DAT]    Anzahl Formulare: [3] ╝░░░░░");
            EXPECT_EQ(row(2), "░░░░░╔═[■]══════════════════ Formular laden/drucken ══════════════════════╗░░░░░");
        },
        {kbEsc, kbAltX});
    run();
}

// The counterpart to the cut names: a window as wide as the screen has room for all 41 columns, so
// the title has to show the name whole.
TEST_F(ScreensTest, TheFormWindowTitleShowsTheNameInItsOwnCharacters) {
    putForms(kLongName, 3);
    step([&] { open(kLongName); }, {kbF4});
    // Nothing to look at here; the step waits until the dialog opened by F4 asks for input, and
    // Enter then presses its default button.
    step([] {}, {kbEnter});  // "~L~aden"
    step([&] { EXPECT_EQ(row(1), "╔═[■]═ Datei [Müller-Kundendaten-Geschäftsjahr-2024.DAT] mit 3 Formularen ═════╗"); },
         {kbAltX});
    run();
}

// The resize is pushed in a step without keys, so the next step sees the screen after the program
// has handled it.
TEST_F(ScreensTest, TheClockStaysAtTheRightEdgeOfAWiderWindow) {
    terminal.addStep([&] { terminal.pushResize(100, 30); });
    step(
        [&] {
            // 95 padded columns and the 5 of the clock make up the new width of 100. Row 29 is the
            // last of the 30 rows, and the status line has to start at its left edge.
            EXPECT_EQ(row(0), padded("  Datei  Formular  Hilfe", 95) + "10:30");
            EXPECT_EQ(row(29).find(" F3 Datei laden"), 0u) << row(29);
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
