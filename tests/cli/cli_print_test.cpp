// `--print=N`: the printout of one form on standard output is the file the
// print dialog writes for that form, byte for byte, with and without the
// IRQ/address list; and the numbers no form has.
#include "tests/shell/shell_fixture.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/text/cp437.h"
#include "quillbox/cli/cliprint.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/output/printchannel.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/printlayout.h"
#include "tests/cli/cli_fixture.h"

namespace cli_test {
namespace {

using namespace cli;

using namespace term;

// Form 2 carries what a conversion could get wrong: umlauts and box
// characters, a control byte, a length byte beyond its field (read as the
// whole field) and IRQ lines.
std::string FixtureFile() {
    FormRecord odd = Form(2);
    odd.CustomerPart.Name.set("Müller & Söhne ═╗ Straße"_cp437);
    odd.CustomerPart.Street.set("Hauptstr.\x01 7");
    odd.CustomerPart.Monitor.setZeroPadded("EIZO");
    odd.CustomerPart.Monitor.length = 250;
    odd.ComponentPart.CaseRow.Designation.set("Midi-Tower ±"_cp437);
    odd.ComponentPart.Date.set("24.12.1994");
    odd.ComponentPart.Clerk.set("Frau Jäger"_cp437);
    odd.IrqTable[0].set("COM1                      4       3F8  0000");
    return form_bytes::RecordBytes(Form(1)) + form_bytes::RecordBytes(odd) + form_bytes::RecordBytes(Form(3));
}

class CliPrintTest : public shell_test::ShellTest {
protected:
    void SetUp() override { system.putFile("/app/KUNDEN.DAT", FixtureFile()); }

    // The printout file of form 2 as the running program's print dialog writes it.
    std::string DialogPrintout(bool irqList) {
        step(
            [&] {
                ASSERT_EQ(OpenFormFileAt(state(), "/app/KUNDEN.DAT"), sys::ioOk);
                ApplyCommandState(*state().Program, OpenFileCommandState(true));
            },
            {kbF4});
        step([] {}, {kbPgUp, kbDown, kbAltD});  // form 2 of 3, then "~D~rucken"
        // "Da~t~ei"; the IRQ box is the first of the options, the blank-line box
        // (on by default) counts only on the printer.
        std::vector<std::uint16_t> keys = {kbDown, kbTab, kbTab, kbTab};
        if (irqList) keys.push_back(kbSpace);
        keys.push_back(kbEnter);
        step([&] { ASSERT_TRUE(shows("KUNDEN_2.FRM")); }, keys);
        step([] {}, {kbEsc, kbEsc, kbAltX});
        run();
        const std::optional<std::string> written = system.fileBytes("/app/KUNDEN_2.FRM");
        EXPECT_TRUE(written.has_value()) << "the dialog wrote no printout";
        return written.value_or("");
    }

    void ExpectSameAsDialog(bool irqList) {
        const Outcome printed = Capture([&](std::ostream& out, std::ostream& err) {
            return RunPrint(system, "/app/KUNDEN.DAT", FormList{false, {{2, 2}}}, {irqList, false}, out, err);
        });
        EXPECT_EQ(printed.status, 0);
        EXPECT_EQ(printed.err, "");
        EXPECT_EQ(printed.out, DialogPrintout(irqList));
        EXPECT_NE(printed.out.find("Müller & Söhne ═╗ Straße"), std::string::npos) << "UTF-8 of the CP437 bytes";
        EXPECT_NE(printed.out.find("Midi-Tower ±"), std::string::npos);
        EXPECT_EQ(printed.out.find("COM1") != std::string::npos, irqList);
    }
};

TEST_F(CliPrintTest, EqualsTheDialogsPrintoutFile) { ExpectSameAsDialog(false); }
TEST_F(CliPrintTest, EqualsTheDialogsPrintoutFileWithTheIrqList) { ExpectSameAsDialog(true); }

TEST(CliPrint, NumbersOutsideTheFileAndFilesThatCannotBeRead) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FileOf(3));
    system.putFile("/app/LEER.DAT", "");
    system.putFile("/app/STUECK.DAT", FileOf(3) + "abc");
    struct Case {
        const char* path;
        std::int32_t number;
        int status;
        const char* message;  // in standard error
    };
    const Case cases[] = {
        {"/app/KUNDEN.DAT", 3, 0, ""},
        {"/app/KUNDEN.DAT", 1, 0, ""},
        {"/app/KUNDEN.DAT", 4, 2, "Ein Formular 4 gibt es nicht: /app/KUNDEN.DAT enthält die Formulare 1 bis 3."},
        {"/app/KUNDEN.DAT", 32767, 2, "Ein Formular 32767 gibt es nicht"},
        {"/app/LEER.DAT", 1, 2, "/app/LEER.DAT enthält kein Formular."},
        {"/app/STUECK.DAT", 3, 0, "endet mit einem unvollständigen Formular (3 Byte)"},
        {"/app/STUECK.DAT", 4, 2, "Ein Formular 4 gibt es nicht"},
        {"/app/FEHLT.DAT", 1, 2, "/app/FEHLT.DAT kann nicht gelesen werden: Datei nicht gefunden (Fehler 2)."},
        {"/app", 1, 2, "/app ist ein Verzeichnis, keine Formulardatei."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.number));
        const Outcome printed = Capture([&](std::ostream& out, std::ostream& err) {
            return RunPrint(system, c.path, FormList{false, {{c.number, c.number}}}, {}, out, err);
        });
        EXPECT_EQ(printed.status, c.status);
        EXPECT_NE(printed.err.find(c.message), std::string::npos) << printed.err;
        if (c.status == 0) {
            FormRecord form = Form(static_cast<int>(c.number));
            EXPECT_EQ(printed.out, PrintoutFileText(PrintoutLines(form, 0, PrintForm::File)));
        } else {
            EXPECT_EQ(printed.out, "");
            EXPECT_EQ(printed.err.rfind("quillbox: ", 0), 0u);
        }
    }
    EXPECT_EQ(system.fileBytes("/app/STUECK.DAT"), FileOf(3) + "abc") << "reading changes nothing";
}

}  // namespace
}  // namespace cli_test

namespace cli_test {
namespace {

using namespace cli;

// Several forms in one job: each form's printout as alone, in the order
// listed, a form feed between two, so every form begins on a new page.
TEST(CliPrint, AListOfFormsIsOneJobWithAFormFeedBetweenForms) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FixtureFile() + FileOf(2));
    const auto alone = [&](int number, bool irq) {
        const Outcome one = RunWords(
            system, irq ? std::vector<std::string>{"--print=" + std::to_string(number), "--irq", "/app/KUNDEN.DAT"}
                        : std::vector<std::string>{"--print=" + std::to_string(number), "/app/KUNDEN.DAT"});
        EXPECT_EQ(one.status, 0) << one.err;
        return one.out;
    };
    const Outcome three = RunWords(system, {"--print=1-3", "/app/KUNDEN.DAT"});
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(three.out, alone(1, false) + "\f" + alone(2, false) + "\f" + alone(3, false));
    EXPECT_EQ(std::count(three.out.begin(), three.out.end(), '\f'), 2);

    const Outcome listed = RunWords(system, {"--print=5,2", "--irq", "/app/KUNDEN.DAT"});
    EXPECT_EQ(listed.out, alone(5, true) + "\f" + alone(2, true));
    const Outcome all = RunWords(system, {"--print=alle", "/app/KUNDEN.DAT"});
    EXPECT_EQ(all.out, alone(1, false) + "\f" + alone(2, false) + "\f" + alone(3, false) + "\f" + alone(4, false) +
                           "\f" + alone(5, false));

    const Outcome beyond = RunWords(system, {"--print=4-6", "/app/KUNDEN.DAT"});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.out, "") << "nothing of a job that cannot be done whole";
    EXPECT_NE(beyond.err.find("Ein Formular 6 gibt es nicht"), std::string::npos) << beyond.err;
    system.putFile("/app/LEER.DAT", "");
    EXPECT_NE(RunWords(system, {"--print=alle", "/app/LEER.DAT"}).err.find("/app/LEER.DAT enthält kein Formular."),
              std::string::npos);
}

// The printer layout is what the print dialog sends to a printer port: the
// bytes the fake port received from the program's own printer job.
TEST(CliPrint, ThePrinterLayoutIsWhatThePrinterPortGets) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FixtureFile());
    std::string portBytes;
    for (const int number : {2, 3}) {
        FormRecord form{};
        std::memcpy(&form, FixtureFile().data() + (number - 1) * kFormRecordSize, kFormRecordSize);
        PrinterJob job(system, 0, false);
        ASSERT_FALSE(job.print(PrintoutLines(form, poIrqList, PrintForm::Printer), {}));
    }
    portBytes = system.printed(0);
    ASSERT_NE(portBytes.find("      "), std::string::npos);

    const Outcome printed = RunWords(system, {"--print=2-3", "--irq", "--layout=drucker", "/app/KUNDEN.DAT"});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, term::cp437ToUtf8(portBytes, term::ControlBytes::Keep));
    EXPECT_EQ(std::count(printed.out.begin(), printed.out.end(), '\f'), 2) << "a form feed after each form";
    EXPECT_EQ(RunWords(system, {"--print=2", "--layout=datei", "/app/KUNDEN.DAT"}).out,
              RunWords(system, {"--print=2", "/app/KUNDEN.DAT"}).out)
        << "the printout file's layout stays the default";
}

}  // namespace
}  // namespace cli_test
