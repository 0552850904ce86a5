// The duplicate serial number check in the running program: F2 and the
// save questions on leaving a form ask before a form whose serial number
// stands in another form is saved; "~S~peichern" saves it, "~Z~urück"
// leaves it unsaved and open with the focus where it was; Esc during the
// scan ends the check.
#include "tests/shell/shell_fixture.h"

#include <string>
#include <vector>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/output/serialcheck.h"
#include "quillbox/store/formfile.h"
#include "tests/store/form_bytes.h"

namespace shell_test {
namespace {

using form_bytes::BlankFormRecord;
using form_bytes::RecordBytes;
using namespace term;

constexpr const char* kPath = "/app/KUNDEN.DAT";
constexpr const char* kChecking = "Seriennummern werden geprüft...";
constexpr const char* kQuestion = "Soll das Formular trotzdem gespeichert werden?";

FormRecord Form(const std::string& name) {
    FormRecord form = BlankFormRecord();
    form.CustomerPart.Name.set(name);
    return form;
}

// Form n is "Kunde n"; `serial` stands in the hard disk row of the forms
// listed in `holding`.
std::vector<FormRecord> Forms(int count, const std::vector<int>& holding = {}, const std::string& serial = "") {
    std::vector<FormRecord> forms;
    for (int n = 1; n <= count; ++n) forms.push_back(Form("Kunde " + std::to_string(n)));
    for (int n : holding) forms[n - 1].ComponentPart.HardDiskRow.SerialNo.set(serial);
    return forms;
}

std::string Bytes(const std::vector<FormRecord>& forms) {
    std::string bytes;
    for (const FormRecord& form : forms) bytes += RecordBytes(form);
    return bytes;
}

// The input line that has the focus in the part in front.
TView* FocusedLine(TProgram& program) {
    auto* part = dynamic_cast<TGroup*>(program.deskTop->current);
    return part != nullptr ? part->current : nullptr;
}

class SerialCheckTest : public ShellTest {
protected:
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), endsByItself ? 1u : 0u) << "steps that never ran"; }
    bool endsByItself = false;  // the last step is expectEnd()'s

    // In a step: `forms` as the open form file, and form `number` (0: a
    // new form after them) with `monitorNo` in the window, as loading it
    // leaves the program (a stored form holds that number in the file too).
    void showForm(std::vector<FormRecord> forms, int number, const std::string& monitorNo) {
        FormRecord form = Form("Neu");
        if (number > 0) {
            forms[number - 1].CustomerPart.MonitorNo.set(monitorNo);
            form = forms[number - 1];
        }
        form.CustomerPart.MonitorNo.set(monitorNo);
        system.putFile(kPath, Bytes(forms));
        ASSERT_EQ(OpenFormFileAt(state(), kPath), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
        state().WorkingForm = state().StoredForm = form;
        state().FormStored = number > 0;
        state().FormPosition = number > 0 ? number : static_cast<int>(forms.size()) + 1;
        ShowFormWindows(state());
    }
    std::string file() const { return system.fileBytes(kPath).value_or("<missing>"); }
    std::string storedName(int number) const {
        const std::string bytes = file();
        const std::size_t at = static_cast<std::size_t>(number - 1) * kFormRecordSize;
        if (bytes.size() < at + kFormRecordSize) return "<none>";
        return bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
    }
};

TEST_F(SerialCheckTest, F2AsksGoingBackKeepsTheFormUnsavedAndSavingAnywayWritesIt) {
    std::vector<FormRecord> forms = Forms(3, {2}, "HD-4711");
    forms[1].CustomerPart.Name.set("Zweite GmbH");
    std::string before;
    TView* focused = nullptr;
    step([&] {
        showForm(forms, 3, "hd-4711 ");
        before = file();
    });
    step(
        [&] {
            focused = FocusedLine(app());
            terminal.pushText("Neuer Name");
        },
        {kbF2});
    step(
        [&] {
            EXPECT_TRUE(shows("Achtung!"));
            EXPECT_TRUE(shows("Diese Seriennummer steht schon in einem anderen Formular:"));
            EXPECT_TRUE(shows("Monitor Ser-Nr. hd-4711: Formular 2, Zweite GmbH"));
            EXPECT_TRUE(shows(kQuestion));
            EXPECT_TRUE(shows(" Speichern "));
            EXPECT_TRUE(shows(" Zurück "));
            EXPECT_FALSE(shows(kChecking));
            EXPECT_EQ(file(), before);
        },
        {kbEnter});  // the default: back
    step(
        [&] {
            EXPECT_FALSE(shows(kQuestion));
            EXPECT_EQ(file(), before) << "nothing saved";
            EXPECT_TRUE(state().FormChanged);
            EXPECT_TRUE(state().FormWindowShown());
            EXPECT_EQ(state().FormPosition, 3);
            EXPECT_EQ(FocusedLine(app()), focused);
            EXPECT_TRUE(shows("Neuer Name"));
        },
        {kbF2});
    step([&] { EXPECT_TRUE(shows(kQuestion)); }, {kbAltS});
    step(
        [&] {
            EXPECT_FALSE(shows(kQuestion));
            EXPECT_EQ(storedName(3), "Neuer Name");
            EXPECT_EQ(file().size(), 3 * kFormRecordSize);
            EXPECT_FALSE(state().FormChanged);
            EXPECT_EQ(FocusedLine(app()), focused);
        },
        {kbAltX});
    run();
}

// Nothing to ask: the serial numbers stand nowhere but in the form's own
// record, or the form has none.
TEST_F(SerialCheckTest, AFormWhoseNumbersStandNowhereElseIsSavedAtOnce) {
    step([&] { showForm(Forms(3, {1}, "A-1"), 1, "B-2"); }, {kbF2});
    step([&] {
        EXPECT_FALSE(shows(kQuestion));
        EXPECT_FALSE(state().FormChanged);
        EXPECT_EQ(state().FormPosition, 1);
        DisposeFormWindows(state());
        CloseFormFile(state());
        showForm(Forms(2), 0, "");
    });
    step([&] { terminal.pushText("Neu"); }, {kbF2});
    step(
        [&] {
            EXPECT_FALSE(shows(kQuestion));
            EXPECT_EQ(storedName(3), "Neu");
        },
        {kbAltX});
    run();
}

// A new form is compared with every form of the file; more than a few
// found are counted.
TEST_F(SerialCheckTest, ANewFormNamesTheFirstFiveAndCountsTheRest) {
    step([&] { showForm(Forms(9, {1, 2, 4, 5, 6, 7, 9}, "0815"), 0, "0815"); }, {kbF2});
    step(
        [&] {
            EXPECT_TRUE(shows("Diese Seriennummern stehen schon in anderen Formularen:"));
            const ScreenPos first = find("Monitor Ser-Nr. 0815: Formular 1, Kunde 1");
            ASSERT_TRUE(first.found());
            const char* const lines[] = {"Formular 2, Kunde 2", "Formular 4, Kunde 4", "Formular 5, Kunde 5",
                                         "Formular 6, Kunde 6", "und 2 weitere"};
            for (int i = 0; i < 5; ++i) EXPECT_EQ(find(lines[i]).y, first.y + 1 + i) << lines[i];
            EXPECT_FALSE(shows("Formular 7, Kunde 7"));
        },
        {kbAltS});
    step(
        [&] {
            EXPECT_EQ(storedName(10), "Neu");
            EXPECT_EQ(state().FormPosition, 10);
            EXPECT_TRUE(state().FormStored);
        },
        {kbAltX});
    run();
}

// The longest serial number and name there can be: the name is never cut
// at the box's edge; one that does not fit behind the number stands whole
// on the line below, and a short one stays beside it.
TEST_F(SerialCheckTest, ALongNameStandsWholeOnALineOfItsOwn) {
    const std::string serial(20, '7'), longName = "Elektro- und Rechnerbedarf Mueller & Soehne GmbH & Co. KG, Werk";
    ASSERT_EQ(longName.size(), 63u);
    std::vector<FormRecord> forms = Forms(3);
    forms[0].CustomerPart.Name.set(longName);
    forms[0].CustomerPart.MonitorNo.set(serial);
    forms[1].CustomerPart.MonitorNo.set(serial);
    step([&] { showForm(forms, 0, serial); }, {kbF2});
    step(
        [&] {
            const ScreenPos first = find("Monitor Ser-Nr. " + serial + ": Formular 1,");
            ASSERT_TRUE(first.found());
            EXPECT_EQ(find("  " + longName).y, first.y + 1);
            EXPECT_EQ(find("Monitor Ser-Nr. " + serial + ": Formular 2, Kunde 2").y, first.y + 2);
            EXPECT_EQ(find(kQuestion).y, first.y + 4) << "the box grew by the name's line";
        },
        {kbAltZ});
    step([&] {}, {kbAltX, kbAltN});
    run();
}

// The question before a changed form is left: "~J~A" runs the same save.
// Going back from the duplicates stays on the form; saving anyway goes on.
TEST_F(SerialCheckTest, TheSaveQuestionOnLeavingAFormChecksToo) {
    std::string before;
    step([&] {
        showForm(Forms(3, {3}, "X1"), 1, "x1");
        before = file();
    });
    step([&] { terminal.pushText("Eins"); }, {kbCtrlPgUp});  // the next form
    step([&] { EXPECT_TRUE(shows("Formular 1 wurde geändert!")); }, {kbAltJ});
    step([&] { EXPECT_TRUE(shows("Monitor Ser-Nr. x1: Formular 3, Kunde 3")); }, {kbAltZ});
    step(
        [&] {
            EXPECT_FALSE(shows(kQuestion));
            EXPECT_EQ(file(), before);
            EXPECT_EQ(state().FormPosition, 1);
            EXPECT_TRUE(state().FormChanged);
            EXPECT_TRUE(shows("Eins"));
        },
        {kbAltF4});  // closing the window
    step([&] { EXPECT_TRUE(shows("Formular 1 wurde geändert!")); }, {kbAltJ});
    step([&] { EXPECT_TRUE(shows(kQuestion)); }, {kbEsc});
    step(
        [&] {
            EXPECT_TRUE(state().FormWindowShown()) << "back to the form";
            EXPECT_EQ(file(), before);
        },
        {kbAltX});  // ending the program
    step([&] { EXPECT_TRUE(shows("Formular 1 wurde geändert!")); }, {kbAltJ});
    step([&] { EXPECT_TRUE(shows(kQuestion)); }, {kbAltZ});
    step(
        [&] {
            EXPECT_TRUE(state().FormWindowShown()) << "the program goes on";
            EXPECT_EQ(file(), before);
        },
        {kbAltX});
    step([&] { EXPECT_TRUE(shows("Formular 1 wurde geändert!")); }, {kbAltJ});
    step([&] { EXPECT_TRUE(shows(kQuestion)); }, {kbAltS});
    expectEnd();
    endsByItself = true;
    run();
    EXPECT_EQ(storedName(1), "Eins");
}

// Esc between two steps of the scan ends the check: what was found until
// then is asked about; without anything found the form is saved.
TEST_F(SerialCheckTest, EscDuringTheScanEndsTheCheck) {
    const auto smallSteps = [&] { state().ConfirmSave = [&](FormState& s) { return ConfirmUniqueSerials(s, 2); }; };
    step([&] {
        smallSteps();
        showForm(Forms(6, {4, 6}, "S-9"), 1, "S-9");
    });
    step([&] { terminal.pushText("Eins"); }, {kbF2});
    step([&] {  // after forms 1 and 2
        EXPECT_TRUE(shows(kChecking));
        system.advanceMilliseconds(1000);
    });
    step(
        [&] {  // after form 4: a moment has passed
            EXPECT_TRUE(shows("Abbruch mit [ESC]"));
        },
        {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(shows(kChecking));
            EXPECT_TRUE(shows("Monitor Ser-Nr. S-9: Formular 4, Kunde 4"));
            EXPECT_FALSE(shows("Formular 6"));
            EXPECT_TRUE(shows("(Die Prüfung wurde nach Formular 4 abgebrochen.)"));
        },
        {kbAltZ});
    step([&] { EXPECT_EQ(storedName(1), "Kunde 1"); }, {kbF2});
    step([&] { EXPECT_TRUE(shows(kChecking)); }, {kbEsc});  // before anything was found
    step(
        [&] {
            EXPECT_FALSE(shows(kQuestion));
            EXPECT_EQ(storedName(1), "Eins");
            EXPECT_FALSE(state().FormChanged);
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
