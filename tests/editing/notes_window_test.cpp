// The note window in the running program (F9 on the form window): loading
// the note of the working form, the keys that count as changes, the
// question on closing, saving into the notes file beside the form file,
// moving DOS-era notes from beside the program, and the messages when the
// notes file cannot be written.
#include "tests/forms/form_fixture.h"

#include <memory>
#include <vector>

#include "platform/system/path.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/program.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/editing/notewindow.h"
#include "tests/store/notes_files.h"

namespace form_test {
namespace {

using namespace term;
using notes_test::Notes;
using notes_test::NotesFileBytes;
using notes_test::NotesIn;

// Plays whole sessions with the note window through a scripted terminal and a fake file system. A
// test queues steps, each a check followed by the keys to press after it, so what one step's keys
// do is seen by the next step's check. quit() queues the last step and then runs them all. The
// checks capture by reference and run that late, so the locals they use must live until quit()
// returns. Notes files are put in place as bytes from NotesFileBytes, and what the window saved is
// read back with NotesIn.
constexpr const char* kFormFile = "/daten/Kunden.dat";
constexpr const char* kNotesFile = "/daten/Kunden.not";   // beside the form file, in its spelling
constexpr const char* kDosNotesFile = "/app/KUNDEN.NOT";  // where DOS kept them: beside the program

// Each test starts with a form file of three forms and no notes file. TearDown fails a test whose
// script stopped early, since checks that never ran would otherwise pass unnoticed.
class NotesTest : public FormTest {
protected:
    void SetUp() override { putNumberedForms(kFormFile, 3); }
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // The note window, when it is the modal view in front.
    TNoteWindow* noteWindow() { return dynamic_cast<TNoteWindow*>(app().deskTop->current); }
    // An empty note gives "", so a missing window needs a text of its own to fail a comparison
    // with "".
    std::string memoText() { return noteWindow() ? std::string(noteWindow()->Memo->text()) : "<no window>"; }
    bool questionShown() const { return shows("Die Notiz wurde geändert."); }
    // The error names the file in capitals, whatever its spelling on disk. The message about moved
    // notes contains the same bracketed name, so tests that must tell them apart look for other
    // words as well.
    bool errorShown() const { return shows("[KUNDEN.NOT]"); }
    // Has to be the last call of a test: the steps before it are only queued, and run() plays
    // them. The form's change mark is cleared before Alt+X is pressed.
    void quit() {
        step([&] { state().FormChanged = false; }, {kbAltX});
        run();
    }
};

TEST_F(NotesTest, ANoteOfItsOwnForEachFormCreatedByTheFirstSave) {
    step([&] { showForm(kFormFile, 3); }, {kbF9});
    step(
        [&] {
            ASSERT_NE(noteWindow(), nullptr);
            // 50 x 14, centred on the desktop (rows 1 to 23); the editor has the focus.
            EXPECT_EQ(find("Notiz").y, 5);
            // Of the 23 desktop rows 9 are left over, 9 / 2 = 4 of them above the window, so the
            // title is on row 1 + 4 = 5. The buttons on row 16 are two above the bottom row, 5 +
            // 13 = 18.
            EXPECT_EQ(find("Speichern").y, 5 + 11);
            EXPECT_EQ(find("Schließen").y, 5 + 11);
            EXPECT_EQ(noteWindow()->current, noteWindow()->Memo);
            EXPECT_EQ(memoText(), "");
            EXPECT_EQ(noteWindow()->Memo->bufSize, 512);
        },
        {kbEsc});
    step(
        [&] {
            // The Esc of the step before closed the window without a question, as nothing had been
            // typed. The keys pushed here come before this step's own Esc: the window opens again,
            // gets six characters and is then asked to close.
            EXPECT_EQ(noteWindow(), nullptr);
            EXPECT_FALSE(questionShown());
            EXPECT_FALSE(system.exists(kNotesFile)) << "closing an untouched note writes nothing";
            terminal.pushKey(kbF9);
            terminal.pushText("Lüfter");
        },
        {kbEsc});
    step([&] { EXPECT_TRUE(questionShown()); }, {kbAltJ});
    step(
        [&] {
            EXPECT_EQ(noteWindow(), nullptr) << "Yes saves, then closes";
            // The typed ü is stored as the single byte 0x81. The literal is split after it because
            // the f that follows is a hex digit and would be taken into the escape.
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)), (Notes{{"FORM_3",
                                                              "L\x81"
                                                              "fter"}}));
            EXPECT_FALSE(state().FormChanged) << "the note is no part of the form";
            // Another form's note is its own.
            DisposeFormWindows(state());
            showForm(kFormFile, 1);
        },
        {kbF9});
    step(
        [&] {
            EXPECT_EQ(memoText(), "");
            terminal.pushText("eins");
        },
        {kbAltS});
    step(
        [&] {
            ASSERT_NE(noteWindow(), nullptr) << "saving keeps the window";
            EXPECT_FALSE(noteWindow()->NoteChanged);
            // The second save adds FORM_1 and has to carry FORM_3 over from the file.
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)), (Notes{{"FORM_1", "eins"},
                                                             {"FORM_3",
                                                              "L\x81"
                                                              "fter"}}));
        },
        {kbEsc});
    step([&] { EXPECT_EQ(noteWindow(), nullptr) << "saved: no question"; });
    quit();
}

TEST_F(NotesTest, KeysThatCountAsChanges) {
    struct KeyCase {
        std::vector<std::uint16_t> keys;  // given to a freshly opened window
        bool marks;
    };
    // The mark follows the key pressed, not a comparison of texts. Among the characters, space and
    // 0xFE still count and 0xFF does not; of the editing keys listed, only Del and Backspace do.
    const KeyCase cases[] = {
        {{'a'}, true},         {{0x84 /* ä */}, true}, {{' '}, true},         {{0xFE}, true},
        {{kbDel}, true},       {{kbBack}, true},       {{0xFF}, false},       {{kbEnter}, false},
        {{kbTab}, false},      {{kbCtrlY}, false},     {{kbLeft}, false},     {{kbCtrlEnd}, false},
        {{kbShiftIns}, false}, {{kbCtrlIns}, false},   {{kbShiftDel}, false}, {{kbCtrlDel}, false},
        {{kbTab, 'a'}, true},  // whichever view has the focus
    };
    step([&] { showForm(kFormFile, 2); });
    for (const KeyCase& c : cases) {
        // F9 goes first, so each case starts in a window opened anew, with the mark not yet set.
        std::vector<std::uint16_t> keys{kbF9};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        step(
            [&] {
                // Also the check that the Esc of the case before closed its window. The file is
                // written before F9 is pressed, so the window loads "Text".
                ASSERT_EQ(noteWindow(), nullptr);
                // Some text, so that deleting has something to act on.
                system.putFile(kNotesFile, NotesFileBytes({{"FORM_2", "Text"}}));
            },
            keys);
        step(
            [&] {
                // The last key in hex names the failing case; 'a' alone and Tab with 'a' both
                // print 61.
                ASSERT_NE(noteWindow(), nullptr) << std::hex << c.keys.back();
                EXPECT_EQ(noteWindow()->NoteChanged, c.marks) << std::hex << c.keys.back();
                // Taken back by hand, or Esc would bring up the question in the cases that mark
                // and the next case would find no closed window.
                noteWindow()->NoteChanged = false;
            },
            {kbEsc});
    }
    // Inside the loop each case's closing is checked by the next one; this step does it for the
    // last.
    step([&] { EXPECT_EQ(noteWindow(), nullptr); });
    quit();
}

TEST_F(NotesTest, EnterAloneNeitherAsksNorSaves) {
    system.putFile(kNotesFile, NotesFileBytes({{"FORM_2", "zwei"}}));
    const std::string stored = fileBytes(kNotesFile);
    step([&] { showForm(kFormFile, 2); }, {kbF9});
    step([&] { EXPECT_EQ(memoText(), "zwei"); }, {kbEnter, kbEnter, kbEsc});
    // Enter sets no mark, so Esc closes at once and the file must still be the same byte for byte.
    step([&] {
        EXPECT_FALSE(questionShown());
        EXPECT_EQ(noteWindow(), nullptr);
        EXPECT_EQ(fileBytes(kNotesFile), stored);
    });
    quit();
}

TEST_F(NotesTest, ANoteHoldsAtMost512Characters) {
    step([&] { showForm(kFormFile, 1); }, {kbF9});
    step([&] { terminal.pushText(std::string(300, 'x') + "\r" + std::string(300, 'y')); }, {kbAltS});
    step(
        [&] {
            const std::string note = NotesIn(fileBytes(kNotesFile))["FORM_1"];
            // Enter is typed as "\r" but stored as "\r\n" and takes two characters of the room:
            // 300 + 2 + 210 = 512. The last 90 of the 300 y are refused.
            EXPECT_EQ(note, std::string(300, 'x') + "\r\n" + std::string(210, 'y'));
        },
        {kbEsc});
    quit();
}

TEST_F(NotesTest, FormFilesOfOneBaseNameInTwoDirectoriesHaveNotesOfTheirOwn) {
    // The stored spelling is kept, whatever case the form file's name has.
    system.putFile("/daten/KUNDEN.NOT", NotesFileBytes({{"FORM_2", "aus dem Lager"}}));
    putNumberedForms("/archiv/KUNDEN.DAT", 2);
    step([&] { showForm(kFormFile, 2); }, {kbF9});
    // A loaded note opens with the cursor at its start, so Ctrl+End is needed to add at the end.
    step([&] { EXPECT_EQ(memoText(), "aus dem Lager"); }, {kbCtrlEnd});
    step([&] { terminal.pushText(", geprüft"); }, {kbAltS, kbEsc});
    step(
        [&] {
            EXPECT_EQ(NotesIn(fileBytes("/daten/KUNDEN.NOT")), (Notes{{"FORM_2",
                                                                       "aus dem Lager, gepr\x81"
                                                                       "ft"}}));
            DisposeFormWindows(state());
            showForm("/archiv/KUNDEN.DAT", 2);
        },
        {kbF9});
    step([&] { EXPECT_EQ(memoText(), ""); }, {'a', kbAltS, kbEsc});
    step([&] {
        // No notes file existed in this directory, so the new one takes the form file's spelling
        // with ".not" added.
        EXPECT_EQ(NotesIn(fileBytes("/archiv/KUNDEN.not")), (Notes{{"FORM_2", "a"}}));
        // The first 13 characters are just "aus dem Lager", enough to show that the other
        // directory's save did not touch this note.
        EXPECT_EQ(NotesIn(fileBytes("/daten/KUNDEN.NOT")).at("FORM_2").substr(0, 13), "aus dem Lager");
        // Neither spelling may turn up beside the program, where notes used to be kept.
        EXPECT_FALSE(system.exists(kDosNotesFile));
        EXPECT_FALSE(system.exists("/app/Kunden.not"));
    });
    quit();
}

TEST_F(NotesTest, DosNotesBesideTheProgramMoveBesideTheFormFileOnceWhenItIsOpened) {
    const std::string dosNotes = NotesFileBytes({{"FORM_1", "eins"}, {"FORM_3", "drei"}});
    system.putFile(kDosNotesFile, dosNotes);
    openFile(kFormFile);
    step([&] {
        EXPECT_TRUE(shows("lagen bisher beim Programm")) << "the user is told";
        EXPECT_TRUE(shows("[KUNDEN.NOT]"));
        // When the message is up, the move is already complete: the new file is there and the old
        // one gone.
        EXPECT_EQ(fileBytes(kNotesFile), dosNotes) << "byte for byte";
        EXPECT_FALSE(system.exists(kDosNotesFile));
        terminal.pushKey(kbEnter);
    });
    // The load dialog follows as after every open; opened again, nothing is said.
    step([&] { EXPECT_TRUE(showsOnDesktop("Laden")); }, {kbEsc});
    openFile(kFormFile);
    // No message on the second open, so the load dialog is in front at once and takes Alt+L. The
    // first form is loaded, as its note "eins" shows below.
    step([&] { EXPECT_FALSE(shows("lagen bisher beim Programm")); }, {kbAltL});
    step([&] { ASSERT_TRUE(state().FormWindowShown()); }, {kbF9});
    step([&] { EXPECT_EQ(memoText(), "eins"); }, {kbEsc});
    step([&] { EXPECT_EQ(fileBytes(kNotesFile), dosNotes); });
    quit();
}

TEST_F(NotesTest, BesideTheProgramInTheDistributionDirectoryNothingMoves) {
    // Form file and notes beside the program: the old place is the new one.
    putNumberedForms("/app/QUILB.DAT", 2);
    const std::string notes = NotesFileBytes({{"FORM_2", "Beispiel"}});
    system.putFile("/app/QUILB.NOT", notes);
    openFile("/app/QUILB.DAT");
    // With no message in between, the load dialog is the first thing to appear after the open.
    step([&] {
        EXPECT_FALSE(shows("beim Programm"));
        EXPECT_TRUE(showsOnDesktop("Laden"));
        terminal.pushKey(kbEsc);
    });
    step([&] { showForm("/app/QUILB.DAT", 2); }, {kbF9});
    step([&] { EXPECT_EQ(memoText(), "Beispiel"); }, {kbCtrlEnd, '!', kbAltS, kbEsc});
    step([&] {
        EXPECT_FALSE(shows("beim Programm"));
        // The save goes into the file that was found, under its own spelling; no second
        // "QUILB.not" is wanted.
        EXPECT_EQ(NotesIn(fileBytes("/app/QUILB.NOT")), (Notes{{"FORM_2", "Beispiel!"}}));
    });
    quit();
}

TEST_F(NotesTest, DosNotesAreReadWhereTheyAreAndMovedBeforeANoteJoinsThem) {
    // Shown without the open command: the note window reads them beside the
    // program, and the save moves them first.
    const std::string dosNotes = NotesFileBytes({{"FORM_1", "eins"}, {"FORM_2", "zwei"}});
    system.putFile(kDosNotesFile, dosNotes);
    step([&] { showForm(kFormFile, 2); }, {kbF9});
    step([&] { EXPECT_EQ(memoText(), "zwei"); }, {kbCtrlEnd, '?', kbAltS});
    step(
        [&] {
            EXPECT_TRUE(shows("lagen bisher beim Programm"));
            // Still the old bytes, without the typed "?": the move is finished and reported before
            // the changed note is written. The step after the message finds "zwei?".
            EXPECT_EQ(fileBytes(kNotesFile), dosNotes);
            EXPECT_FALSE(system.exists(kDosNotesFile));
        },
        {kbEnter});
    step(
        [&] {
            EXPECT_FALSE(noteWindow()->NoteChanged);
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)), (Notes{{"FORM_1", "eins"}, {"FORM_2", "zwei?"}}));
        },
        {kbEsc});
    quit();
}

TEST_F(NotesTest, DosNotesThatCannotBeMovedStayWhereTheyAreAndNoNoteIsSaved) {
    const std::string dosNotes = NotesFileBytes({{"FORM_1", "eins"}});
    system.putFile(kDosNotesFile, dosNotes);
    step([&] { showForm(kFormFile, 1); }, {kbF9});
    step(
        [&] {
            EXPECT_EQ(memoText(), "eins");
            // The move creates a temporary file in the form file's directory, and that is where it
            // is made to fail. The rule holds for one failure, so the second Alt+S below gets
            // through without further preparation.
            system.addFailure({sys::Operation::CreateTemporary, "/daten", sys::ioTooManyOpenFiles, 1});
        },
        {'x', kbAltS});
    step(
        [&] {
            EXPECT_TRUE(shows("liegen noch beim Programm"));
            // Too many open files is DOS error 4, and the message passes the number on.
            EXPECT_TRUE(shows("Fehler: 4"));
            // A failed move must leave the old file whole and nothing at the new place, so that
            // the move can be tried again.
            EXPECT_EQ(fileBytes(kDosNotesFile), dosNotes);
            EXPECT_FALSE(system.exists(kNotesFile));
        },
        {kbEnter});
    step(
        [&] {
            ASSERT_NE(noteWindow(), nullptr) << "the text waits to be saved";
            EXPECT_TRUE(noteWindow()->NoteChanged);
        },
        {kbAltS});
    step([&] {
        EXPECT_TRUE(shows("lagen bisher beim Programm"));
        terminal.pushKey(kbEnter);
    });
    step(
        [&] {
            // The "x" was typed before the loaded "eins", so the first character is enough to
            // prove that the waiting text was saved.
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)).at("FORM_1").substr(0, 1), "x");
            EXPECT_FALSE(system.exists(kDosNotesFile));
        },
        {kbEsc});
    quit();
}

// Another instance (another machine on the share) saved this form's note
// after it was loaded: asked as a form's save conflict is, with the offer
// to load the note that is stored; never taken for a damaged file.
TEST_F(NotesTest, ANoteSavedElsewhereMeanwhileIsAConflictWithTheOfferToLoadIt) {
    system.putFile(kNotesFile, NotesFileBytes({{"FORM_1", "alt"}, {"FORM_2", "zwei"}}));
    step([&] { showForm(kFormFile, 1); }, {kbF9});
    step(
        [&] {
            EXPECT_EQ(memoText(), "alt");
            // Plays the other machine: the stored note changes after the window has loaded "alt"
            // and before Alt+S is pressed.
            system.putFile(kNotesFile, NotesFileBytes({{"FORM_1", "von dort"}, {"FORM_2", "zwei"}}));
        },
        {kbCtrlEnd, '!', kbAltS});
    step(
        [&] {
            EXPECT_TRUE(shows("Die Notiz zu Formular 1 wurde inzwischen"));
            EXPECT_TRUE(shows("Ihre Notiz wurde nicht"));
            EXPECT_TRUE(shows("Soll die gespeicherte Notiz geladen werden?"));
            EXPECT_FALSE(shows("beschädigt"));
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)).at("FORM_1"), "von dort") << "theirs is kept";
            // A conflict is no damage, so no backup may appear beside the notes file.
            EXPECT_FALSE(system.exists("/daten/Kunden.n01"));
        },
        {kbAltN});
    step(
        [&] {
            ASSERT_NE(noteWindow(), nullptr) << "No keeps the window with its text";
            EXPECT_EQ(memoText(), "alt!");
            EXPECT_TRUE(noteWindow()->NoteChanged);
        },
        {kbAltS});
    // Answering No did not make the stored note count as seen, so saving again meets the same
    // conflict. Yes then replaces the typed "alt!" with the stored text.
    step([&] { EXPECT_TRUE(shows("Die Notiz zu Formular 1 wurde inzwischen")); }, {kbAltJ});
    step(
        [&] {
            EXPECT_EQ(memoText(), "von dort");
            EXPECT_FALSE(noteWindow()->NoteChanged);
        },
        {'+', kbAltS});
    step(
        [&] {
            EXPECT_FALSE(shows("inzwischen")) << "loaded anew, the next save is no conflict";
            // The "+" stands in front because the reloaded note has the cursor at its start again.
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)), (Notes{{"FORM_1", "+von dort"}, {"FORM_2", "zwei"}}));
        },
        {kbEsc});
    quit();
}

TEST_F(NotesTest, ACorruptNotesFileGivesAnEmptyNoteAndIsKeptBesideWhenSaved) {
    // Starts like a resource file, but the index position that follows lies nowhere within these
    // few bytes, so no note can be looked up.
    system.putFile(kNotesFile, "FBPR\xFF\xFF\xFF\xFF kaputt");
    step([&] { showForm(kFormFile, 1); }, {kbF9});
    step(
        [&] {
            ASSERT_NE(noteWindow(), nullptr);
            EXPECT_EQ(memoText(), "");
            // The damage must not set the program's stream error flag; the window simply opens
            // empty and takes text.
            EXPECT_FALSE(state().StreamErrorFlag);
            terminal.pushText("neu");
        },
        {kbAltS});
    step(
        [&] {
            EXPECT_TRUE(shows("beschädigt")) << "the user is told";
            // Unlike the name in [KUNDEN.NOT], the backup's name is shown in its real spelling, so
            // the user can find the file.
            EXPECT_TRUE(shows("[Kunden.n01]")) << "named as it was written";
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)), (Notes{{"FORM_1", "neu"}}));
            EXPECT_EQ(fileBytes("/daten/Kunden.n01"), "FBPR\xFF\xFF\xFF\xFF kaputt");
        },
        {kbEnter});
    step([&] {}, {kbEsc});
    quit();
}

TEST_F(NotesTest, ADiskFullMidwayKeepsTheOldNotes) {
    const std::string line(40, 'x');
    std::string longNote;
    // 12 lines of 42 characters make 504, so the "neu" typed later still fits into the 512 a note
    // can hold.
    for (int i = 0; i < 12; ++i) longNote += line + "\r\n";
    system.putFile(kNotesFile, NotesFileBytes({{"FORM_1", longNote}, {"FORM_2", longNote}, {"FORM_3", longNote}}));
    const std::string stored = fileBytes(kNotesFile);
    // The new file is written in full while the old one still exists, so it needs room of its own;
    // 1000 bytes run out on the way.
    system.setFreeSpace("/daten", 1000, 1u << 30);  // the new file needs about 1600 bytes
    step([&] { showForm(kFormFile, 2); }, {kbF9});
    step([&] { terminal.pushText("neu"); }, {kbAltS});
    step(
        [&] {
            EXPECT_TRUE(errorShown());
            EXPECT_TRUE(shows("Fehler"));
        },
        {kbEnter});
    step(
        [&] {
            ASSERT_NE(noteWindow(), nullptr);
            EXPECT_TRUE(noteWindow()->NoteChanged) << "still to be saved";
            EXPECT_EQ(fileBytes(kNotesFile), stored);
            std::vector<sys::DirEntry> entries;
            EXPECT_EQ(system.listDirectory("/daten", entries), sys::ioOk);
            // The half-written file must be gone too, not just the old one intact.
            for (const sys::DirEntry& e : entries) EXPECT_FALSE(sys::isTemporaryName(e.name)) << e.name;
        },
        {kbEsc});
    step([&] { EXPECT_TRUE(questionShown()); }, {kbAltN});
    step([&] { EXPECT_EQ(noteWindow(), nullptr); });
    quit();
}

TEST_F(NotesTest, AReadOnlyNotesFileIsRefusedAndTheWindowStaysWithItsText) {
    system.putFile(kNotesFile, NotesFileBytes({{"FORM_1", "eins"}}), /*readOnly=*/true);
    const std::string stored = fileBytes(kNotesFile);
    step([&] { showForm(kFormFile, 1); }, {kbF9});
    // Typed at the start of the loaded note, which makes it "neu eins". Esc instead of Alt+S takes
    // the other way to a save, through the question.
    step([&] { terminal.pushText("neu "); }, {kbEsc});
    step([&] { EXPECT_TRUE(questionShown()); }, {kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(errorShown());
            EXPECT_TRUE(shows("wurde nicht gespeichert!"));  // the message's last line
        },
        {kbEnter});
    step(
        [&] {
            // Yes normally saves and closes; when the save fails, the closing has to be called off
            // as well.
            ASSERT_NE(noteWindow(), nullptr) << "the text is not lost with a failed save";
            EXPECT_EQ(memoText().substr(0, 4), "neu ");
            EXPECT_EQ(fileBytes(kNotesFile), stored);
        },
        {kbEsc});
    // The text still counts as unsaved, so Esc asks again, and only No lets the window go without
    // a save.
    step([&] { EXPECT_TRUE(questionShown()); }, {kbAltN});
    step([&] { EXPECT_EQ(noteWindow(), nullptr); });
    quit();
}

}  // namespace
}  // namespace form_test
