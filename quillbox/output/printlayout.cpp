/*
 * Lays out a form as the lines of a printout, in code page 437, for the printer or for a file.
 * PrintoutLines fixes the order: title, customer block, component table, date line and, if chosen,
 * the IRQ list. Each block appends to one shared vector, and each line says whether an extra empty
 * line may follow it. Stored text passes through Field or Printable before it is placed, and the
 * row builders work with fixed columns, counted in bytes.
 */
#include "quillbox/output/printlayout.h"

#include <algorithm>

#include "platform/terminal/cp437_literal.h"

namespace {

// Each frame character is one byte in code page 437, so string lengths equal printed columns.
constexpr char kLine = term::cp437Char(U'─');
constexpr char kDoubleLine = term::cp437Char(U'═');
constexpr char kBar = term::cp437Char(U'│');
constexpr char kTeeDown = term::cp437Char(U'┬');
constexpr char kTeeUp = term::cp437Char(U'┴');

constexpr std::size_t kSerialColumn = 47;  // "Ser-Nr.: " starts behind it
constexpr std::size_t kRowWidth = 73;

std::string Rule(std::size_t n, char c = kLine) { return std::string(n, c); }

// A stored field as printed: control bytes (which a damaged file may hold)
// become blanks, so field data can never drive the printer.
std::string Printable(std::string_view field) {
    std::string text(field);
    // The cast matters where char is signed: umlauts and frame characters from 0x80 up would be
    // negative, hence below 0x20, and would turn into blanks.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
    return text;
}

template <std::size_t N>
std::string Field(const PString<N>& field) {
    return Printable(field.view());
}

// Puts text onto line from 0-based column `at`, cut at the line's end.
void Place(std::string& line, std::size_t at, std::string_view text) {
    // This test also keeps the subtraction below from wrapping around. As many characters are
    // replaced as are put in, so the line keeps its length.
    if (at >= line.size()) return;
    const std::size_t n = std::min(text.size(), line.size() - at);
    line.replace(at, n, text.substr(0, n));
}

bool HasNonBlank(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return c != ' '; });
}

void AddCustomer(std::vector<PrintoutLine>& out, const CustomerPart& c) {
    out.push_back({Rule(33) + " Adresse " + Rule(32), false});
    out.push_back({"Firma/Name: " + Field(c.Name), true});
    out.push_back({"Straße:     "_cp437 + Field(c.Street), true});
    out.push_back({"PLZ,Ort:    " + Field(c.City), true});
    out.push_back({"Tel: " + Field(c.Phone) + "   Fax: " + Field(c.Fax), true});
    out.push_back({Rule(74), false});

    const std::pair<std::string, std::string> devices[] = {
        {"Typ: " + Field(c.SystemType), Field(c.SystemTypeNo)},
        {"Monitor: " + Field(c.Monitor), Field(c.MonitorNo)},
        {"Tastatur: " + Field(c.Keyboard), Field(c.KeyboardNo)},
        {"Maus: " + Field(c.Mouse), Field(c.MouseNo)},
        {"Drucker: " + Field(c.Printer), Field(c.PrinterNo)},
        {"Anderes1: " + Field(c.Other1), Field(c.Other1No)},
        {"Anderes2: " + Field(c.Other2), Field(c.Other2No)},
        {"Anderes3: " + Field(c.Other3), Field(c.Other3No)},
    };
    // The label and value are already joined, so the value argument stays empty.
    for (const auto& [labelAndValue, serial] : devices) out.push_back({DeviceLine(labelAndValue, "", serial), true});
}

std::string Row(const char* label, const ComponentRow& row) {
    return ComponentLine(label, Field(row.Designation), Field(row.SerialNo), Field(row.Supplier), Field(row.TestMark));
}

void AddComponents(std::vector<PrintoutLine>& out, const ComponentPart& k) {
    // The bars stand at columns 11, 37, 53 and 70, counted from 0, and each heading starts right
    // behind its bar, where ComponentLine places the field. The top rule has no tee at 37 because
    // the word "Rechner" covers that column.
    out.push_back({Rule(11) + kTeeDown + Rule(21) + " Rechner " + Rule(11) + kTeeDown + Rule(16) + kTeeDown + Rule(3),
                   false});
    out.push_back({std::string(11, ' ') + kBar + "Bezeichnung" + std::string(14, ' ') + kBar + "Ser-Nr." +
                       std::string(8, ' ') + kBar + "Lieferant" + std::string(7, ' ') + kBar + "Tst",
                   false});
    out.push_back({Rule(11) + kTeeUp + Rule(25) + kTeeUp + Rule(15) + kTeeUp + Rule(16) + kTeeUp + Rule(3), false});

    // The memory row is built by hand because it prints no serial number; Row would ask for one.
    const std::string memory = ComponentLine("Speicher    ", Field(k.MemoryRow.Designation), "",
                                             Field(k.MemoryRow.Supplier), Field(k.MemoryRow.TestMark));
    const std::string rows[] = {
        Row("Gehäuse     "_cp437, k.CaseRow),      Row("Mainboard   ", k.MainboardRow), memory,
        Row("Grafikkarte ", k.GraphicsRow),     Row("Harddisk    ", k.HardDiskRow),  Row("Floppy A:   ", k.FloppyARow),
        Row("Floppy B:   ", k.FloppyBRow),      Row("Controller  ", k.ControllerRow), Row("Multi IO    ", k.MultiIoRow),
        Row("Anderes 1   ", k.Extra1Row),       Row("Anderes 2   ", k.Extra2Row),    Row("Anderes 3   ", k.Extra3Row),
    };
    for (const std::string& row : rows) out.push_back({row, true});
    // The printer's line feeds for the gap before the date are appended to this row; an extra
    // empty line from the option would widen that gap.
    out.back().blankAfter = false;  // the Extra3Row row
}

void AddIrqList(std::vector<PrintoutLine>& out, const IrqTable& table, PrintForm target) {
    out.push_back({target == PrintForm::Printer ? std::string("\n\r") : std::string(), false});
    out.push_back({Rule(29) + " IRQ/Adressen-Liste " + Rule(25), false});
    bool headerDone = false;
    for (const IrqLine& irq : table) {
        std::string line = Printable(irq.view());
        // Control bytes have become blanks by now, so a line holding nothing else is skipped too.
        // If all lines are skipped, the list consists of its title rule without column headings.
        if (!HasNonBlank(line)) continue;
        if (!headerDone) {
            out.push_back({"Bezeichnung               IRQ   DMA  I/O  Base ", false});
            out.push_back({Rule(46), false});
            headerDone = true;
        }
        // The blank moves the text from stored column 25 to column 26, where the heading "IRQ"
        // starts. A shorter line gets the blank at its end.
        line.insert(std::min<std::size_t>(25, line.size()), " ");
        out.push_back({line, true});
    }
}

}  // namespace

// A device text of 16 characters is padded to 47; one of 50 grows to 51, so a blank still
// separates it from the serial label.
std::string DeviceLine(std::string_view label, std::string_view value, std::string_view serial) {
    std::string line = std::string(label) + std::string(value);
    // Up to 47 columns the serial label stands at column 48; a longer device
    // text moves it right rather than losing characters of either.
    line.resize(line.size() > kSerialColumn ? line.size() + 1 : kSerialColumn, ' ');
    return line + "Ser-Nr.: " + std::string(serial);
}

std::string ComponentLine(std::string_view label, std::string_view designation, std::string_view serial,
                          std::string_view supplier, std::string_view testMark) {
    // The row starts as blanks, and each field is cut to its own width, so a long one cannot run
    // into the next: a designation ends at column 35 at the latest, and the serial number starts
    // at 38. The test mark takes column 72, the last of the 73, under the middle of "Tst".
    std::string line(kRowWidth, ' ');
    Place(line, 0, label.substr(0, 12));
    Place(line, 12, designation.substr(0, 24));
    Place(line, 38, serial.substr(0, 14));
    Place(line, 54, supplier.substr(0, 15));
    Place(line, 72, testMark.substr(0, 1));
    return line;
}

std::string DateLine(std::string_view date, std::string_view clerk) {
    std::string line(kRowWidth, ' ');
    // "Datum: " takes 7 columns and the date at most 14, which fills columns 0 to 20; the clerk's
    // label follows at 21. The clerk's name starts at 37 and is cut after 36 characters.
    Place(line, 0, "Datum: " + std::string(date.substr(0, 14)));
    Place(line, 21, "Sachbearbeiter: " + std::string(clerk));
    return line;
}

std::vector<PrintoutLine> PrintoutLines(const FormRecord& form, std::uint16_t options, PrintForm target) {
    std::vector<PrintoutLine> out;
    out.push_back({std::string(24, ' ') + "Formblatt für Rechnersysteme"_cp437, false});
    // The double rule is as long as the title, 28 characters, and starts at the same column.
    out.push_back({std::string(24, ' ') + Rule(28, kDoubleLine), true});
    AddCustomer(out, form.CustomerPart);
    AddComponents(out, form.ComponentPart);
    // Two empty lines before the date: on paper made of line feeds behind the
    // last row (whatever the options), in the file a line of one blank.
    if (target == PrintForm::Printer)
        out.back().text += "\n\n\r";
    else
        out.push_back({" ", false});
    out.push_back({DateLine(Field(form.ComponentPart.Date), Field(form.ComponentPart.Clerk)), true});
    if (options & poIrqList) AddIrqList(out, form.IrqTable, target);
    return out;
}
