// The delete command in the running program ("Lösch~e~n..." of the
// Formular menu): the checks before the dialog, choosing the form with its
// preview, the question, the file and the notes afterwards, and a failed
// rewrite that leaves the file as it was.
#include "tests/forms/form_fixture.h"

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/deleteform.h"
#include "quillbox/store/formfile.h"
#include "tests/store/notes_files.h"

namespace form_test {
namespace {

using namespace term;
using notes_test::Notes;

constexpr const char* kPath = "/app/DREI.DAT";
constexpr const char* kNotes = "/app/DREI.not";
constexpr const char* kQuestion = "Das Formular kann über den Verlauf";

class DeleteDialogTest : public FormTest {
protected:
    // A program that ends early would leave steps unplayed and their checks unmade; this turns
    // that into a failure.
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // In a step: opens `path` as the open-file command leaves it.
    void open(const std::string& path) {
        ASSERT_EQ(OpenFormFileAt(state(), path), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
    }
    // Two steps: `look`, then "Lösch~e~n..." from the Formular menu.
    void chooseDelete(std::function<void()> look = [] {}) {
        step(std::move(look), {kbAltF});
        step([this] { terminal.pushText("e"); });
    }
    bool dialogShown() const { return showsOnDesktop("Formular löschen"); }
    TDeleteDialog* dialog() { return dynamic_cast<TDeleteDialog*>(app().deskTop->current); }
    std::vector<FormRecord> numbered(int count) {
        std::vector<FormRecord> forms;
        for (int i = 1; i <= count; ++i) forms.push_back(FormNamed("Form " + std::to_string(i)));
        return forms;
    }
    void quit() {
        step([] {}, {kbAltX});
        run();
    }
};

TEST_F(DeleteDialogTest, DeletingForm2Of3KeepsTheOthersAndMovesTheirNotes) {
    putNumberedForms(kPath, 3);
    system.putFile(kNotes, notes_test::NotesFileBytes({{"FORM_1", "eins"}, {"FORM_2", "zwei"}, {"FORM_3", "drei"}}));
    chooseDelete([&] { open(kPath); });
    step(
        [&] {
            ASSERT_TRUE(dialogShown());
            EXPECT_TRUE(shows("Datei: [DREI.DAT]"));
            EXPECT_TRUE(shows("Formulare: 3"));
            EXPECT_TRUE(shows("Formularnummer:"));
            EXPECT_TRUE(shows("Form 1"));
            EXPECT_TRUE(shows("Löschen"));
        },
        {kbUp});
    step(
        [&] {
            EXPECT_TRUE(shows("Form 2"));
            EXPECT_FALSE(shows("Form 1"));
        },
        {kbEnter});
    step([&] { EXPECT_TRUE(shows(kQuestion)); }, {kbAltN});
    step(
        [&] {
            EXPECT_TRUE(dialogShown()) << "Nein keeps the dialog";
            EXPECT_EQ(FormRecordCount(state()), 3);
        },
        {kbEnter});
    step([&] { EXPECT_TRUE(shows(kQuestion)); }, {kbAltJ});
    step([&] {
        EXPECT_FALSE(dialogShown());
        const std::vector<FormRecord> forms = numbered(3);
        EXPECT_EQ(fileBytes(kPath), FormFileBytes({forms[0], forms[2]}));
        EXPECT_FALSE(system.exists("/app/$dummy$.$$$"));
        EXPECT_TRUE(state().FormFileOpen);
        EXPECT_EQ(state().FormPosition, 0);
        EXPECT_FALSE(state().FormWindowShown());
        EXPECT_EQ(notes_test::NotesIn(fileBytes(kNotes)), (Notes{{"FORM_1", "eins"}, {"FORM_2", "drei"}}));
    });
    quit();
}

TEST_F(DeleteDialogTest, TheOnlyFormLeavesAnEmptyFileThatStaysOpen) {
    putNumberedForms(kPath, 1);
    chooseDelete([&] { open(kPath); });
    step([&] { ASSERT_TRUE(dialogShown()); }, {kbEnter});
    step([&] {}, {kbAltJ});
    step([&] {
        EXPECT_EQ(fileBytes(kPath), "");
        EXPECT_TRUE(state().FormFileOpen);
        EXPECT_FALSE(system.exists(kNotes)) << "no notes file is created";
    });
    chooseDelete();
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(shows("Die Datei ist leer, es kann kein"));
            EXPECT_TRUE(shows("Formular gelöscht werden!"));
        },
        {kbEnter});
    quit();
}

TEST_F(DeleteDialogTest, FreeSpaceMustExceedTheFileSize) {
    putNumberedForms(kPath, 3);
    struct Case {
        std::uint64_t free;
        bool dialog;
    } cases[] = {{3 * kFormRecordSize, false}, {3 * kFormRecordSize + 1, true}};
    step([&] { open(kPath); });
    for (const Case& c : cases) {
        chooseDelete([&, c] {
            system.setFreeSpace("/", c.free, 1u << 30);
            system.clearBeeps();
        });
        step(
            [&, c] {
                SCOPED_TRACE(c.free);
                EXPECT_EQ(dialogShown(), c.dialog);
                EXPECT_EQ(shows("LW: 6501 Byte; Datei: 6501 Byte"), !c.dialog);
                EXPECT_EQ(shows("Laufwerk / reicht nicht aus."), !c.dialog);
                EXPECT_EQ(system.beeps().size(), c.dialog ? 0u : 1u);
            },
            {kbEsc});
    }
    step([&] { EXPECT_EQ(FormRecordCount(state()), 3); });
    quit();
}

TEST_F(DeleteDialogTest, ATemporaryFileThatCannotBeMadeBlocksTheDeletion) {
    putNumberedForms(kPath, 2);
    system.addFailure({sys::Operation::CreateTemporary, "/app", sys::ioAccessDenied});
    chooseDelete([&] { open(kPath); });
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(shows("Fehler"));
            EXPECT_TRUE(shows("[$DUMMY$.$$$]"));
            EXPECT_EQ(system.beeps().size(), 1u);
        },
        {kbEnter});
    step([&] { EXPECT_EQ(FormRecordCount(state()), 2); });
    quit();
}

TEST_F(DeleteDialogTest, AFailedRewriteIsReportedAndKeepsTheFile) {
    putNumberedForms(kPath, 3);
    system.putFile(kNotes, notes_test::NotesFileBytes({{"FORM_3", "drei"}}));
    const std::string before = fileBytes(kPath);
    chooseDelete([&] { open(kPath); });
    // The disk stays full (the lock file's text does not fit either).
    step([&] { system.addFailure({sys::Operation::Write, "/app", sys::ioDiskFull, -1}); }, {kbEnter});
    step([&] {}, {kbAltJ});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(shows("Fehler: 101"));
            system.clearFailures();
        },
        {kbEnter});
    step([&] {
        EXPECT_EQ(fileBytes(kPath), before);
        EXPECT_TRUE(state().FormFileOpen);
        EXPECT_EQ(FormRecordCount(state()), 3);
        EXPECT_EQ(notes_test::NotesIn(fileBytes(kNotes)), (Notes{{"FORM_3", "drei"}})) << "notes stay with their forms";
    });
    quit();
}

// A share may report a rename failed that it made all the same (its answer
// was lost). The new file stands under the name then: the deletion is done,
// and the user is told so rather than that it failed.
TEST_F(DeleteDialogTest, ARenameReportedFailedThatWasMadeIsADeletionDone) {
    putNumberedForms(kPath, 3);
    system.putFile(kNotes, notes_test::NotesFileBytes({{"FORM_1", "eins"}, {"FORM_3", "drei"}}));
    chooseDelete([&] { open(kPath); });
    step(
        [&] {
            // The share renames the new form file into place itself (the
            // program's own rename then finds nothing to rename). The first
            // rename in the folder stages the notes; the new form file, of
            // two forms, is written by then.
            system.interjectBefore(sys::Operation::Rename, "/app/", [&] {
                std::vector<sys::DirEntry> entries;
                ASSERT_EQ(system.listDirectory("/app/", entries), sys::ioOk);
                for (const sys::DirEntry& entry : entries) {
                    const std::string path = "/app/" + entry.name;
                    if (entry.name != "DREI.DAT" && fileBytes(path).size() == 2 * kFormRecordSize)
                        system.interjectBefore(sys::Operation::Rename, path,
                                               [&, path] { ASSERT_EQ(system.rename(path, kPath), sys::ioOk); });
                }
            });
        },
        {kbUp, kbEnter});
    step([&] {}, {kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(shows("meldete beim")) << "a warning, not a failure";
            EXPECT_TRUE(shows("wurde gelöscht"));
        },
        {kbEnter});
    step([&] {
        EXPECT_FALSE(dialogShown());
        const std::vector<FormRecord> forms = numbered(3);
        EXPECT_EQ(fileBytes(kPath), FormFileBytes({forms[0], forms[2]}));
        EXPECT_EQ(FormRecordCount(state()), 2);
        EXPECT_EQ(notes_test::NotesIn(fileBytes(kNotes)), (Notes{{"FORM_1", "eins"}, {"FORM_2", "drei"}}))
            << "the notes moved with their forms";
    });
    quit();
}

// Between two steps of the rewrite the deletion looks at the keyboard:
// after a moment it shows how far it is, and Esc ends it with the form
// file and its notes as they were and nothing left beside them.
TEST_F(DeleteDialogTest, EscWhileTheFileIsRewrittenChangesNothing) {
    putNumberedForms(kPath, 4);
    system.putFile(kNotes, notes_test::NotesFileBytes({{"FORM_2", "zwei"}, {"FORM_4", "vier"}}));
    const std::string before = fileBytes(kPath), notesBefore = fileBytes(kNotes);
    const auto names = [&] {
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory("/app", entries), sys::ioOk);
        std::vector<std::string> found;
        for (const sys::DirEntry& e : entries) found.push_back(e.name);
        return found;
    };
    const std::vector<std::string> namesBefore = names();
    chooseDelete([&] { open(kPath); });
    step([&] { dialog()->BytesPerStep = kFormRecordSize; }, {kbEnter});  // form 1: three forms to copy
    step([&] { EXPECT_TRUE(shows(kQuestion)); }, {kbAltJ});
    step([&] {  // one form copied
        EXPECT_TRUE(shows("ich lösche..."));
        EXPECT_FALSE(shows("Abbruch mit [ESC]"));
        system.advanceMilliseconds(1000);
    });
    step(
        [&] {  // two
            EXPECT_TRUE(shows("Abbruch mit [ESC]"));
            EXPECT_TRUE(shows("66%"));
        },
        {kbEsc});
    step([&] {
        EXPECT_FALSE(dialogShown());
        EXPECT_FALSE(shows("Fehler"));
        EXPECT_EQ(fileBytes(kPath), before);
        EXPECT_EQ(fileBytes(kNotes), notesBefore);
        EXPECT_EQ(names(), namesBefore);
        EXPECT_TRUE(state().FormFileOpen);
        EXPECT_EQ(FormRecordCount(state()), 4);
    });
    quit();
}

TEST_F(DeleteDialogTest, ANumberBeyondTheFileBecomesTheLastForm) {
    putNumberedForms("/app/FUENF.DAT", 5);
    chooseDelete([&] { open("/app/FUENF.DAT"); });
    step([&] {
        // The number input refuses a typed 9 itself; a text put into it
        // from outside is turned into the last form by the dialog.
        terminal.pushText("9");
    });
    step(
        [&] {
            TDeleteDialog* shown = dialog();
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shows("Form 1"));
            shown->Data.Number.set("9");
            shown->setData(&shown->Data);
        },
        {kbRight});
    step(
        [&] {
            EXPECT_EQ(dialog()->Data.Number.get(), "5");
            EXPECT_EQ(dialog()->shownForm(), 5);
            EXPECT_TRUE(shows("Form 5"));
        },
        {kbEsc});
    quit();
}

TEST_F(DeleteDialogTest, NotOfferedWhileAFormIsShown) {
    putNumberedForms(kPath, 2);
    step([&] { showForm(kPath, 1); });
    chooseDelete();
    step([&] { EXPECT_FALSE(dialogShown()); }, {kbEsc});
    // The flag is cleared before Alt+X, so that quitting does not depend on it.
    step([&] { state().FormChanged = false; });
    quit();
}

}  // namespace
}  // namespace form_test
