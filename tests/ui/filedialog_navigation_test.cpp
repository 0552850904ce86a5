// Walking the tree in the file dialog: keys and mouse in the list, and what
// the name line accepts (directories, paths, wildcards, file names) or refuses.
#include <string>
#include <vector>

#include "platform/ui/views/fileinputline.h"
#include "tests/ui/filedialog_fixture.h"

namespace filedialog_test {
namespace {

using namespace term;
using Names = std::vector<std::string>;

// Keys and checks are queued and play in order inside run(), so a check sees the dialog as the
// keys before it left it. While the list has the focus, the name line follows the focused entry: a
// file by its name, a directory as its name plus the wildcard, "Archiv/" and "*.dat".
TEST_F(FileDialogTest, KeysWalkIntoADirectoryAndBackUp) {
    open();
    key(kbTab);
    check([&] { EXPECT_EQ(dialog->fileName->data, "alt.dat"); });
    key(kbDown);
    check([&] { EXPECT_EQ(dialog->fileName->data, "Kunden.DAT"); });
    // Files come first, then "../", then the directories: from Kunden.DAT the three steps pass
    // Zeta.Dat and "../" and end on "Archiv/".
    key(kbDown);
    key(kbDown);
    key(kbDown);  // Archiv/
    check([&] { EXPECT_EQ(dialog->fileName->data, "Archiv/*.dat"); });
    key(kbEnter);
    check([&] {
        EXPECT_EQ(dialog->directory, "/daten/Archiv");
        EXPECT_EQ(shown(), (Names{"alt1995.dat", "../", "Tief/"}));
        EXPECT_TRUE(dialog->fileList->getState(sfFocused));
    });
    key(kbDown);  // ../
    key(kbEnter);
    check([&] {
        EXPECT_EQ(dialog->directory, "/daten");
        EXPECT_EQ(dialog->wildCard, "*.dat");
        EXPECT_EQ(shown().front(), "alt.dat");
    });
    key(kbEsc);
    EXPECT_EQ(run(dialog), cmCancel);
}

// The typed letters add up to a search text, from which Back takes the last one. The search
// ignores case: "z" reaches Zeta.Dat.
TEST_F(FileDialogTest, TypingInTheListJumpsToTheNameStartingSo) {
    open();
    key(kbTab);
    type("bi");
    check([&] { EXPECT_EQ(dialog->fileName->data, "bilder/*.dat"); });
    key(kbBack);
    type("z");  // "b" + "z" starts nothing: refused, the focus stays
    check([&] { EXPECT_EQ(dialog->fileName->data, "bilder/*.dat"); });
    key(kbLeft);  // any other key starts afresh
    type("z");
    check([&] { EXPECT_EQ(dialog->fileName->data, "Zeta.Dat"); });
    // No queued key ends this dialog; run() comes back when the steps are used up, so its result
    // is not looked at.
    run(dialog);
}

TEST_F(FileDialogTest, TypedDirectoriesPathsAndWildcardsChangeTheListing) {
    const struct {
        const char* typed;
        const char* directory;
        const char* wildCard;
    } cases[] = {
        {"Archiv", "/daten/Archiv", "*.dat"},
        {"Archiv/Tief/", "/daten/Archiv/Tief", "*.dat"},
        {"/andere", "/andere", "*.dat"},
        {"..", "/", "*.dat"},
        {"*.TXT", "/daten", "*.TXT"},
        {"Archiv/*.txt", "/daten/Archiv", "*.txt"},
        {"ARCHIV/tief", "/daten/Archiv/Tief", "*.dat"},
        {" /andere/b?.* ", "/andere", "b?.*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        enterName(c.typed);
        // A directory or wildcard does not end the dialog, so Esc has to; cmCancel shows it was
        // still running.
        key(kbEsc);
        EXPECT_EQ(run(dialog), cmCancel);
        EXPECT_EQ(dialog->directory, c.directory);
        EXPECT_EQ(dialog->wildCard, c.wildCard);
        // The fields above must be read before this. The pointer is cleared so that no dead dialog
        // stays in the fixture after the last row.
        delete dialog;
        dialog = nullptr;
    }
}

// The wildcard sifts files only and ignores case: "*.TXT" finds notiz.txt, while ordner.dat/ is
// listed because it is a directory.
TEST_F(FileDialogTest, TypedWildcardRelistsAndTheListTakesTheFocus) {
    open();
    enterName("*.TXT");
    check([&] {
        EXPECT_EQ(shown(), (Names{"notiz.txt", "../", "Archiv/", "bilder/", "ordner.dat/"}));
        EXPECT_TRUE(dialog->fileList->getState(sfFocused));
        EXPECT_EQ(dialog->fileName->data, "notiz.txt");
    });
    key(kbEnter);  // the focused file ends the dialog
    EXPECT_EQ(run(dialog), cmFileOpen);
    EXPECT_EQ(chosen(), "/daten/notiz.txt");
}

// Relative names are completed from /daten and ".." is folded away. For "KUNDEN" two rules
// combine: with ".dat" added it equals Kunden.DAT except for case, and the existing spelling is
// returned.
TEST_F(FileDialogTest, TypedFileNameEndsTheDialogWithItsAbsolutePath) {
    const struct {
        const char* typed;
        const char* path;
    } cases[] = {
        {"Kunden.DAT", "/daten/Kunden.DAT"},
        {"neu.dat", "/daten/neu.dat"},  // need not exist
        {"neu", "/daten/neu.dat"},      // the wildcard's extension is added
        {"Archiv/../alt.dat", "/daten/alt.dat"},
        {"/andere/b.dat", "/andere/b.dat"},
        {"Archiv/Tief/x.dat", "/daten/Archiv/Tief/x.dat"},
        // Another letter case finds the file that exists; the exact one wins.
        {"kunden.dat", "/daten/Kunden.DAT"},
        {"KUNDEN", "/daten/Kunden.DAT"},
        {"zeta.dat", "/daten/Zeta.Dat"},
        {"archiv/ALT1995", "/daten/Archiv/alt1995.dat"},
        {"archiv/tief/x.dat", "/daten/Archiv/Tief/x.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        enterName(c.typed);
        EXPECT_EQ(run(dialog), cmFileOpen);
        EXPECT_EQ(chosen(), c.path);
        EXPECT_EQ(terminal.remainingSteps(), 0u);
        delete dialog;
        dialog = nullptr;
    }
}

// Kunden.DAT and kunden.dat now exist side by side, so a search that ignored case from the start
// could return the wrong one.
TEST_F(FileDialogTest, TheExactSpellingWinsOverAnotherCase) {
    system.putFile("/daten/kunden.dat", "k");
    open("*.dat");
    enterName("kunden.dat");
    EXPECT_EQ(run(dialog), cmFileOpen);
    EXPECT_EQ(chosen(), "/daten/kunden.dat");
}

// The name as typed has to be looked up before the extension is added; otherwise LIESMICH would
// become LIESMICH.dat, just as "neu" becomes neu.dat.
TEST_F(FileDialogTest, ABareNameKeepsNoExtensionWhenThatFileExists) {
    system.putFile("/daten/LIESMICH", "l");
    open("*.dat");
    enterName("LIESMICH");
    EXPECT_EQ(run(dialog), cmFileOpen);
    EXPECT_EQ(chosen(), "/daten/LIESMICH");
}

// Covers a missing directory, one that exists but cannot be listed, and a file used as a
// directory. A file name may be new, but the directory before it may not: "fehlt/x.dat" is
// refused.
TEST_F(FileDialogTest, WrongDirectoriesAreReportedAndTheDialogStays) {
    system.putDirectory("/gesperrt");
    system.addFailure({sys::Operation::ListDirectory, "/gesperrt", sys::ioAccessDenied, -1});
    for (const char* typed : {"fehlt/", "fehlt/x.dat", "/gesperrt", "fehlt/*.dat", "Kunden.DAT/x"}) {
        SCOPED_TRACE(typed);
        open();
        enterName(typed);
        check([&] { EXPECT_TRUE(screenShows("Falsches Laufwerk oder Verzeichnis!")); });
        key(kbEnter);  // the message box's OK
        check([&] {
            EXPECT_FALSE(screenShows("Falsches Laufwerk oder Verzeichnis!"));
            EXPECT_EQ(dialog->directory, "/daten");
        });
        key(kbEsc);
        EXPECT_EQ(run(dialog), cmCancel);
        EXPECT_EQ(terminal.remainingSteps(), 0u);
        delete dialog;
        dialog = nullptr;
    }
}

// Blanks alone count as empty. "Kunden.DAT/" has nothing after the slash and gets this message,
// whereas "Kunden.DAT/x" is reported as a wrong directory.
TEST_F(FileDialogTest, UnusableNamesGiveInvalidFileName) {
    for (const char* typed : {"", "   ", "Kunden.DAT/"}) {
        SCOPED_TRACE(typed);
        open();
        enterName(typed);
        check([&] { EXPECT_TRUE(screenShows("Invalid file name.")); });
        key(kbEnter);
        key(kbEsc);
        EXPECT_EQ(run(dialog), cmCancel);
        EXPECT_EQ(terminal.remainingSteps(), 0u);
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(FileDialogTest, MouseClickFocusesAndDoubleClickChooses) {
    open();
    click(entryCell(4));  // Archiv/: one click only focuses it
    check([&] {
        EXPECT_EQ(dialog->fileName->data, "Archiv/*.dat");
        EXPECT_EQ(dialog->directory, "/daten");
    });
    click(entryCell(4), true);  // a double click enters it
    check([&] { EXPECT_EQ(dialog->directory, "/daten/Archiv"); });
    // entryCell(0) is worked out while the script is being queued, so it stands for a place in the
    // list; when the click plays, the listing of Archiv has alt1995.dat there.
    click(entryCell(0), true);  // alt1995.dat: ends the dialog
    EXPECT_EQ(run(dialog), cmFileOpen);
    EXPECT_EQ(chosen(), "/daten/Archiv/alt1995.dat");
}

TEST_F(FileDialogTest, LadenButtonEndsWithTheFocusedFile) {
    open();
    key(kbTab);
    key(kbDown);  // Kunden.DAT
    key(kbAltL);
    EXPECT_EQ(run(dialog), cmFileOpen);
    EXPECT_EQ(chosen(), "/daten/Kunden.DAT");
}

TEST_F(FileDialogTest, OptionsChooseTheButtonsAndWhetherTheListIsRead) {
    open("*.dat", fdOKButton | fdReplaceButton | fdNoLoadDir);
    EXPECT_TRUE(dialog->fileList->entries().empty());
    // With fdNoLoadDir the list stays empty until this call.
    dialog->readDirectory();
    EXPECT_EQ(shown().front(), "alt.dat");
    check([&] {
        EXPECT_NE(screenText(50, 6, 11).find("OK"), std::string::npos);
        EXPECT_NE(screenText(50, 9, 11).find("Ersetzen"), std::string::npos);
        EXPECT_NE(screenText(50, 12, 11).find("Abbruch"), std::string::npos);
        EXPECT_FALSE(screenShows("Laden"));
    });
    key(kbAltE);  // Ersetzen, with the wildcard still in the line: listed again, not ended
    check([&] {
        EXPECT_TRUE(dialog->fileList->getState(sfFocused));
        EXPECT_EQ(dialog->fileName->data, "alt.dat");
    });
    key(kbAltN);           // the list has the focus now: back to the name line
    enterName("neu.dat");  // Enter presses the default button, OK
    EXPECT_EQ(run(dialog), cmFileOpen);
    delete dialog;
    // Without an OK button Enter presses Ersetzen, so the same typing now ends with cmFileReplace.
    open("*.dat", fdReplaceButton);
    enterName("Zeta.Dat");
    EXPECT_EQ(run(dialog), cmFileReplace);
    EXPECT_EQ(chosen(), "/daten/Zeta.Dat");
}

// The name is recorded as typed, not as the absolute path, and the count of 1 shows that the
// wildcard first in the line was not recorded.
TEST_F(FileDialogTest, ChosenNamesGoIntoTheHistory) {
    open();
    enterName("Kunden.DAT");
    run(dialog);
    EXPECT_EQ(app->histories().count(100), 1);
    EXPECT_EQ(app->histories().at(100, 0), "Kunden.DAT");
}

}  // namespace
}  // namespace filedialog_test
