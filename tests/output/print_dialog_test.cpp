// The print dialog in the running program: opened with "~D~rucken" from the
// load/print dialog, its defaults on every opening, file jobs (new file,
// overwrite question, files that cannot be created, a full disk) and
// printer jobs (the port chosen, a printer off line and printing again).
#include "tests/shell/shell_fixture.h"

#include <cstring>

#include "quillbox/common/commandstate.h"
#include "quillbox/output/printchannel.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/printlayout.h"
#include "tests/store/form_bytes.h"

namespace shell_test {
namespace {

using form_bytes::BlankFormRecord;
using form_bytes::RecordBytes;

using namespace term;

FormRecord Form(int n) {
    FormRecord form = form_bytes::CustomerForm(n);
    form.IrqTable[3].set("ISDN-Karte");
    return form;
}

std::string FileOf(int count) { return form_bytes::FileOfForms(count, Form); }

// The printout file of form n with these options.
std::string FileText(int n, std::uint16_t options) {
    // The expected text comes from the layout functions themselves, so the file tests check which
    // form and options the dialog passed on, not the layout.
    return PrintoutFileText(PrintoutLines(Form(n), options, PrintForm::File));
}

// From the channel radio buttons to the name line, whose 12 characters are
// deleted and replaced by one blank; then "~D~rucken".
std::vector<std::uint16_t> BlankName() {
    // The two Tabs pass the port buttons and reach the name; End puts the cursor behind it, so
    // that twelve Backspaces remove all of "KUNDEN12.FRM". The count is right for names of that
    // length only.
    std::vector<std::uint16_t> keys = {kbTab, kbTab, kbEnd};
    for (int i = 0; i < 12; ++i) keys.push_back(kbBack);
    keys.push_back(kbSpace);
    keys.push_back(kbEnter);
    return keys;
}

const char* const kNotReady = "Der Drucker ist nicht bereit!";

// The tests start from the load/print dialog, as a user would, so leaving takes two Esc, one for
// each dialog, before Alt+X ends the program.
class PrintDialogTest : public ShellTest {
protected:
    void SetUp() override { system.putFile("/app/KUNDEN.DAT", FileOf(12)); }
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // Opens the form file, the load/print dialog on form `n`, then the print dialog.
    void openPrintDialog(int n = 12) {
        step(
            [&] {
                ASSERT_EQ(OpenFormFileAt(state(), "/app/KUNDEN.DAT"), sys::ioOk);
                ApplyCommandState(app(), OpenFileCommandState(true));
            },
            {kbF4});
        // PgUp goes to form 12 and each Down takes one off: for form 7 there are five. n must lie
        // between 1 and 12; a larger one would still open form 12.
        std::vector<std::uint16_t> keys = {kbPgUp};
        for (int i = 12; i > n; --i) keys.push_back(kbDown);
        keys.push_back(kbAltD);
        step([] {}, keys);
    }
    bool printDialogShown() const { return shows("Formulardruck"); }
};

TEST_F(PrintDialogTest, LayoutAndDefaultsOnEveryOpening) {
    openPrintDialog();
    step(
        [&] {
            ASSERT_TRUE(printDialogShown());
            const ScreenPos title = find("Ausgabe nach:  Schnittstelle:");
            EXPECT_EQ(find(" (•) Drucker").y, title.y + 1);
            EXPECT_EQ(find(" ( ) Datei").y, title.y + 2);
            EXPECT_EQ(find(" (•) LPT1  ( ) LPT2").y, title.y + 1);
            EXPECT_EQ(find("Name:").y, title.y + 2);
            EXPECT_TRUE(shows("KUNDEN12.FRM"));
            EXPECT_EQ(find("Optionen:").y, title.y + 4);
            EXPECT_TRUE(shows(" [ ] mit IRQ/Adressen-Liste"));
            EXPECT_TRUE(shows(" [X] Leerzeile zwischen den Zeilen"));
            EXPECT_TRUE(shows("Drucken"));
            EXPECT_TRUE(shows("Abbruch"));
        },
        {kbDown, kbTab, kbRight, kbTab, kbEnd, kbBack, kbEsc});
    // The keys before this step chose the file, the second port and a shortened name, then
    // cancelled. Opening the dialog again must show none of that.
    step(
        [&] {
            EXPECT_FALSE(printDialogShown());
            EXPECT_TRUE(shows("Formular laden/drucken")) << "back in the load/print dialog";
            EXPECT_TRUE(shows("Kunde 12"));
        },
        {kbAltD});
    step(
        [&] {
            EXPECT_TRUE(shows(" (•) Drucker"));
            EXPECT_TRUE(shows(" (•) LPT1"));
            EXPECT_TRUE(shows("KUNDEN12.FRM"));
        },
        {kbEsc, kbEsc, kbAltX});
    run();
}

TEST_F(PrintDialogTest, FileJobWritesThePrintoutAndTheDialogStays) {
    openPrintDialog(7);
    // A number of one digit is filled up with an underscore, so the name keeps its eight
    // characters before the dot. Down chooses the file, three Tabs lead to the options, and Space
    // ticks the IRQ list there.
    step([&] { EXPECT_TRUE(shows("KUNDEN_7.FRM")); }, {kbDown, kbTab, kbTab, kbTab, kbSpace, kbEnter});
    step(
        [&] {
            EXPECT_EQ(system.fileBytes("/app/KUNDEN_7.FRM"), FileText(7, poIrqList | poBlankLines));
            EXPECT_TRUE(printDialogShown());
            EXPECT_EQ(system.printed(0), "") << "the printer is not touched";
        },
        {kbEsc, kbEsc, kbAltX});
    run();
}

TEST_F(PrintDialogTest, ExistingFileIsKeptOnAbbruchAndReplacedOnOK) {
    system.putFile("/app/KUNDEN12.FRM", "alt");
    openPrintDialog();
    keys({kbDown, kbEnter});
    step(
        [&] {
            EXPECT_TRUE(shows("Die Datei existiert bereits!"));
            EXPECT_TRUE(shows("Überschreiben?"));
            EXPECT_TRUE(shows("Information"));
            EXPECT_EQ(system.beeps().size(), 1u);
        },
        {kbEsc});
    // After the refusal the dialog still has the file chosen, so Enter alone starts the job again
    // and the question returns.
    step(
        [&] {
            EXPECT_EQ(system.fileBytes("/app/KUNDEN12.FRM"), "alt");
            EXPECT_TRUE(printDialogShown());
        },
        {kbEnter});
    step([&] { EXPECT_TRUE(shows("Die Datei existiert bereits!")); }, {kbEnter});
    step(
        [&] {
            EXPECT_EQ(system.fileBytes("/app/KUNDEN12.FRM"), FileText(12, poBlankLines));
            EXPECT_EQ(system.openFileCount(), 1) << "only the form file stays open";
        },
        {kbEsc, kbEsc, kbAltX});
    run();
}

TEST_F(PrintDialogTest, FileThatCannotBeCreatedOrAnEmptyName) {
    // The file exists and is read-only: the question comes first, and the failure only after OK.
    // That makes two beeps, one for each box.
    system.putFile("/app/KUNDEN12.FRM", "alt", /*readOnly=*/true);
    openPrintDialog();
    keys({kbDown, kbEnter});
    step([&] { EXPECT_TRUE(shows("Die Datei existiert bereits!")); }, {kbEnter});
    step(
        [&] {
            EXPECT_TRUE(shows("Fehler beim Anlegen der Datei!"));
            EXPECT_TRUE(shows("Achtung"));
            EXPECT_EQ(system.beeps().size(), 2u);
        },
        {kbEnter});
    // BlankName counts its Tabs from the channel buttons, where the focus still is, and the file
    // is still the chosen target.
    step(
        [&] {
            EXPECT_EQ(system.fileBytes("/app/KUNDEN12.FRM"), "alt");
            EXPECT_TRUE(printDialogShown());
        },
        BlankName());
    step([&] { EXPECT_TRUE(shows("Fehler beim Anlegen der Datei!")) << "a name of blanks names no file"; },
         {kbEnter, kbEsc, kbEsc, kbAltX});
    run();
}

TEST_F(PrintDialogTest, FullDiskReportsTheErrorAndLeavesNoPartialFile) {
    openPrintDialog();
    // With 100 bytes free the file can be created but cannot take the whole printout, so the job
    // fails while writing and has to remove what it began.
    step([&] { system.setFreeSpace("/app", 100, 1 << 20); }, {kbDown, kbEnter});
    step(
        [&] {
            EXPECT_TRUE(shows("Fehler: 101"));
            EXPECT_FALSE(system.exists("/app/KUNDEN12.FRM"));
        },
        {kbEnter, kbEsc, kbEsc, kbAltX});
    run();
}

TEST_F(PrintDialogTest, PrinterJobOnTheChosenPort) {
    openPrintDialog();
    // Tab leads to the ports and Right chooses LPT2, which the fake system counts as printer 1;
    // LPT1 is printer 0.
    keys({kbTab, kbRight, kbEnter});
    step(
        [&] {
            const std::string& bytes = system.printed(1);
            // The first line takes 60 bytes: a margin of 6, an indent of 24, 28 characters of
            // text, and the carriage return and line feed.
            EXPECT_EQ(bytes.substr(0, 6 + 24 + 30), std::string(30, ' ') + "Formblatt f\x81r Rechnersysteme\r\n");
            // Blank lines are on, yet the second line starts right at byte 60. An extra line feed
            // after the title would shift it by one.
            EXPECT_EQ(bytes.substr(60, 40), std::string(30, ' ') + std::string(10, '\xCD')) << "no blank after line 1";
            EXPECT_EQ(bytes.back(), '\x0c');
            EXPECT_EQ(bytes.find("IRQ/Adressen-Liste"), std::string::npos) << "the list is off by default";
            EXPECT_EQ(system.printed(0), "");
            EXPECT_EQ(system.printerJobsEnded(1), 1);
            EXPECT_FALSE(shows(kNotReady));
            EXPECT_TRUE(printDialogShown());
        },
        {kbEsc, kbEsc, kbAltX});
    run();
}

TEST_F(PrintDialogTest, PrinterOffLineThenPrintedAgain) {
    // A single status stays in force for every query until another is set, so the printer is off
    // line for the whole first job.
    system.setPrinterStatuses(0, {0x80});
    openPrintDialog();
    keys({kbEnter});
    step(
        [&] {
            EXPECT_TRUE(shows(kNotReady));
            EXPECT_TRUE(shows("Beseitigen Sie das Problem, und"));
            EXPECT_TRUE(shows("versuchen Sie es erneut."));
            EXPECT_TRUE(shows("Fehler"));
            EXPECT_EQ(system.printed(0), "");
            EXPECT_EQ(system.beeps().size(), 1u);
        },
        {kbEnter});
    step(
        [&] {
            EXPECT_FALSE(shows(kNotReady));
            // The printer comes back while the dialog is still open; the Enter that follows starts
            // a second job without any new input.
            system.setPrinterStatuses(0, {0x90});
        },
        {kbEnter});
    step(
        [&] {
            EXPECT_FALSE(shows(kNotReady));
            const std::string& bytes = system.printed(0);
            ASSERT_FALSE(bytes.empty());
            // The 30 blanks are the margin of 6 and the title's indent of 24, so the second job
            // began at the top.
            EXPECT_EQ(bytes.substr(0, 30), std::string(30, ' ')) << "the whole form from its first line";
            EXPECT_EQ(bytes.back(), '\x0c');
        },
        {kbEsc, kbEsc, kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
