// Closing the form window (both parts at once, after the changed-form
// question), F6 between the parts, the command state that follows the
// window, and the date check that holds every command in the second part.
#include "tests/editing/formwindow_fixture.h"

#include "platform/ui/views/inputline.h"
#include "platform/ui/views/validator.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/formwindow.h"

namespace form_test {
namespace {

using namespace term;

bool enabled(const TProgram& program, std::uint16_t command) { return program.commandEnabled(command); }

TEST_F(FormWindowTest, TheCommandStateFollowsTheWindow) {
    // A step runs its function first and then sends its keys, so what a key does is checked in the
    // step after it. The steps are only queued here and take place in run().
    step([&] { newFormIn("/app/KUNDEN.DAT"); });
    step(
        [&] {
            for (std::uint16_t c : {cmSaveForm, cmPrevForm, cmNextForm, cmSaveList, cmIrqList, cmDefaultList, cmNotes})
                EXPECT_TRUE(enabled(app(), c)) << c;
            // The two sets of commands are opposites: while a form is shown it can be saved, left
            // or given a list, but creating a file and deleting a form have to wait until the
            // window is closed.
            EXPECT_FALSE(enabled(app(), cmNewFile));
            EXPECT_FALSE(enabled(app(), cmDeleteForm));
            EXPECT_TRUE(state().CustomerWindowShown && state().ComponentWindowShown);
        },
        {kbAltF4});
    step(
        [&] {
            EXPECT_FALSE(state().CustomerWindowShown || state().ComponentWindowShown);
            EXPECT_EQ(FindCustomerWindow(state()), nullptr);
            EXPECT_EQ(FindComponentWindow(state()), nullptr);
            for (std::uint16_t c : {cmSaveForm, cmPrevForm, cmNextForm, cmSaveList, cmIrqList, cmDefaultList, cmNotes})
                EXPECT_FALSE(enabled(app(), c)) << c;
            // A braced list in a range-for needs one element type, which the casts give to these
            // constants.
            for (std::uint16_t c : {std::uint16_t{cmQuit}, std::uint16_t{cmOpenFile}, std::uint16_t{cmNewFile},
                                    std::uint16_t{cmDeleteForm}})
                EXPECT_TRUE(enabled(app(), c)) << c;
        },
        {kbAltX});
    run();
}

TEST_F(FormWindowTest, ClosingWithoutEditsNeverAsks) {
    // These keys only move the cursor or the focus, so FormChanged stays false and Alt+F4 closes
    // without a question.
    step([&] { newFormIn("/app/KUNDEN.DAT"); }, {kbDown, kbRight, kbTab, kbEnd, kbAltF4});
    step([&] {
        EXPECT_FALSE(shows("wurde geändert!"));
        EXPECT_FALSE(state().FormWindowShown());
    });
    // From the second part, both parts close as well.
    step([&] { newFormIn("/app/KUNDEN.DAT"); }, {kbF6});
    step([&] { EXPECT_FALSE(customerInFront()); }, {kbAltF4});
    step(
        [&] {
            EXPECT_FALSE(state().FormWindowShown());
            EXPECT_EQ(FindCustomerWindow(state()), nullptr);
        },
        {kbAltX});
    run();
}

TEST_F(FormWindowTest, ClosingAChangedFormAsksFirst) {
    putNumberedForms("/app/KUNDEN.DAT", 2);
    const std::string original = fileBytes("/app/KUNDEN.DAT");
    // End puts the cursor behind the text, where Del has nothing to remove. The key still counts
    // as an edit, so the question comes although no character differs.
    step([&] { showForm("/app/KUNDEN.DAT", 2); }, {kbEnd, kbDel, kbAltF4});
    step([&] { EXPECT_TRUE(shows("Formular 2 wurde geändert!")); }, {kbAltA});
    // Alt+A cancels the close: both parts stay and FormChanged remains set, which is why the next
    // Alt+F4 asks again.
    step(
        [&] {
            EXPECT_TRUE(state().CustomerWindowShown && state().ComponentWindowShown);
            EXPECT_TRUE(state().FormChanged);
        },
        {kbAltF4});
    step([] {}, {kbAltN});  // drop the change
    step(
        [&] {
            EXPECT_FALSE(state().FormWindowShown());
            EXPECT_FALSE(state().FormChanged);
            EXPECT_EQ(fileBytes("/app/KUNDEN.DAT"), original);
            showForm("/app/KUNDEN.DAT", 2);
            terminal.pushText("Zwei");
        },
        {kbAltF4});
    step([] {}, {kbAltJ});  // save it
    step(
        [&] {
            EXPECT_FALSE(state().FormWindowShown());
            EXPECT_FALSE(state().FormChanged);
            EXPECT_EQ(NameOf(FormAt(fileBytes("/app/KUNDEN.DAT"), 2)), "Zwei");
        },
        {kbAltX});
    run();
}

TEST_F(FormWindowTest, AGivenUpSaveKeepsBothParts) {
    putNumberedForms("/app/KUNDEN.DAT", 1);
    step(
        [&] {
            showForm("/app/KUNDEN.DAT", 1);
            terminal.pushText("x");
            // The save chosen with Alt+J runs into this failure, and the message shows it as error
            // 101.
            system.addFailure({sys::Operation::Write, "/app/KUNDEN.DAT", sys::ioDiskFull});
        },
        {kbAltF4, kbAltJ});
    step([&] { EXPECT_TRUE(shows("Fehler: [101]")); }, {kbEsc});  // "Abbruch"
    // Giving up the save leaves the form changed, so Alt+X has to ask too. Without the Alt+N the
    // program would wait at that question.
    step(
        [&] {
            EXPECT_TRUE(state().CustomerWindowShown && state().ComponentWindowShown);
            EXPECT_TRUE(state().FormChanged);
        },
        {kbAltX, kbAltN});
    run();
}

// Refuses one date, counting how often it says so.
class RefusingDate : public TValidator {
public:
    explicit RefusingDate(int& errors) : errors_(errors) {}
    bool isValid(const std::string& s) override { return s != "31.4.1994"; }
    // Only counts and opens no message, so the keys that follow still reach the form window.
    void error(TView&) override { ++errors_; }

private:
    // Refers to a local of the test, which must live until the validator has made its last call to
    // error().
    int& errors_;
};

// Traces the error count: the first F6 leaves the customer part and is not checked, the second is
// refused (1), then Esc, Alt+F4 and F2 are refused in turn (4). With a valid date F6 passes and
// the count stays at 4.
TEST_F(FormWindowTest, AnInvalidDateHoldsEveryCommandInTheSecondPart) {
    int errors = 0;
    step(
        [&] {
            newFormIn("/app/KUNDEN.DAT");
            FindComponentWindow(state())->DateLine->setValidator(new RefusingDate(errors));
            FormRecord form = state().WorkingForm;
            // The date is set through the window data instead of being typed, so the validator is
            // first asked when a command tries to leave the part.
            form.ComponentPart.Date.set("31.4.1994");
            SetFormWindowsData(state(), form);
        },
        {kbF6});
    step([&] { EXPECT_FALSE(customerInFront()); }, {kbF6});
    step(
        [&] {
            EXPECT_FALSE(customerInFront());
            EXPECT_EQ(errors, 1);
        },
        {kbEsc, kbAltF4, kbF2});
    step(
        [&] {
            EXPECT_EQ(errors, 4);
            EXPECT_TRUE(state().FormWindowShown());
            // newFormIn created the file empty, so no bytes means that the refused F2 stored
            // nothing.
            EXPECT_EQ(fileBytes("/app/KUNDEN.DAT"), "");
            FormRecord form = state().WorkingForm;
            form.ComponentPart.Date.set("30.4.1994");
            SetFormWindowsData(state(), form);
        },
        {kbF6});
    step(
        [&] {
            EXPECT_TRUE(customerInFront());
            EXPECT_EQ(errors, 4);
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
