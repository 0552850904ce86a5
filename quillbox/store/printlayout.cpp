#include "quillbox/store/printlayout.h"

#include <algorithm>

#include "platform/terminal/cp437_literal.h"
#include "quillbox/store/formfields.h"

namespace {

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
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
    return text;
}

// Puts text onto line from 0-based column `at`, cut at the line's end.
void Place(std::string& line, std::size_t at, std::string_view text) {
    if (at >= line.size()) return;
    const std::size_t n = std::min(text.size(), line.size() - at);
    line.replace(at, n, text.substr(0, n));
}

bool HasNonBlank(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return c != ' '; });
}

std::string Value(const CustomerPart& c, const FormField& f) { return Printable(FieldText(c, f)); }
std::string Value(const ComponentPart& k, const FormField& f) { return Printable(FieldText(k, f)); }

std::string Labelled(const CustomerPart& c, const FormField& f) { return std::string(f.printLabel) + Value(c, f); }

constexpr const FormField& Customer(std::string_view name) { return FieldNamed(FormPartId::Customer, name); }
constexpr const FormField& Component(std::string_view name) { return FieldNamed(FormPartId::Component, name); }

void AddCustomer(std::vector<PrintoutLine>& out, const CustomerPart& c) {
    out.push_back({Rule(33) + " Adresse " + Rule(32), false});
    out.push_back({Labelled(c, Customer("Name")), true});
    out.push_back({Labelled(c, Customer("Street")), true});
    out.push_back({Labelled(c, Customer("City")), true});
    out.push_back({Labelled(c, Customer("Phone")) + "   " + Labelled(c, Customer("Fax")), true});
    out.push_back({Rule(74), false});

    // The units follow the address in the table, each with its number behind it.
    const std::span<const FormField> fields = kCustomerFields;
    const std::size_t firstUnit = static_cast<std::size_t>(&Customer("SystemType") - fields.data());
    for (std::size_t i = firstUnit; i + 1 < fields.size(); i += 2)
        out.push_back({DeviceLine(Labelled(c, fields[i]), "", Value(c, fields[i + 1])), true});
}

// The value of the field of components row `row` whose name ends in
// `column`; empty when the row has no such field (the memory row's serial).
std::string RowValue(const ComponentPart& k, int row, std::string_view column) {
    for (const FormField& f : kComponentFields) {
        if (f.row == row && ColumnOf(f) == column) return Value(k, f);
    }
    return {};
}

void AddComponents(std::vector<PrintoutLine>& out, const ComponentPart& k) {
    out.push_back(
        {Rule(11) + kTeeDown + Rule(21) + " Rechner " + Rule(11) + kTeeDown + Rule(16) + kTeeDown + Rule(3), false});
    out.push_back({std::string(11, ' ') + kBar + "Bezeichnung" + std::string(14, ' ') + kBar + "Ser-Nr." +
                       std::string(8, ' ') + kBar + "Lieferant" + std::string(7, ' ') + kBar + "Tst",
                   false});
    out.push_back({Rule(11) + kTeeUp + Rule(25) + kTeeUp + Rule(15) + kTeeUp + Rule(16) + kTeeUp + Rule(3), false});

    for (const FormField& f : kComponentFields) {
        if (f.row < 0 || ColumnOf(f) != "Designation") continue;
        out.push_back({ComponentLine(f.printLabel, Value(k, f), RowValue(k, f.row, "SerialNo"),
                                     RowValue(k, f.row, "Supplier"), RowValue(k, f.row, "TestMark")),
                       true});
    }
    out.back().blankAfter = false;  // the Extra3Row row
}

void AddIrqList(std::vector<PrintoutLine>& out, const IrqTable& table, PrintForm target) {
    out.push_back({target == PrintForm::Printer ? std::string("\n\r") : std::string(), false});
    out.push_back({Rule(29) + " IRQ/Adressen-Liste " + Rule(25), false});
    bool headerDone = false;
    for (const IrqLine& irq : table) {
        std::string line = Printable(irq.view());
        if (!HasNonBlank(line)) continue;
        if (!headerDone) {
            out.push_back({"Bezeichnung               IRQ   DMA  I/O  Base ", false});
            out.push_back({Rule(46), false});
            headerDone = true;
        }
        line.insert(std::min<std::size_t>(25, line.size()), " ");
        out.push_back({line, true});
    }
}

}  // namespace

std::string DeviceLine(std::string_view label, std::string_view value, std::string_view serial) {
    std::string line = std::string(label) + std::string(value);
    // Up to 47 columns the serial label stands at column 48; a longer device
    // text moves it right rather than losing characters of either.
    line.resize(line.size() > kSerialColumn ? line.size() + 1 : kSerialColumn, ' ');
    return line + std::string(Customer("SystemTypeNo").printLabel) + std::string(serial);
}

std::string ComponentLine(std::string_view label, std::string_view designation, std::string_view serial,
                          std::string_view supplier, std::string_view testMark) {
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
    Place(line, 0, std::string(Component("Date").printLabel) + std::string(date.substr(0, 14)));
    Place(line, 21, std::string(Component("Clerk").printLabel) + std::string(clerk));
    return line;
}

std::vector<PrintoutLine> PrintoutLines(const FormRecord& form, std::uint16_t options, PrintForm target) {
    std::vector<PrintoutLine> out;
    out.push_back({std::string(24, ' ') + "Formblatt für Rechnersysteme"_cp437, false});
    out.push_back({std::string(24, ' ') + Rule(28, kDoubleLine), true});
    AddCustomer(out, form.CustomerPart);
    AddComponents(out, form.ComponentPart);
    // Two empty lines before the date: on paper made of line feeds behind the
    // last row (whatever the options), in the file a line of one blank.
    if (target == PrintForm::Printer)
        out.back().text += "\n\n\r";
    else
        out.push_back({" ", false});
    out.push_back(
        {DateLine(Value(form.ComponentPart, Component("Date")), Value(form.ComponentPart, Component("Clerk"))), true});
    if (options & poIrqList) AddIrqList(out, form.IrqTable, target);
    return out;
}
