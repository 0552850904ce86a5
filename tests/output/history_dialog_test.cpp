// The history window in the running program (Formular > Verlau~f~...): the
// changes of the current form and every deletion listed newest first, a
// deleted form shown as it was and brought back with its note, and a
// restore refused once another machine changed the form since.
#include "tests/forms/form_fixture.h"

#include "platform/ui/views/desktop.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/deleteform.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/history/historyprune.h"
#include "quillbox/output/historydialog.h"
#include "quillbox/store/formfile.h"
#include "tests/store/notes_files.h"

namespace form_test {
namespace {

using namespace term;
using notes_test::Notes;

constexpr const char* kPath = "/app/DREI.DAT";
constexpr const char* kNotes = "/app/DREI.not";

class HistoryDialogTest : public FormTest {
protected:
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    void SetUp() override {
        putNumberedForms(kPath, 3);
        system.putFile(kNotes, notes_test::NotesFileBytes({{"FORM_1", "eins"}, {"FORM_2", "zwei"}}));
    }
    // Two steps: `look`, then "Verlau~f~..." from the Formular menu.
    void chooseHistory(std::function<void()> look = [] {}) {
        step(std::move(look), {kbAltF});
        step([this] { terminal.pushText("f"); });
    }
    THistoryDialog* dialog() { return dynamic_cast<THistoryDialog*>(app().deskTop->current); }
    void quit() {
        step([] {}, {kbAltX});
        run();
    }
};

TEST_F(HistoryDialogTest, ADeletedFormIsShownAndBroughtBackWithItsNote) {
    chooseHistory([&] {
        ASSERT_EQ(OpenFormFileAt(state(), kPath), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
        ASSERT_TRUE(DeleteFormAndNotes(system, state(), 2, nullptr).done());
    });
    step(
        [&] {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_TRUE(shows("Datei: [DREI.DAT]  alle Änderungen"));
            EXPECT_TRUE(shows("   1 15.03.95 10:30 FAKEPC/tester    gelöscht              2 Form 2"));
            EXPECT_EQ(dialog()->entries().size(), 1u);
        },
        {kbAltA});
    step(
        [&] {
            EXPECT_TRUE(shows("Gelöschtes Formular (Eintrag 1)"));
            EXPECT_TRUE(shows("Form 2"));
        },
        {kbEnter});
    step([&] { EXPECT_TRUE(shows("Verlauf")); }, {kbAltW});
    step([&] { EXPECT_TRUE(shows("Das gelöschte Formular wird mit")); }, {kbAltN});
    step([&] { EXPECT_EQ(FormRecordCount(state()), 2) << "Nein writes nothing"; }, {kbAltW});
    step([&] {}, {kbAltJ});
    step([&] { EXPECT_TRUE(shows("Formular 3 wurde wiederhergestellt.")); }, {kbEnter});
    step(
        [&] {
            EXPECT_EQ(NameOf(FormAt(fileBytes(kPath), 3)), "Form 2");
            EXPECT_EQ(notes_test::NotesIn(fileBytes(kNotes)), (Notes{{"FORM_1", "eins"}, {"FORM_3", "zwei"}}));
            ASSERT_EQ(dialog()->entries().size(), 2u);
            EXPECT_EQ(dialog()->entries().front().kind, hist::Kind::Restored);
            EXPECT_TRUE(dialog()->Restored);
        },
        {kbDown, kbAltW});
    step([&] {}, {kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(shows("Dieses Formular wurde schon"));
            EXPECT_EQ(FormRecordCount(state()), 3) << "brought back once";
        },
        {kbEnter, kbEsc});
    quit();
}

// Another program prunes the history while the window lists it: the
// oldest entry, still listed, is gone when it is to be restored, and the
// user is told so.
TEST_F(HistoryDialogTest, AnEntryPrunedMeanwhileIsSaidToBeGone) {
    chooseHistory([&] {
        ASSERT_EQ(OpenFormFileAt(state(), kPath), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
        ASSERT_TRUE(DeleteFormAndNotes(system, state(), 2, nullptr).done());
        ASSERT_TRUE(DeleteFormAndNotes(system, state(), 1, nullptr).done());
    });
    step(
        [&] {
            ASSERT_NE(dialog(), nullptr);
            ASSERT_EQ(dialog()->entries().size(), 2u);
            const std::string path = hist::HistoryFilePath(system, kPath);
            std::unique_ptr<sys::File> file;
            ASSERT_EQ(system.open(path, sys::OpenMode::Read, file), sys::ioOk);
            hist::HistoryScan scan;
            ASSERT_EQ(hist::ScanHistory(*file, scan), sys::ioOk);
            ASSERT_EQ(hist::RewriteHistory(system, path, file, scan, 1), sys::ioOk);
        },
        {kbDown, kbAltW});
    step([&] {}, {kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(shows("Dieser Eintrag steht nicht mehr im")) << "not a bare error";
            EXPECT_FALSE(shows("Fehler"));
            EXPECT_EQ(FormRecordCount(state()), 1) << "nothing written";
        },
        {kbEnter, kbEsc});
    quit();
}

TEST_F(HistoryDialogTest, AFormAnotherMachineChangedSinceIsNotRestored) {
    chooseHistory([&] {
        showForm(kPath, 2);
        state().WorkingForm.CustomerPart.City.set("Neustadt");
        ASSERT_EQ(WriteFormRecord(state(), 2, state().WorkingForm, &state().StoredForm), sys::ioOk);
        state().StoredForm = state().WorkingForm;
        // Form 3 on another machine, and then form 2 again there.
        const std::unique_ptr<sys::FakeSystem> other = system.otherMachine("PC2");
        FormState colleague;
        std::unique_ptr<sys::File> file;
        ASSERT_EQ(other->open(kPath, sys::OpenMode::ReadWrite, file), sys::ioOk);
        AdoptFormFile(colleague, kPath, std::move(file), other.get());
        FormRecord form = FormAt(fileBytes(kPath), 2);
        FormRecord changed = form;
        changed.CustomerPart.City.set("Altstadt");
        ASSERT_EQ(WriteFormRecord(colleague, 2, changed, &form), sys::ioOk);
        CloseFormFile(colleague);
    });
    step(
        [&] {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_TRUE(shows("Formular 2 und alle gelöschten"));
            EXPECT_TRUE(shows("   2 15.03.95 10:30 PC2/tester       geändert              2 Form 2"));
            EXPECT_TRUE(shows("   1 15.03.95 10:30 FAKEPC/tester    geändert              2 Form 2"));
        },
        {kbDown, kbAltW});
    std::string before;
    step(
        [&] {
            EXPECT_TRUE(shows("Formular 2 bekommt seinen Stand"));
            before = fileBytes(kPath);
        },
        {kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(shows("Das Formular wurde seitdem geändert"));
            EXPECT_EQ(fileBytes(kPath), before);
        },
        {kbEnter, kbEsc});
    quit();
}

// The machine and user names are the system's UTF-8; the window shows
// code page 437, so each character is shown as itself ('?' without a
// code there), not as the bytes of its UTF-8.
TEST(HistoryLine, ShowsMachineAndUserInTheScreensCharacters) {
    hist::EntryInfo entry;
    entry.id = 7;
    entry.number = 2;
    entry.machine = "B\xC3\xBCro";           // Büro
    entry.user = "j\xC3\xB6rg\xE2\x82\xAC";  // jörg€
    const std::string line = HistoryLineText(entry);
    EXPECT_NE(line.find("B\x81ro/j\x94rg? "), std::string::npos) << line;
}

}  // namespace
}  // namespace form_test
