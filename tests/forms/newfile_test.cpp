// Creating a form file with Ctrl+F3: the name dialog, the names refused
// with a beep, the overwrite question and a creation that fails.
#include "tests/forms/form_fixture.h"

#include "quillbox/common/commands.h"
#include "quillbox/forms/newfile.h"

namespace form_test {
namespace {

using namespace term;

// The directory and the typed extension are dropped, while the letter case of the name part stays:
// "a/b.x" becomes "b.DAT".
TEST(NewFileName, TakesTheNamePartAndAddsDat) {
    EXPECT_EQ(NewFormFileName("KUNDEN.T"), "KUNDEN.DAT");
    EXPECT_EQ(NewFormFileName("kunden"), "kunden.DAT");
    EXPECT_EQ(NewFormFileName("a/b.x"), "b.DAT");
    EXPECT_TRUE(HasBlank("AB CD"));
    EXPECT_TRUE(HasBlank(" "));
    EXPECT_FALSE(HasBlank("KUNDEN"));
    EXPECT_FALSE(HasBlank("ABCDEFGHIJKL MNO"));  // only the first 12 characters count
}

class NewFileTest : public FormTest {
protected:
    // Ctrl+F3, then `typed` and Enter in the name dialog.
    void newFile(
        const std::string& typed, std::function<void()> look = [] {}) {
        // Both steps run only later, under run(), so `typed` is captured by value. `look` runs
        // before the key is pressed and can still change the system the dialog will meet.
        step(std::move(look), {kbCtrlF3});
        step([this, typed] {
            ASSERT_TRUE(shows("Neue Datei")) << "no name dialog";
            EXPECT_TRUE(shows("Name") && shows(".DAT") && shows("ANLEGEN") && shows("Abbruch"));
            terminal.pushText(typed + "\r");
        });
    }
};

TEST_F(NewFileTest, CreatesTheDatFileOfTheTypedNameAndStartsANewForm) {
    // The line takes 8 characters: "KUNDEN.T" arrives, its name part counts.
    newFile("KUNDEN.TXT");
    step(
        [&] {
            // A missing file would give no value rather than an empty string, so this checks both
            // that the file exists and that it has no bytes.
            EXPECT_EQ(system.fileBytes("/app/KUNDEN.DAT"), std::string());
            const FormState& s = state();
            EXPECT_TRUE(s.FormFileOpen);
            EXPECT_EQ(s.FormFileName, "KUNDEN.DAT");
            EXPECT_EQ(s.FormFileDir, "/app/");
            // The new form is counted although it is not stored yet: the file is still empty.
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 1 Formularen"));
        },
        {kbAltX});
    run();
}

// Notes that DOS left beside the program under the name are another form
// file's: the new file gets an empty notes file of its own, so they are
// never moved to it (notes_move_test has the cases where nothing is made).
TEST_F(NewFileTest, ANewFileElsewhereKeepsDosNotesOfItsNameFromItself) {
    const std::string dosNotes = "DOS-Notizen eines anderen KUNDEN.DAT";
    system.putFile("/app/KUNDEN.NOT", dosNotes);
    system.putDirectory("/daten");
    // The directory changes before the dialog opens, so the bare name leads to /daten while the
    // older notes lie in /app.
    newFile("KUNDEN", [&] { ASSERT_EQ(system.changeDirectory("/daten"), sys::ioOk); });
    step(
        [&] {
            EXPECT_EQ(state().FormFileDir, "/daten/");
            EXPECT_EQ(system.fileBytes("/daten/KUNDEN.not"), std::string()) << "an empty notes file of its own";
            EXPECT_EQ(system.fileBytes("/app/KUNDEN.NOT"), dosNotes);
        },
        {kbAltX});
    run();
}

TEST_F(NewFileTest, AnUmlautInTheNameIsWrittenInTheSystemsCharacters) {
    // The two bytes are "ü" in UTF-8. They must come back unchanged in the file's name on disk, in
    // the state and on the screen.
    newFile("M\xC3\xBCller");
    step(
        [&] {
            EXPECT_TRUE(system.exists("/app/M\xC3\xBCller.DAT"));
            EXPECT_EQ(state().FormFileName, "M\xC3\xBCller.DAT");
            EXPECT_TRUE(shows("Datei [M\xC3\xBCller.DAT] mit 1 Formularen"));
        },
        {kbAltX});
    run();
}

// ALT.DAT is opened first so that there is an open file a refused name could wrongly close or
// replace.
TEST_F(NewFileTest, AnEmptyNameOrOneWithABlankOnlyBeeps) {
    putNumberedForms("/app/ALT.DAT", 1);
    openFile("/app/ALT.DAT");
    step([] {}, {kbEsc});
    // Declared outside the loop because the steps refer to it after the loop has ended. Each round
    // stores the count just before its Ctrl+F3, so the check sees that round's beep alone.
    std::size_t beeps = 0;
    for (const char* typed : {"", "AB CD", " X"}) {
        newFile(typed, [&] { beeps = system.beeps().size(); });
        step([&, typed] {
            SCOPED_TRACE(typed);
            EXPECT_EQ(system.beeps().size(), beeps + 1);
            EXPECT_FALSE(shows("Neue Datei"));
            EXPECT_FALSE(shows("Formular laden/drucken"));
            EXPECT_EQ(state().FormFileName, "ALT.DAT");
            EXPECT_TRUE(state().FormFileOpen);
        });
    }
    step(
        [&] {
            std::vector<sys::DirEntry> entries;
            EXPECT_EQ(system.listDirectory("/app", entries), sys::ioOk);
            std::vector<std::string> files;
            // Directories are skipped; among the files, even a leftover or an empty notes file
            // would fail the comparison.
            for (const sys::DirEntry& e : entries)
                if (!e.isDirectory) files.push_back(e.name);
            EXPECT_EQ(files, std::vector<std::string>{"ALT.DAT"}) << "a file was created";
        },
        {kbAltX});
    run();
}

TEST_F(NewFileTest, AnExistingFileIsEmptiedOnlyAfterJa) {
    putNumberedForms("/app/ALT.DAT", 1);
    putNumberedForms("/app/kunden.dat", 2);
    const std::string twoForms = fileBytes("/app/kunden.dat");
    // With ALT.DAT open, the answer "Nein" can be told from a switch to the other file.
    openFile("/app/ALT.DAT");
    step([] {}, {kbEsc});
    // Names never had a letter case for form files: "KUNDEN" means kunden.dat.
    newFile("KUNDEN", [&] { system.clearBeeps(); });
    step(
        [&] {
            EXPECT_EQ(system.beeps().size(), 1u);
            EXPECT_TRUE(shows("Die Datei existiert bereits!"));
            EXPECT_TRUE(shows("Überschreiben?"));
        },
        {kbEnter});  // Enter means "Nein"
    // After "Nein" both files are untouched: ALT.DAT is still the open one, and kunden.dat keeps
    // its two forms.
    step([&] {
        EXPECT_FALSE(shows("Überschreiben?"));
        EXPECT_EQ(state().FormFileDir + state().FormFileName, "/app/ALT.DAT");
        EXPECT_TRUE(state().FormFileOpen);
        EXPECT_EQ(fileBytes("/app/kunden.dat"), twoForms);
    });
    newFile("KUNDEN");
    step([] {}, {kbAltJ});
    step(
        [&] {
            // "Ja" empties the file found under its existing spelling. The state takes that
            // spelling too, and no second file named KUNDEN.DAT appears beside it.
            EXPECT_EQ(fileBytes("/app/kunden.dat"), "");
            EXPECT_EQ(state().FormFileName, "kunden.dat");
            EXPECT_TRUE(shows("Datei [kunden.dat] mit 1 Formularen"));
            EXPECT_FALSE(system.exists("/app/KUNDEN.DAT"));
        },
        {kbAltX});
    run();
}

TEST_F(NewFileTest, AFailedCreationLeavesNoFileOpenAndOffersTheFileDialog) {
    putNumberedForms("/app/ALT.DAT", 1);
    openFile("/app/ALT.DAT");
    step([] {}, {kbEsc});
    // The directory becomes read-only only now: opening ALT.DAT includes a write test there, which
    // would have been refused already.
    newFile("NEU", [&] { system.setReadOnly("/app", true); });
    step(
        [&] {
            EXPECT_TRUE(shows("Dateizugriff verweigert!"));
            EXPECT_TRUE(shows("Fehler: 5"));
        },
        {kbEnter});
    // Unlike a refused name or the answer "Nein", a failed creation does not leave ALT.DAT open.
    // With no form file the command for a new form is disabled, and the file dialog comes up by
    // itself; Esc must close it before Alt+X can end the program.
    step(
        [&] {
            EXPECT_TRUE(showsOnDesktop("Datei laden"));
            EXPECT_FALSE(state().FormFileOpen);
            EXPECT_FALSE(app().commandEnabled(cmNewForm));
        },
        {kbEsc, kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
