// The installation dialog: its layout and hints, Esc, the quit question,
// the hint viewer and the directory chooser.
#include "installer/installstatusline.h"
#include "tests/installer/installer_fixture.h"

namespace installer_test {
namespace {

using term::kbEsc;

// Plays the installation dialog through a scripted terminal and checks what the screen shows. A
// test first prepares the file system, then queues steps with when(), which pair an awaited text
// with checks, input or both, and run() plays them in that order. The lambdas do their work during
// run(), so a check on the effect of a key belongs in the step after the one that pushes it.
// Positions are screen cells, cells(row(y), x, width), and hold for 80x25 unless the test resizes
// the terminal.
class DialogTest : public InstallerTest {};

// The way back to 80 columns is checked too, so a title that is placed once at the start would
// fail.
TEST_F(DialogTest, TheTitleStaysCentredWhenTheTerminalIsResized) {
    when("Installation", [&] { terminal.pushResize(120, 30); });
    when("Installation", [&] {
        // The title takes 25 cells. At 120 columns 95 are left over and it starts at 48, half of
        // that rounded up; at 80 columns 55 are left and it starts at 28.
        EXPECT_EQ(cells(row(0), 48, 25), " Quillbox - Installation ") << row(0);
        terminal.pushResize(80, 25);
    });
    when("Installation", [&] {
        EXPECT_EQ(cells(row(0), 28, 25), " Quillbox - Installation ") << row(0);
        terminal.pushKey(term::kbAltE);
    });
    when("Wollen sie trotzdem beenden?", [&] { terminal.pushText("j"); });
    EXPECT_EQ(run(), 0);
}

TEST_F(DialogTest, OpensWithProposedDirectoryDriveAndSamplesAndEndsAfterTheQuitQuestion) {
    system.addMount("/mnt/data", 1u << 30, 1u << 31);
    // /home is the longest mount point that contains /home/user, so it has to win over "/" as the
    // focused drive.
    system.addMount("/home", 1u << 30, 1u << 31);
    when("Installation", [&] {
        EXPECT_EQ(cells(row(0), 28, 25), " Quillbox - Installation ");
        EXPECT_EQ(cells(row(7), 5, 70).find("Installation") != std::string::npos, true) << row(6);
        // The dialog sits at (5,6) of the screen below the top line.
        EXPECT_EQ(cells(row(10), 7, 20), " QUILLBOX           ") << row(10);
        EXPECT_NE(row(9).find("Installations-Verzeichnis"), std::string::npos);
        EXPECT_NE(row(9).find("Laufwerk"), std::string::npos);
        // The drive of the current directory (/home/user) is focused.
        EXPECT_EQ(cells(row(10), 58, 5), "/home") << row(10);
        EXPECT_NE(row(12).find("[X] Beispieldateien kopieren"), std::string::npos) << row(12);
        EXPECT_NE(row(14).find("OK"), std::string::npos);
        EXPECT_NE(row(14).find("Hinweis"), std::string::npos);
        EXPECT_NE(row(14).find("Verzeichnis"), std::string::npos);
        EXPECT_NE(row(14).find("Beenden"), std::string::npos);
        // The bottom line explains the focused control, so this text also shows that the directory
        // line has the focus at the start.
        EXPECT_NE(row(24).find("Verzeichnisname, in dem das Programm installiert wird"), std::string::npos) << row(24);
        // Typing inserts in front of the proposal: it is not selected.
        terminal.pushText("X");
    });
    when("XQUILLBOX", {kbEsc});  // Esc does nothing here
    when("XQUILLBOX", {term::kbAltE});
    // "n" must lead back to the same dialog: the X typed earlier is still in front of the
    // proposal.
    when("Wollen sie trotzdem beenden?", [&] { terminal.pushText("n"); });
    when("XQUILLBOX", [&] {
        EXPECT_FALSE(shows("Wollen sie trotzdem beenden?"));
        terminal.pushKey(term::kbAltE);
    });
    when("Wollen sie trotzdem beenden?", [&] { terminal.pushText("j"); });
    EXPECT_EQ(run(), 0);
    // A step left over would mean that run() returned before the whole conversation took place.
    EXPECT_EQ(terminal.remainingSteps(), 0u);
}

TEST_F(DialogTest, DriveListOffersOnlyFilesystemsThatCanBeEntered) {
    system.addMount("/media/stick", 1u << 20, 1u << 21);
    system.addMount("/media/cd", 1u << 20, 1u << 21);
    system.setNotReady("/media/cd", true);
    // A step that is not reached checks nothing, so the two steps with negative checks count
    // themselves and the total is compared after run().
    int steps = 0;
    when("Installation", [&] {
        ++steps;
        // The list holds "/" and "/media/stick" only; a not-ready drive gave
        // no message while the list was built.
        EXPECT_FALSE(shows("Fehler beim Zugriff"));
        terminal.pushKey(term::kbAltL);
        terminal.pushKey(term::kbDown);
    });
    // /media/stick is expected to be the last entry, so another Down has to leave it focused.
    when("/media/stick", [&] { terminal.pushKey(term::kbDown); });
    when("/media/stick", [&] {
        ++steps;
        EXPECT_FALSE(shows("/media/cd"));
    });
    run();
    EXPECT_EQ(steps, 2);
}

// Both mount points have 17 characters and differ in the last one. The list shows 13 cells of
// them, "..." and the last 10 characters, as in "...b-kunden73"; cutting off the end instead would
// make the two look alike.
TEST_F(DialogTest, LongMountPointsAreCutVisiblyInTheListAndShownWholeBelowIt) {
    system.addMount("/mnt/usb-kunden72", 1u << 20, 1u << 21);
    system.addMount("/mnt/usb-kunden73", 1u << 20, 1u << 21);
    // This has to come before run(), because the current directory decides which drive is focused
    // when the dialog opens.
    EXPECT_EQ(system.changeDirectory("/mnt/usb-kunden73"), sys::ioOk);
    when("Installation", [&] {
        // Rows 7 to 16 of the screen: the dialog at 80x25. The list shows the
        // end of the focused mount point, the line below the list all of it.
        std::string dialog;
        for (int y = 7; y <= 16; ++y) dialog += cells(row(y), 5, 70) + "\n";
        EXPECT_EQ(dialog,
                  "╔═══════════════════════════ Installation ═══════════════════════════╗\n"
                  "║                                                                    ║\n"
                  "║ Installations-Verzeichnis                         Laufwerk         ║\n"
                  "║  QUILLBOX                                     ▐↓▌  ...b-kunden73   ║\n"
                  "║                                                   ◄▒▒▒▒▒▒▒▒▒▒▒■►   ║\n"
                  "║  [X] Beispieldateien kopieren                                      ║\n"
                  "║                                                /mnt/usb-kunden73   ║\n"
                  "║    OK   ▄    Hinweis ▄    Verzeichnis ▄                Beenden ▄   ║\n"
                  "║  ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀▀▀▀▀                ▀▀▀▀▀▀▀▀▀   ║\n"
                  "╚════════════════════════════════════════════════════════════════════╝\n");
        terminal.pushKey(term::kbAltL);
        terminal.pushKey(term::kbUp);
    });
    // The list entry is cut, so the awaited full name comes from the line below the list. The list
    // is one row high and shows the new entry in row 10 again.
    when("/mnt/usb-kunden72 ", [&] { EXPECT_NE(row(10).find("...b-kunden72"), std::string::npos) << row(10); });
    run();
}

// Numbers outside 2 to 10 give an empty text, tried with 0, 1 and 11. The literal for context 9 is
// split after \xB3 because a hex escape takes in the hex digits that follow it, which would
// include the first letters of "Abbruch".
TEST(InstallHints, EachContextHasItsText) {
    const struct {
        std::uint16_t context;
        const char* hint;
    } cases[] = {
        {0, ""},
        {1, ""},
        {2, "Verzeichnisname, in dem das Programm installiert wird"},
        {3, "Laufwerk, auf dem das Programm installiert wird"},
        {4, "Beispieldateien installieren -> [X] bedeutet ja / [ ] nein"},
        {5, "alle Einstellungen akzeptieren und Installation starten"},
        {6, "Hinweise zum Installationsprogramm"},
        {7, "Installationsprogramm beenden"},
        {8, "README-Datei anzeigen"},
        {9,
         "einen Moment Geduld bitte...   \xB3"
         "Abbruch mit [ESC] oder rechter Maustaste"},
        {10, "Laufwerk und Verzeichnis aus einer Liste w\x84hlen"},
        {11, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(InstallHint(c.context), c.hint) << "context " << c.context;
}

TEST_F(DialogTest, HintFileIsShownFromTheProgramDirectoryAndEscClosesIt) {
    // The bytes \xC3\xA4 are one ä in UTF-8 and have to appear as one character. No hint file lies
    // in /home/user, which leaves the program directory.
    system.putFile("/dist/INST.TXT", "Erste Zeile\nZweite Zeile mit \xC3\xA4\n");
    when("Installation", {term::kbAltH});
    when("Erste Zeile",
         [&] {
             EXPECT_TRUE(shows("/dist/INST.TXT"));
             EXPECT_TRUE(shows("Zweite Zeile mit ä"));
             EXPECT_NE(row(24).find("ESC-schließen"), std::string::npos) << row(24);
         },
         {kbEsc});
    when("Installation", [&] { EXPECT_FALSE(shows("Erste Zeile")); });
    run();
}

// The names differ in case as well: the search for INST.TXT has to accept inst.txt in /home/user,
// and before the file in /dist.
TEST_F(DialogTest, HintFileInTheCurrentDirectoryComesFirst) {
    system.putFile("/dist/INST.TXT", "from dist\n");
    system.putFile("/home/user/inst.txt", "from here\n");
    when("Installation", {term::kbAltH});
    when("from here", {kbEsc});
    run();
}

TEST_F(DialogTest, MissingHintFileIsReported) {
    when("Installation", {term::kbAltH});
    when("[INST.TXT]", {term::kbEnter});
    when("Installation", [&] { EXPECT_FALSE(shows("konnte nicht gefunden")); });
    run();
}

TEST_F(DialogTest, ChoosingADirectoryOnAnotherDriveSetsTheLineAndTheDrive) {
    system.addMount("/srv", 1u << 30, 1u << 31);
    system.putDirectory("/srv/prog/sub");
    when("Installation", {term::kbAltV});
    when("Verzeichniswechsel", [&] {
        EXPECT_TRUE(shows("Verzeichnisname"));
        EXPECT_TRUE(shows("Verzeichnisbaum"));
        EXPECT_TRUE(shows("Chdir"));
        EXPECT_TRUE(shows("Zurück"));
        EXPECT_TRUE(shows("Abbruch"));
        // It starts at the root of the focused drive (/home/user's "/").
        terminal.pushKey(term::kbCtrlY);
        // The line was emptied first, so this absolute path stands alone and is not appended to
        // the directory the chooser starts with.
        terminal.pushText("/srv/prog");
        terminal.pushKey(term::kbEnter);
    });
    when("Installation", [&] {
        EXPECT_FALSE(shows("Verzeichniswechsel"));
        // The chosen path is split at the mount point: /srv/prog becomes the drive /srv in the
        // list and "prog" in the line.
        EXPECT_EQ(cells(row(10), 7, 10), " prog     ") << row(10);
        EXPECT_EQ(cells(row(10), 58, 4), "/srv") << row(10);
        // Choosing a directory fills in the dialog and must leave the current directory alone; the
        // hint file, for one, is looked up there first.
        std::string cwd;
        EXPECT_EQ(system.currentDirectory(cwd), sys::ioOk);
        EXPECT_EQ(cwd, "/home/user");
    });
    run();
}

TEST_F(DialogTest, InvalidDirectoryKeepsTheChooserOpenAndCancelChangesNothing) {
    when("Installation", {term::kbAltV});
    when("Verzeichniswechsel", [&] {
        terminal.pushKey(term::kbCtrlY);
        terminal.pushText("/nowhere");
        terminal.pushKey(term::kbEnter);
    });
    when("kein korrektes Verzeichnis", {term::kbEnter});
    // The chooser has to outlast the error message, and Alt+A then leaves it without taking over
    // the typed path.
    when("Verzeichniswechsel", [&] { EXPECT_FALSE(shows("kein korrektes")); }, {term::kbAltA});
    when("Installation", [&] {
        EXPECT_FALSE(shows("Verzeichniswechsel"));
        EXPECT_EQ(cells(row(10), 7, 10), " QUILLBOX ") << row(10);
        std::string cwd;
        EXPECT_EQ(system.currentDirectory(cwd), sys::ioOk);
        EXPECT_EQ(cwd, "/home/user");
    });
    run();
}

}  // namespace
}  // namespace installer_test
