// `--print=N`: the printout of one form on standard output is the file the
// print dialog writes for that form, byte for byte, with and without the
// IRQ/address list; and the numbers no form has.
#include "tests/shell/shell_fixture.h"

#include "platform/terminal/cp437_literal.h"
#include "quillbox/cli/cliprint.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/printchannel.h"
#include "quillbox/output/printlayout.h"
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
