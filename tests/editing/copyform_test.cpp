// The copy command in the running program ("~K~opieren..." of the Formular
// menu): the dialog and its proposal, the appended copy, loading it, and
// the cases that copy nothing.
#include "tests/forms/form_fixture.h"

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/store/formfile.h"

namespace form_test {
namespace {

using namespace term;

// Drives the running program with a script of steps. A step first runs its checks on the screen as
// it stands and then sends its keys, so the effect of a key is checked in the step after it. The
// tests only queue steps; quit() adds the last one and runs them all, and therefore has to be the
// last call of a test. Results are checked on the screen, in the program's state and in the bytes
// of the file.
constexpr const char* kPath = "/app/VIER.DAT";
constexpr const char* kLoadIt = "Soll das Formular geladen werden?";

class CopyFormTest : public FormTest {
protected:
    // Four numbered forms, so the text "Form 2" on the screen tells which one the dialog shows.
    void SetUp() override { putNumberedForms(kPath, 4); }
    // If the program ends early, the checks in the steps left over have not run, and the test
    // would pass without them.
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // Opens the file without the program's own dialog, so the command state for an open file has
    // to be applied by hand. No form is loaded.
    void open() {
        ASSERT_EQ(OpenFormFileAt(state(), kPath), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
    }
    // Two steps: `look`, then "~K~opieren..." from the Formular menu.
    void chooseCopy(std::function<void()> look = [] {}) {
        // The letter goes into a second step because the menu must be open before it can take it.
        step(std::move(look), {kbAltF});
        step([this] { terminal.pushText("k"); });
    }
    bool dialogShown() const { return showsOnDesktop("Formular kopieren"); }
    // The bytes of one form as stored in the file, counted from 1, so comparing two of them covers
    // the whole record and not just what the screen shows.
    std::string form(int number) const { return FormFileBytes({FormAt(fileBytes(kPath), number)}); }
    void quit() {
        // With the change flag cleared, Alt+X has nothing to ask about saving and the program
        // ends.
        step([&] { state().FormChanged = false; }, {kbAltX});
        run();
    }
};

TEST_F(CopyFormTest, AppendsTheChosenFormAndStaysOpenOnNein) {
    chooseCopy([&] { open(); });
    // No form is loaded, so the dialog proposes form 1.
    step(
        [&] {
            ASSERT_TRUE(dialogShown());
            EXPECT_TRUE(shows("Datei: [VIER.DAT]"));
            EXPECT_TRUE(shows("Formulare: 4"));
            EXPECT_TRUE(shows("Formularnummer:"));
            EXPECT_TRUE(shows("Form 1"));
        },
        {kbUp});
    step([&] { EXPECT_TRUE(shows("Form 2")); }, {kbEnter});
    // The copy is already in the file while the question is open; the answer decides only whether
    // it is loaded.
    step(
        [&] {
            EXPECT_TRUE(shows("Das Formular wurde an das Ende der"));
            EXPECT_TRUE(shows(kLoadIt));
            EXPECT_TRUE(shows("Bestätigung"));
            ASSERT_EQ(FormRecordCount(state()), 5);
            EXPECT_EQ(form(5), form(2));
        },
        {kbAltN});
    step(
        [&] {
            // The file holds five forms by now, but the dialog goes on showing the count it was
            // built with.
            EXPECT_TRUE(dialogShown()) << "Nein keeps the dialog";
            EXPECT_TRUE(shows("Formulare: 4")) << "the count is not refreshed";
        },
        {kbEnter});
    // Enter copied form 2 again, since the dialog had kept the number chosen.
    step([&] { EXPECT_EQ(FormRecordCount(state()), 6) << "a second copy"; }, {kbAltN});
    step([&] {}, {kbEsc});
    step([&] {
        EXPECT_FALSE(dialogShown());
        EXPECT_FALSE(state().FormWindowShown());
        EXPECT_EQ(form(6), form(2));
    });
    quit();
}

TEST_F(CopyFormTest, JaLoadsTheCopyAsTheLastForm) {
    chooseCopy([&] { open(); });
    step([&] {}, {kbUp});
    step([&] {}, {kbEnter});
    step([&] {}, {kbAltJ});
    // The copy becomes the working form at position 4 + 1 = 5. It counts as stored and unchanged,
    // because its bytes are already in the file.
    step([&] {
        EXPECT_FALSE(dialogShown());
        ASSERT_TRUE(state().CustomerWindowShown && state().ComponentWindowShown);
        EXPECT_EQ(state().FormPosition, 5);
        EXPECT_TRUE(state().FormStored);
        EXPECT_FALSE(state().FormChanged);
        EXPECT_EQ(FormFileBytes({state().WorkingForm}), form(2));
        EXPECT_TRUE(shows("aktuelle Formularnummer: 5"));
        EXPECT_TRUE(shows("Form 2"));
    });
    quit();
}

TEST_F(CopyFormTest, ProposesTheFormShown) {
    // Form 3 is loaded before the menu is used, and the dialog has to propose it in place of form
    // 1.
    step([&] { showForm(kPath, 3); });
    chooseCopy();
    step(
        [&] {
            ASSERT_TRUE(dialogShown());
            EXPECT_TRUE(shows("Form 3"));
        },
        {kbEnter});
    step([&] {}, {kbAltN});
    step([&] {}, {kbEsc});
    step([&] {
        EXPECT_EQ(state().FormPosition, 3) << "the working form keeps its place";
        EXPECT_EQ(form(5), form(3));
    });
    quit();
}

TEST_F(CopyFormTest, ANewFormStartsWithNothingToCopy) {
    // F5 begins a new form, whose place is one past the end: position 5 in a file of four.
    step([&] { open(); }, {kbF5});
    chooseCopy();
    step(
        [&] {
            ASSERT_TRUE(dialogShown());
            EXPECT_FALSE(shows("Form ")) << "the proposed form does not exist yet";
            system.clearBeeps();
        },
        {kbEnter});
    // Enter on a form that does not exist only beeps. The beeps were cleared just before the key,
    // so exactly one belongs to it.
    step(
        [&] {
            EXPECT_FALSE(shows(kLoadIt));
            EXPECT_EQ(system.beeps().size(), 1u);
            EXPECT_EQ(FormRecordCount(state()), 4);
        },
        {kbPgDn});
    // PgDn has moved from the missing form to one that exists, and Enter copies that.
    step([&] { EXPECT_TRUE(shows("Form 1")); }, {kbEnter});
    step([&] {}, {kbAltN});
    step([&] {}, {kbEsc});
    // The copy has taken position 5, so the unsaved new form has to move on to 6.
    step([&] {
        EXPECT_EQ(FormRecordCount(state()), 5);
        EXPECT_FALSE(state().FormStored);
        EXPECT_EQ(state().FormPosition, 6) << "the new form stays one past the end";
    });
    quit();
}

TEST_F(CopyFormTest, AFailedWriteIsReportedAndNotAnnounced) {
    const std::string before = fileBytes(kPath);
    chooseCopy([&] { open(); });
    // The failure is set up only now, with the dialog already built, so that it meets the write of
    // the copy.
    step([&] { system.addFailure({sys::Operation::Write, kPath, sys::ioDiskFull}); }, {kbEnter});
    step(
        [&] {
            EXPECT_TRUE(shows("Fehler: 101"));
            EXPECT_FALSE(shows(kLoadIt));
        },
        {kbEnter});
    // After the message the dialog is still there for another try, and the file is byte for byte
    // what it was.
    step(
        [&] {
            EXPECT_TRUE(dialogShown());
            EXPECT_EQ(fileBytes(kPath), before);
        },
        {kbEsc});
    quit();
}

TEST_F(CopyFormTest, ADeviceErrorWhileBuildingTheDialogKeepsItAway) {
    // Here the failure is set up before the menu opens, so it meets the reading done for the
    // dialog.
    chooseCopy([&] {
        open();
        system.addFailure({sys::Operation::Read, kPath, sys::ioDriveNotReady});
    });
    step(
        [&] {
            EXPECT_TRUE(shows("Diskette in Laufwerk / ist nicht"));
            EXPECT_FALSE(dialogShown());
        },
        {kbEnter});
    step([&] {
        // The flag is still set after the message has been closed.
        EXPECT_TRUE(state().CriticalErrorFlag);
        EXPECT_FALSE(dialogShown());
    });
    quit();
}

TEST_F(CopyFormTest, NothingToCopyOrTheQuestionCancelled) {
    // A file of no bytes opens without an error but has no form to copy.
    system.putFile("/app/LEER.DAT", "");
    step([&] {
        ASSERT_EQ(OpenFormFileAt(state(), "/app/LEER.DAT"), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
    });
    chooseCopy();
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(shows("Die Datei ist leer, es kann keine"));
        },
        {kbEnter});
    // The empty file is closed before the second half of the test shows a form from the other one.
    step([&] {
        CloseFormFile(state());
        showForm(kPath, 2);
        state().FormChanged = true;
    });
    chooseCopy();
    // A changed working form brings up the question about it first; Esc there gives up the copy
    // command, so the dialog does not follow.
    step([&] { EXPECT_TRUE(shows("Formular 2 wurde geändert!")); }, {kbEsc});
    step([&] { EXPECT_FALSE(dialogShown()); });
    quit();
}

}  // namespace
}  // namespace form_test
