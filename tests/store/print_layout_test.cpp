// The printout of a form: the whole sheet of a filled-in form as the file
// holds it, what the printer form changes, and the lines whose fitting is
// ours (long device lines, long clerks, control bytes in damaged records).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "quillbox/store/printlayout.h"
#include "quillbox/store/printout.h"
#include "tests/store/form_bytes.h"

namespace {

using form_bytes::BlankFormRecord;

// Columns of a UTF-8 text: one per code point.
std::size_t Width(const std::string& s) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a code point and are not counted: "ß" is two bytes and
    // "─" three, but each adds one column.
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}
// Fills up by columns, not bytes, so lines with umlauts or box characters come out right. The text
// must not be wider than width, since the difference is unsigned.
std::string Pad(const std::string& s, std::size_t width) { return s + std::string(width - Width(s), ' '); }
std::string Rep(const std::string& s, int n) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
}
// Records and layout lines hold code page 437, while the literals in this file are UTF-8. Texts
// with characters beyond ASCII go through these two before they are stored or compared.
std::string Cp437(const std::string& utf8) { return term::utf8ToCp437(utf8); }
std::string Utf8(const std::string& cp437) { return term::cp437ToUtf8(cp437); }

// A line of the IRQ/address list in its stored columns.
std::string IrqEntry(const std::string& name, const std::string& irq, const std::string& dma, const std::string& io,
                     const std::string& base) {
    // The widths add up to 26 + 6 + 4 + 5 + 6 = 47, a full slot, with the values starting at
    // columns 0, 26, 32, 36 and 41.
    return Pad(name, 26) + Pad(irq, 6) + Pad(dma, 4) + Pad(io, 5) + Pad(base, 6);
}

// Partly filled on purpose: the mouse, the keyboard's serial number and most component rows stay
// blank, so the sheet also shows labels without values. Only slots 1 and 4 of the IRQ table are
// used, and the blank ones between them must leave no lines.
FormRecord FilledForm() {
    FormRecord form = BlankFormRecord();
    CustomerPart& c = form.CustomerPart;
    c.Name.set("Meier & Co");
    c.Street.set(Cp437("Hauptstraße 5"));
    c.City.set("12345 Berlin");
    c.Phone.set("030 1234");
    c.Fax.set("030 1235");
    c.SystemType.set("AT 386/33");
    c.SystemTypeNo.set("S-1001");
    c.Monitor.set("VGA 14\"");
    c.MonitorNo.set("M-22");
    c.Keyboard.set("MF2");
    c.Printer.set("Nadeldrucker");
    c.PrinterNo.set("P-7");
    ComponentPart& k = form.ComponentPart;
    k.CaseRow.Designation.set("Tower");
    k.CaseRow.SerialNo.set("G-1");
    k.CaseRow.Supplier.set("Fa. Schmidt");
    k.CaseRow.TestMark.set("x");
    k.MemoryRow.Designation.set("4 MB");
    k.MemoryRow.Supplier.set("Fa. Schmidt");
    k.MemoryRow.TestMark.set("+");
    k.Extra3Row.Designation.set("Streamer");
    k.Date.set("15.03.1995");
    k.Clerk.set("Frau Kunze");
    form.IrqTable[1].set(IrqEntry("COM1", "4", "", "3F8", ""));
    form.IrqTable[4].set(IrqEntry("Soundkarte", "5", "1", "220", "C800"));
    return form;
}

// The expected sheet of FilledForm with the IRQ/address list, in UTF-8.
std::vector<std::string> FilledSheet() {
    // Device lines put the serial label after 47 columns. Component rows are made of 12 columns
    // for the label, 26 for the designation, 16 for the serial number, 18 for the supplier and 1
    // for the test mark, 73 together; a row without values is its label padded to that width.
    std::vector<std::string> sheet = {
        std::string(24, ' ') + "Formblatt für Rechnersysteme",
        std::string(24, ' ') + Rep("═", 28),
        Rep("─", 33) + " Adresse " + Rep("─", 32),
        "Firma/Name: Meier & Co",
        "Straße:     Hauptstraße 5",
        "PLZ,Ort:    12345 Berlin",
        "Tel: 030 1234   Fax: 030 1235",
        Rep("─", 74),
        Pad("Typ: AT 386/33", 47) + "Ser-Nr.: S-1001",
        Pad("Monitor: VGA 14\"", 47) + "Ser-Nr.: M-22",
        Pad("Tastatur: MF2", 47) + "Ser-Nr.: ",
        Pad("Maus: ", 47) + "Ser-Nr.: ",
        Pad("Drucker: Nadeldrucker", 47) + "Ser-Nr.: P-7",
        Pad("Anderes1: ", 47) + "Ser-Nr.: ",
        Pad("Anderes2: ", 47) + "Ser-Nr.: ",
        Pad("Anderes3: ", 47) + "Ser-Nr.: ",
        "───────────┬───────────────────── Rechner ───────────┬────────────────┬───",
        "           │Bezeichnung              │Ser-Nr.        │Lieferant       │Tst",
        "───────────┴─────────────────────────┴───────────────┴────────────────┴───",
        "Gehäuse     " + Pad("Tower", 26) + Pad("G-1", 16) + Pad("Fa. Schmidt", 18) + "x",
        Pad("Mainboard", 73),
        "Speicher    " + Pad("4 MB", 26) + std::string(16, ' ') + Pad("Fa. Schmidt", 18) + "+",
    };
    for (const char* label :
         {"Grafikkarte", "Harddisk", "Floppy A:", "Floppy B:", "Controller", "Multi IO", "Anderes 1", "Anderes 2"})
        sheet.push_back(Pad(label, 73));
    sheet.push_back(Pad("Anderes 3   Streamer", 73));
    sheet.push_back(" ");
    sheet.push_back(Pad("Datum: 15.03.1995", 21) + Pad("Sachbearbeiter: Frau Kunze", 52));
    sheet.push_back("");
    sheet.push_back(Rep("─", 29) + " IRQ/Adressen-Liste " + Rep("─", 25));
    sheet.push_back("Bezeichnung               IRQ   DMA  I/O  Base ");
    sheet.push_back(Rep("─", 46));
    // One blank more before column 26: the values move under the header.
    sheet.push_back(Pad("COM1", 27) + Pad("4", 10) + Pad("3F8", 11));
    // Here all columns are visible: 27 + 6 + 4 + 5 + 6 = 48, one more than the stored 47 because
    // of the inserted blank.
    sheet.push_back(Pad("Soundkarte", 27) + Pad("5", 6) + Pad("1", 4) + Pad("220", 5) + Pad("C800", 6));
    return sheet;
}

std::vector<std::string> Texts(const std::vector<PrintoutLine>& lines) {
    std::vector<std::string> texts;
    for (const PrintoutLine& line : lines) texts.push_back(Utf8(line.text));
    return texts;
}

// The blank-line option is given in the first call and left out in the second, and both must give
// the same sheet.
TEST(PrintLayout, FileFormOfAFilledFormIsTheExpectedSheet) {
    const std::vector<std::string> expected = FilledSheet();
    const std::vector<std::string> got = Texts(PrintoutLines(FilledForm(), poIrqList | poBlankLines, PrintForm::File));
    // ASSERT, because the loop below indexes both vectors with the same i.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    // Measured against plain numbers, because a wrong width in FilledSheet itself would go
    // unnoticed in the comparison above. The numbers are sheet lines counted from 1, hence n - 1.
    for (const std::size_t n : {3u, 8u, 17u, 18u, 19u, 35u}) EXPECT_EQ(Width(got[n - 1]), 74u) << "line " << n;
    for (std::size_t n = 20; n <= 31; ++n) EXPECT_EQ(Width(got[n - 1]), 73u) << "component row " << n;

    std::string file;
    for (const std::string& line : expected) file += line + "\r\n";
    EXPECT_EQ(PrintoutFileText(PrintoutLines(FilledForm(), poIrqList, PrintForm::File)), file)
        << "UTF-8 with CR LF; the blank-line option changes nothing in a file";
}

// The printer form has one line less, so the indexes part after the last component row:
// printer[31] is the date, file[32], and from there on printer[i] belongs to file[i + 1]. The
// blank-line option is not passed here, yet the blankAfter marks are expected: they are set
// without it.
TEST(PrintLayout, PrinterFormLineFeedsAndBlankLineMarks) {
    const std::vector<PrintoutLine> file = PrintoutLines(FilledForm(), poIrqList, PrintForm::File);
    const std::vector<PrintoutLine> printer = PrintoutLines(FilledForm(), poIrqList, PrintForm::Printer);
    ASSERT_EQ(printer.size() + 1, file.size()) << "no line of one blank before the date";
    EXPECT_EQ(printer[30].text, file[30].text + "\n\n\r");
    EXPECT_EQ(printer[31].text, file[32].text) << "the date line follows the last row";
    EXPECT_EQ(printer[32].text, "\n\r");
    for (std::size_t i = 33; i < printer.size(); ++i) EXPECT_EQ(printer[i].text, file[i + 1].text);

    // Lines without an extra empty line on paper: 1, 3, 8, 17, 18, 19, 31 and
    // 34 to 37 of the sheet (the printer has no line 32, so they shift by one
    // from 33 on).
    const std::vector<std::size_t> noBlank = {1, 3, 8, 17, 18, 19, 31, 33, 34, 35, 36};
    for (std::size_t n = 1; n <= printer.size(); ++n) {
        const bool expected = std::find(noBlank.begin(), noBlank.end(), n) == noBlank.end();
        EXPECT_EQ(printer[n - 1].blankAfter, expected) << "printer line " << n;
    }
}

// With no entries the column header and the rule below it are left out, so the list ends after its
// title: 33 lines up to the date, one empty line and the title make 35. Without the option these
// last two go as well.
TEST(PrintLayout, BlankFormPrintsEveryLabel) {
    const std::vector<std::string> got = Texts(PrintoutLines(BlankFormRecord(), poIrqList, PrintForm::File));
    ASSERT_EQ(got.size(), 35u) << "a list of blank lines is only its two head lines";
    EXPECT_EQ(got[3], "Firma/Name: ");
    // An empty phone number leaves its label's own blank and the three before "Fax:", four in a
    // row.
    EXPECT_EQ(got[6], "Tel:    Fax: ");
    EXPECT_EQ(got[8], Pad("Typ: ", 47) + "Ser-Nr.: ");
    EXPECT_EQ(got[19], Pad("Gehäuse", 73));
    EXPECT_EQ(got[32], Pad("Datum: ", 21) + Pad("Sachbearbeiter: ", 52));
    EXPECT_EQ(got[34], Rep("─", 29) + " IRQ/Adressen-Liste " + Rep("─", 25));
    EXPECT_EQ(PrintoutLines(BlankFormRecord(), 0, PrintForm::File).size(), 33u)
        << "without the option: ends with the date";
}

// Entries come out in slot order, not in the order they were set: slot 6 before slot 13. The count
// is 35 lines as for a blank form, two for the header and its rule, and two entries, 39 in all.
TEST(PrintLayout, IrqHeaderStandsOnceBeforeTheFirstEntry) {
    FormRecord form = BlankFormRecord();
    // Its 4 characters end before column 26, where the extra blank would be inserted, so the
    // result is "LPT1 ".
    form.IrqTable[13].set("LPT1");  // a short line: the blank goes behind it
    form.IrqTable[6].set(IrqEntry("Netzkarte", "10", "", "300", "D000"));
    const std::vector<std::string> got = Texts(PrintoutLines(form, poIrqList, PrintForm::File));
    ASSERT_EQ(got.size(), 39u);
    EXPECT_EQ(got[35], "Bezeichnung               IRQ   DMA  I/O  Base ");
    EXPECT_EQ(got[37], Pad("Netzkarte", 27) + Pad("10", 10) + Pad("300", 5) + Pad("D000", 6));
    EXPECT_EQ(got[38], "LPT1 ");
}

TEST(PrintLayout, FieldsAtTheirLimits) {
    FormRecord form = BlankFormRecord();
    // The clerk's part of the date line is 52 columns, 16 of them for "Sachbearbeiter: ". That
    // leaves 36, so the "XYZ" at the end is cut off in print.
    form.ComponentPart.Clerk.set(std::string(36, 'k') + "XYZ");  // 39 characters
    form.ComponentPart.MemoryRow.Designation.set(std::string(24, 'd'));
    form.CustomerPart.Mouse.set(std::string(43, 'm'));  // "Maus: " + 43 = 49 columns
    form.CustomerPart.MouseNo.set(std::string(20, 's'));
    // The literal is split after each escape because a hex escape takes every hex digit that
    // follows: "\x0cB" in one piece would be a single, larger number. In print each control byte
    // becomes a blank.
    form.CustomerPart.Name.set(
        "A\x0c"
        "B\x1b"
        "C");  // control bytes from a damaged record
    const std::vector<PrintoutLine> lines = PrintoutLines(form, 0, PrintForm::File);

    EXPECT_EQ(lines[32].text, Pad("Datum: ", 21) + "Sachbearbeiter: " + std::string(36, 'k'));
    EXPECT_EQ(lines[21].text, "Speicher    " + std::string(24, 'd') + std::string(37, ' '))
        << "blank serial columns in the memory row";
    EXPECT_EQ(lines[11].text, "Maus: " + std::string(43, 'm') + " Ser-Nr.: " + std::string(20, 's'))
        << "a long value keeps every character and moves the serial";
    // 5 + 43 = 48 columns are past the 47 of the value part, so a single blank separates the
    // serial label. With one character less, as in the next check, the value fills the part
    // exactly and no blank is added.
    EXPECT_EQ(DeviceLine("Typ: ", std::string(43, 't'), "1"), "Typ: " + std::string(43, 't') + " Ser-Nr.: 1");
    EXPECT_EQ(DeviceLine("Typ: ", std::string(42, 't'), "1"), "Typ: " + std::string(42, 't') + "Ser-Nr.: 1")
        << "47 columns exactly: the serial label stays at column 48";
    EXPECT_EQ(lines[3].text, "Firma/Name: A B C");
}

}  // namespace
