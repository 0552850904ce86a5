// The load/print command in the running program: F4 with a form file open
// in the fake system, the dialog's preview, and what "~L~aden" and
// "~A~bbruch" leave behind.
#include "tests/shell/shell_fixture.h"

#include <cstring>

#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/store/formfile.h"
#include "tests/store/form_bytes.h"

namespace shell_test {
namespace {

using form_bytes::BlankFormRecord;
using form_bytes::RecordBytes;

using namespace term;

// Form n: "Kunde n" with the system type "Typ n" and a blank IRQ list.
FormRecord Form(int n) {
    FormRecord form = form_bytes::CustomerForm(n);
    form.CustomerPart.SystemType.set("Typ " + std::to_string(n));
    return form;
}

// Handing Form to the builder makes a record's place readable from its texts: form 2 shows "Kunde
// 2" and "Typ 2".
std::string FileOf(int count) { return form_bytes::FileOfForms(count, Form); }

// The dialog is centred on the desktop (rows 1 to 23): its top-left corner
// is at screen column 5, row 2.
constexpr int kDialogX = 5, kDialogY = 2;

// The number control as drawn: arrows, the line (blank, text, padding), arrows.
std::string NumberShown(int n) {
    // The text is padded to six characters, so 1 gets five blanks and 12 gets four. The padding
    // keeps the search for 1 from matching a control that shows 12. A number of more than six
    // digits would make the subtraction wrap around.
    std::string text = std::to_string(n);
    return "◄▼ " + text + std::string(6 - text.size(), ' ') + "▲►";
}

// The form window on form n of the file, as after loading it.
void ShowStored(FormState& s, int n) {
    // The record, its stored mark and its position are set before the windows are built, because
    // together they say which form of the file the window holds.
    s.WorkingForm = Form(n);
    s.FormStored = true;
    s.FormPosition = n;
    ShowFormWindows(s);
}

// A test queues its steps first and run() then plays them: a step's keys are handled before the
// next step looks at the screen. The functions therefore run after the code that queued them, and
// what they capture by reference must live until run() returns.
class LoadPrintTest : public ShellTest {
protected:
    // A program that ends too early would leave expectations unexecuted and the test would still
    // pass; the count of remaining steps turns that into a failure.
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }
    // Opens `path` as the form file, as the open-file command leaves it.
    void open(const std::string& path) {
        // A failed assertion leaves just this function, so the commands are not switched over, but
        // the calling step and its keys go on.
        ASSERT_EQ(OpenFormFileAt(state(), path), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
    }
    bool dialogShown() const { return shows("Formular laden/drucken"); }
};

TEST_F(LoadPrintTest, OneFormNamesFileAndCountOnTheBottomFrame) {
    system.putFile("/app/EINS.DAT", FileOf(1));
    step([&] { open("/app/EINS.DAT"); }, {kbF4});
    step(
        [&] {
            const ScreenPos at = find(" aktuelle Datei: [EINS.DAT]    Anzahl Formulare: [1] ");
            EXPECT_EQ(at.x, kDialogX + 5);
            EXPECT_EQ(at.y, kDialogY + 19);
            EXPECT_EQ(find("Formularnummer").y, kDialogY + 1);
            EXPECT_TRUE(shows(NumberShown(1)));
            EXPECT_TRUE(shows("Kunde 1"));
            EXPECT_TRUE(shows("Typ 1"));
        },
        {kbUp, kbPgUp});
    // With a single form, neither one step up nor the jump to the last form may leave number 1.
    step([&] { EXPECT_TRUE(shows(NumberShown(1))); }, {kbEsc});
    step([&] { EXPECT_FALSE(dialogShown()); }, {kbAltX});
    run();
}

TEST_F(LoadPrintTest, IrqStatusFollowsThePreviewedForm) {
    FormRecord first = Form(1);
    first.IrqTable[13].set("Netzwerkkarte           05    03  300  D000  ");
    system.putFile("/app/ZWEI.DAT", RecordBytes(first) + RecordBytes(Form(2)));
    step([&] { open("/app/ZWEI.DAT"); }, {kbF4});
    step(
        [&] {
            EXPECT_TRUE(shows("IRQ/Adr-Liste enthält Einträge"));
            EXPECT_TRUE(shows("Kunde 1"));
        },
        {kbUp});
    step(
        [&] {
            EXPECT_TRUE(shows("keine Einträge in IRQ/Adr-Liste"));
            EXPECT_TRUE(shows("Kunde 2"));
            EXPECT_FALSE(shows("Kunde 1"));
        },
        {kbEsc});
    step([&] {}, {kbAltX});
    run();
}

TEST_F(LoadPrintTest, ProposesTheFormInTheWindow) {
    system.putFile("/app/DREI.DAT", FileOf(3));
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int proposed;
    } cases[] = {
        {"window closed", [] {}, 1},
        {"stored form 2 shown", [&] { ShowStored(state(), 2); }, 2},
        {"new form shown",
         [&] {
             // Position 4 is one behind the three stored forms, as for a form not yet saved. The
             // dialog can show stored forms only, so the last one, 3, is proposed.
             state().WorkingForm = Form(9);
             state().FormStored = false;
             state().FormPosition = 4;
             ShowFormWindows(state());
         },
         3},
    };
    step([&] { open("/app/DREI.DAT"); });
    for (const Case& c : cases) {
        // The pointer to the array element is captured by value because the step runs after the
        // loop has ended; the array itself lives until run() returns.
        step([&, c = &c] { c->setUp(); }, {kbF4});
        step(
            [&, c = &c] {
                SCOPED_TRACE(c->name);
                EXPECT_TRUE(dialogShown());
                EXPECT_TRUE(shows(NumberShown(c->proposed)));
                EXPECT_TRUE(shows("Typ " + std::to_string(c->proposed)));
            },
            {kbEsc});
        // The cases share one program run, so the windows go before the next case sets up its own.
        step([&] { DisposeFormWindows(state()); });
    }
    step([&] {}, {kbAltX});
    run();
}

TEST_F(LoadPrintTest, CancelPutsThePositionBackAndLeavesTheWorkingForm) {
    system.putFile("/app/DREI.DAT", FileOf(3));
    struct Case {
        const char* name;
        int shown;  // 0: no window
    } cases[] = {{"window closed", 0}, {"form 2 shown", 2}};
    // Both are filled in the step before F4 and compared after Esc. They stand outside the loop
    // because the steps run when it is over.
    std::string before;
    int position = -1;
    step([&] { open("/app/DREI.DAT"); });
    for (const Case& c : cases) {
        step(
            [&, c = &c] {
                if (c->shown) ShowStored(state(), c->shown);
                // This text is in none of the file's records, so a cancel that merely read the
                // form again from the file would fail the byte comparison.
                state().WorkingForm.IrqTable[0].set("Arbeitsformular");
                before = RecordBytes(state().WorkingForm);
                position = state().FormPosition;
            },
            {kbF4, kbUp, kbPgUp});
        // Up and PgUp reach form 3 from either start: 1, 2, 3 with the window closed, and 2, 3, 3
        // with form 2 shown.
        step([&] { EXPECT_TRUE(shows("Kunde 3")); }, {kbEsc});
        step([&, c = &c] {
            SCOPED_TRACE(c->name);
            EXPECT_FALSE(dialogShown());
            EXPECT_EQ(state().FormPosition, position);
            EXPECT_EQ(RecordBytes(state().WorkingForm), before);
            DisposeFormWindows(state());
        });
    }
    step([&] {}, {kbAltX});
    run();
}

TEST_F(LoadPrintTest, PreviewLeavesTheIrqListOfTheLoadedForm) {
    // The two lists differ in their first line, so a preview of form 2 that wrote into the loaded
    // form's table would be noticed.
    FormRecord first = Form(1), second = Form(2);
    first.IrqTable[0].set("COM1                    04        3F8        ");
    second.IrqTable[0].set("LPT1                    07        378        ");
    system.putFile("/app/ZWEI.DAT", RecordBytes(first) + RecordBytes(second));
    step([&] { open("/app/ZWEI.DAT"); }, {kbF4, kbEnter});  // load form 1
    step([&] { EXPECT_TRUE(state().CustomerWindowShown); }, {kbF4, kbUp});
    step([&] { EXPECT_TRUE(shows("Kunde 2")); }, {kbEsc});
    step(
        [&] {
            EXPECT_EQ(state().WorkingForm.IrqTable[0].get(), first.IrqTable[0].get());
            EXPECT_EQ(state().FormPosition, 1);
        },
        {kbAltX});
    run();
}

TEST_F(LoadPrintTest, LoadShowsTheChosenFormAndRefreshesAnOpenWindow) {
    system.putFile("/app/ZWOELF.DAT", FileOf(12));
    TCustomerWindow* window = nullptr;
    step([&] { open("/app/ZWOELF.DAT"); }, {kbF4});
    // The first digit replaces the proposal, the preview of form 1 follows,
    // and the second digit is appended.
    step([&] { terminal.pushText("12"); });
    step([&] { EXPECT_TRUE(shows("Kunde 12")); }, {kbEnter});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            // The pointer is kept for the second load, which must fill this same window instead of
            // opening another.
            window = FindCustomerWindow(state());
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(state().ComponentWindowShown);
            EXPECT_TRUE(shows("Kunde 12"));
            EXPECT_TRUE(state().FormStored);
            EXPECT_EQ(state().FormPosition, 12);
            EXPECT_EQ(RecordBytes(state().WorkingForm), RecordBytes(Form(12)));
        },
        {kbF4});
    // The proposal is now the loaded form 12; PgDn goes to form 1 at the other end of the file.
    step([&] { EXPECT_TRUE(shows(NumberShown(12))); }, {kbPgDn, kbEnter});
    step(
        [&] {
            EXPECT_EQ(FindCustomerWindow(state()), window);  // the same window, new data
            EXPECT_TRUE(shows("Kunde 1"));
            // "Kunde 1" is also the beginning of "Kunde 12", so the check above would pass on the
            // old data; this one proves that the text was replaced.
            EXPECT_FALSE(shows("Kunde 12"));
            EXPECT_EQ(state().FormPosition, 1);
            EXPECT_EQ(RecordBytes(state().WorkingForm), RecordBytes(Form(1)));
        },
        {kbAltX});
    run();
}

// Without a record there is nothing to preview, so F4 goes straight to a new form. Its position is
// 1, the place behind the last of zero forms, and it does not count as stored.
TEST_F(LoadPrintTest, EmptyFileStartsANewForm) {
    system.putFile("/app/LEER.DAT", "");
    step([&] { open("/app/LEER.DAT"); }, {kbF4});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(state().CustomerWindowShown);
            EXPECT_FALSE(state().FormStored);
            EXPECT_EQ(state().FormPosition, 1);
        },
        {kbAltX});
    run();
}

TEST_F(LoadPrintTest, CancelledChangedFormQuestionOpensNoDialog) {
    system.putFile("/app/DREI.DAT", FileOf(3));
    step(
        [&] {
            open("/app/DREI.DAT");
            ShowStored(state(), 2);
            state().FormChanged = true;
        },
        {kbF4});
    step([&] { EXPECT_TRUE(shows("Formular 2 wurde geändert!")); }, {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(state().FormChanged);
            EXPECT_EQ(state().FormPosition, 2);
            // Cleared by hand so that no question about the changed form can stand in the way of
            // Alt+X, the last key of the test.
            state().FormChanged = false;
        },
        {kbAltX});
    run();
}

TEST_F(LoadPrintTest, FailedReadOfTheProposedFormEndsSilently) {
    system.putFile("/app/DREI.DAT", FileOf(3));
    step(
        [&] {
            open("/app/DREI.DAT");
            // Set after the file is open, so that the failure hits the read of the proposed form
            // and not one made while opening.
            system.failNext(sys::Operation::Read, sys::ioDiskReadError);
        },
        {kbF4});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_EQ(state().FormPosition, 0);
            EXPECT_FALSE(state().CustomerWindowShown);
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
