// The date line of the form window's second part in the running program:
// typing fills in the points; an impossible date blocks leaving the line
// and every command of the part until it is corrected, erased or replaced
// by today's date from the "Fehler" dialog.
#include "tests/shell/shell_fixture.h"

#include <cstring>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/inputline.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/store/formfile.h"
#include "tests/store/form_bytes.h"

namespace shell_test {
namespace {

using form_bytes::BlankFormRecord;

using namespace term;

FormRecord FormDated(const std::string& date) {
    FormRecord form = BlankFormRecord();
    form.CustomerPart.Name.set("Kunde 1");
    form.ComponentPart.Date.set(date);
    return form;
}

class DateLineTest : public ShellTest {
protected:
    DateLineTest() { system.setNow(1994, 3, 5); }
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // Form 1 of a one-form file in the form window, as after loading it.
    void show(const std::string& date) {
        const FormRecord form = FormDated(date);
        system.putFile("/app/EINS.DAT", std::string(reinterpret_cast<const char*>(&form), sizeof form));
        ASSERT_EQ(OpenFormFileAt(state(), "/app/EINS.DAT"), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
        state().WorkingForm = form;
        state().FormStored = true;
        state().FormPosition = 1;
        ShowFormWindows(state());
    }
    // The last step: nothing left to save, then the program ends.
    void quit() {
        step([&] { state().FormChanged = false; }, {kbAltX});
        run();
    }

    TComponentWindow* component() { return FindComponentWindow(state()); }
    std::string dateText() { return component()->DateLine->data; }
    bool componentInFront() { return app().deskTop->current == component(); }
    bool dateLineFocused() { return component()->current == component()->DateLine; }
    bool errorShown() const { return shows("Das Datum hat kein gültiges Format!"); }
};

// F6 brings the second part to the front, Alt+T puts the focus on its date line.
const std::vector<std::uint16_t> kToDateLine{kbF6, kbAltT};

TEST_F(DateLineTest, TypingFillsInThePointsAndAValidDateLetsGo) {
    step([&] { show(""); }, kToDateLine);
    step([&] {
        ASSERT_TRUE(componentInFront());
        ASSERT_TRUE(dateLineFocused());
        terminal.pushText("12");
    });
    step([&] {
        EXPECT_EQ(dateText(), "12.");
        terminal.pushText(".3x.93");  // a second point and the letter are refused
    });
    step(
        [&] {
            EXPECT_EQ(dateText(), "12.3.93");
            const ScreenPos at = find("12.3.93");
            EXPECT_EQ(at.x, 9);  // inside the line at column 8 of the part
            EXPECT_EQ(at.y, 21);
        },
        {kbTab});
    step(
        [&] {
            EXPECT_FALSE(errorShown());
            EXPECT_FALSE(dateLineFocused());
        },
        {kbF6});
    step([&] { EXPECT_FALSE(componentInFront()); });
    quit();
}

TEST_F(DateLineTest, EmptyDatePassesWithoutDialog) {
    step([&] { show(""); }, {kbF6, kbAltT, kbTab, kbF6});
    step([&] {
        EXPECT_FALSE(errorShown());
        EXPECT_FALSE(componentInFront());
    });
    quit();
}

// Every way out of the line or the part meets the check; the dialog's
// "~A~bbruch" (here Esc) leaves everything as it was.
TEST_F(DateLineTest, InvalidDateBlocksLeavingTheLineAndEveryCommand) {
    const struct {
        const char* name;
        std::uint16_t key;
    } ways[] = {
        {"F6 (other part)", kbF6},          {"Alt+F4 (close)", kbAltF4},    {"F2 (save)", kbF2},
        {"Tab (next line)", kbTab},         {"Enter (next line)", kbEnter}, {"Esc (a command too)", kbEsc},
        {"Shift+F6 (IRQ list)", kbShiftF6},
    };
    step([&] { show("31.4.1994"); }, kToDateLine);
    for (const auto& way : ways) {
        step(
            [&, w = &way] {
                SCOPED_TRACE(w->name);
                EXPECT_FALSE(errorShown());
            },
            {way.key});
        step(
            [&, w = &way] {
                SCOPED_TRACE(w->name);
                EXPECT_TRUE(errorShown());
                EXPECT_TRUE(shows("heutiges Datum"));
                EXPECT_TRUE(shows("Abbruch"));
            },
            {kbEsc});
        step([&, w = &way] {
            SCOPED_TRACE(w->name);
            EXPECT_FALSE(errorShown());
            EXPECT_FALSE(shows("IRQ/Adressen - Liste"));
            ASSERT_NE(FindCustomerWindow(state()), nullptr);
            ASSERT_NE(component(), nullptr);
            EXPECT_TRUE(componentInFront());
            EXPECT_TRUE(dateLineFocused());
            EXPECT_EQ(dateText(), "31.4.1994");
            EXPECT_FALSE(state().FormChanged);
        });
    }
    // Erasing the date (an empty date is valid) lets F6 through.
    step([] {}, {kbCtrlY, kbF6});
    step([&] {
        EXPECT_FALSE(errorShown());
        EXPECT_FALSE(componentInFront());
    });
    quit();
}

// Alt+X with a changed form would offer to save it: the date is checked
// first, so an impossible date never reaches the file that way either.
TEST_F(DateLineTest, QuitWithAChangedFormChecksTheDateBeforeOfferingToSave) {
    std::string stored;
    step(
        [&] {
            show("31.4.1994");
            stored = system.fileBytes("/app/EINS.DAT").value_or("");
        },
        kToDateLine);
    step([&] { state().FormChanged = true; }, {kbAltX});
    step(
        [&] {
            EXPECT_TRUE(errorShown());
            EXPECT_FALSE(shows("wurde geändert!"));
        },
        {kbEsc});
    step([&] {
        EXPECT_FALSE(errorShown());
        EXPECT_NE(component(), nullptr) << "the program goes on with the form on the screen";
        EXPECT_TRUE(state().FormChanged);
        EXPECT_EQ(system.fileBytes("/app/EINS.DAT").value_or(""), stored);
    });
    quit();
}

TEST_F(DateLineTest, TodaysDateReplacesTheTextButTheCommandIsDropped) {
    step([&] { show("29.2.1995"); }, {kbF6});
    step([&] { ASSERT_TRUE(componentInFront()); }, {kbF6});
    step(
        [&] {
            // The dialog (47 x 10) is centred on the desktop: its corner at
            // screen column 16, row 7.
            EXPECT_EQ(find("Fehler").y, 7);
            const ScreenPos text = find("Das Datum hat kein gültiges Format!");
            EXPECT_EQ(text.x, 18);
            EXPECT_EQ(text.y, 9);
            EXPECT_EQ(find("gültig wären z.B.: 12.3.1993 oder 2.11.93").y, 10);
            EXPECT_EQ(find("Sie können das heutige Datum einfügen oder").y, 11);
            EXPECT_EQ(find("abbrechen und es manuell eingeben.").y, 12);
            EXPECT_EQ(find("heutiges Datum").y, 14);
            EXPECT_EQ(find("Abbruch").y, 14);
        },
        {kbAltD});
    step(
        [&] {
            EXPECT_FALSE(errorShown());
            EXPECT_EQ(dateText(), "5.3.1994");
            EXPECT_TRUE(state().FormChanged);
            EXPECT_TRUE(componentInFront()) << "the F6 that met the check must be given again";
            EXPECT_TRUE(dateLineFocused());
            // Only the date changed in the part's data.
            FormRecord shown = state().WorkingForm;
            GetFormWindowsData(state(), shown);
            EXPECT_EQ(shown.CustomerPart.Name.get(), "Kunde 1");
            EXPECT_EQ(shown.ComponentPart.Date.get(), "5.3.1994");
        },
        {kbF6});
    step([&] {
        EXPECT_FALSE(errorShown());
        EXPECT_FALSE(componentInFront());
    });
    quit();
}

}  // namespace
}  // namespace shell_test
