// The note window in the running program (F9 on the form window): loading
// the note of the working form, the keys that count as changes, the
// question on closing, saving into the notes file beside the program, and
// the message when the notes file cannot be written.
#include "tests/forms/form_fixture.h"

#include <memory>
#include <vector>

#include "platform/system/path.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/program.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/editing/notewindow.h"
#include "tests/editing/notes_files.h"

namespace form_test {
namespace {

using namespace term;
using notes_test::Notes;
using notes_test::NotesFileBytes;
using notes_test::NotesIn;

constexpr const char* kFormFile = "/daten/Kunden.dat";
constexpr const char* kNotesFile = "/app/Kunden.not";  // beside the program, in the form file's spelling

class NotesTest : public FormTest {
protected:
    void SetUp() override { putNumberedForms(kFormFile, 3); }
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // The note window, when it is the modal view in front.
    TNoteWindow* noteWindow() { return dynamic_cast<TNoteWindow*>(app().deskTop->current); }
    std::string memoText() { return noteWindow() ? std::string(noteWindow()->Memo->text()) : "<no window>"; }
    bool questionShown() const { return shows("Die Notiz wurde geändert."); }
    bool errorShown() const { return shows("[KUNDEN.NOT]"); }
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
            EXPECT_EQ(find("Speichern").y, 5 + 11);
            EXPECT_EQ(find("Schließen").y, 5 + 11);
            EXPECT_EQ(noteWindow()->current, noteWindow()->Memo);
            EXPECT_EQ(memoText(), "");
            EXPECT_EQ(noteWindow()->Memo->bufSize, 512);
        },
        {kbEsc});
    step(
        [&] {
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
    const KeyCase cases[] = {
        {{'a'}, true},         {{0x84 /* ä */}, true}, {{' '}, true},         {{0xFE}, true},
        {{kbDel}, true},       {{kbBack}, true},       {{0xFF}, false},       {{kbEnter}, false},
        {{kbTab}, false},      {{kbCtrlY}, false},     {{kbLeft}, false},     {{kbCtrlEnd}, false},
        {{kbShiftIns}, false}, {{kbCtrlIns}, false},   {{kbShiftDel}, false}, {{kbCtrlDel}, false},
        {{kbTab, 'a'}, true},  // whichever view has the focus
    };
    step([&] { showForm(kFormFile, 2); });
    for (const KeyCase& c : cases) {
        std::vector<std::uint16_t> keys{kbF9};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        step(
            [&] {
                ASSERT_EQ(noteWindow(), nullptr);
                // Some text, so that deleting has something to act on.
                system.putFile(kNotesFile, NotesFileBytes({{"FORM_2", "Text"}}));
            },
            keys);
        step(
            [&] {
                ASSERT_NE(noteWindow(), nullptr) << std::hex << c.keys.back();
                EXPECT_EQ(noteWindow()->NoteChanged, c.marks) << std::hex << c.keys.back();
                noteWindow()->NoteChanged = false;
            },
            {kbEsc});
    }
    step([&] { EXPECT_EQ(noteWindow(), nullptr); });
    quit();
}

TEST_F(NotesTest, EnterAloneNeitherAsksNorSaves) {
    system.putFile(kNotesFile, NotesFileBytes({{"FORM_2", "zwei"}}));
    const std::string stored = fileBytes(kNotesFile);
    step([&] { showForm(kFormFile, 2); }, {kbF9});
    step([&] { EXPECT_EQ(memoText(), "zwei"); }, {kbEnter, kbEnter, kbEsc});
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
            EXPECT_EQ(note, std::string(300, 'x') + "\r\n" + std::string(210, 'y'));
        },
        {kbEsc});
    quit();
}

TEST_F(NotesTest, FormFilesOfOneBaseNameShareTheNotesFile) {
    // The stored spelling is kept, whatever case the form file's name has.
    system.putFile("/app/KUNDEN.NOT", NotesFileBytes({{"FORM_2", "aus dem Lager"}}));
    putNumberedForms("/archiv/KUNDEN.DAT", 2);
    step([&] { showForm(kFormFile, 2); }, {kbF9});
    step([&] { EXPECT_EQ(memoText(), "aus dem Lager"); }, {kbCtrlEnd});
    step([&] { terminal.pushText(", geprüft"); }, {kbAltS, kbEsc});
    step(
        [&] {
            DisposeFormWindows(state());
            showForm("/archiv/KUNDEN.DAT", 2);
        },
        {kbF9});
    step(
        [&] {
            EXPECT_EQ(memoText(),
                      "aus dem Lager, gepr\x81"
                      "ft");
            EXPECT_FALSE(system.exists(kNotesFile));
        },
        {kbEsc});
    quit();
}

TEST_F(NotesTest, ACorruptNotesFileGivesAnEmptyNoteAndIsKeptBesideWhenSaved) {
    system.putFile(kNotesFile, "FBPR\xFF\xFF\xFF\xFF kaputt");
    step([&] { showForm(kFormFile, 1); }, {kbF9});
    step(
        [&] {
            ASSERT_NE(noteWindow(), nullptr);
            EXPECT_EQ(memoText(), "");
            EXPECT_FALSE(state().StreamErrorFlag);
            terminal.pushText("neu");
        },
        {kbAltS});
    step(
        [&] {
            EXPECT_TRUE(shows("beschädigt")) << "the user is told";
            EXPECT_TRUE(shows("[Kunden.n01]")) << "named as it was written";
            EXPECT_EQ(NotesIn(fileBytes(kNotesFile)), (Notes{{"FORM_1", "neu"}}));
            EXPECT_EQ(fileBytes("/app/Kunden.n01"), "FBPR\xFF\xFF\xFF\xFF kaputt");
        },
        {kbEnter});
    step([&] {}, {kbEsc});
    quit();
}

TEST_F(NotesTest, ADiskFullMidwayKeepsTheOldNotes) {
    const std::string line(40, 'x');
    std::string longNote;
    for (int i = 0; i < 12; ++i) longNote += line + "\r\n";
    system.putFile(kNotesFile, NotesFileBytes({{"FORM_1", longNote}, {"FORM_2", longNote}, {"FORM_3", longNote}}));
    const std::string stored = fileBytes(kNotesFile);
    system.setFreeSpace("/app", 1000, 1u << 30);  // the new file needs about 1600 bytes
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
            system.listDirectory("/app", entries);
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
            ASSERT_NE(noteWindow(), nullptr) << "the text is not lost with a failed save";
            EXPECT_EQ(memoText().substr(0, 4), "neu ");
            EXPECT_EQ(fileBytes(kNotesFile), stored);
        },
        {kbEsc});
    step([&] { EXPECT_TRUE(questionShown()); }, {kbAltN});
    step([&] { EXPECT_EQ(noteWindow(), nullptr); });
    quit();
}

}  // namespace
}  // namespace form_test
