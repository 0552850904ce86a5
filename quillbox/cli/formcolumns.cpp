/*
 * Describes the export's columns and connects each with its place in a form record. FormColumns
 * lists the form number, the fields of each part, the IRQ lines and the note, in that order.
 * StoredText, RoomOf and StoreText then choose by the column's kind; number and note have no text
 * in the record, so these give an empty text, a room of 0 and no change.
 */
#include "quillbox/cli/formcolumns.h"

#include <array>

#include "platform/text/cp437.h"

namespace cli {
namespace {

// A window label as a heading: no hotkey tilde, no blanks it was padded with.
std::string LabelText(std::string_view label) {
    std::string text;
    // Tildes go wherever they stand: "~N~ame  " becomes "Name".
    for (const char c : label)
        if (c != '~') text += c;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return term::cp437ToUtf8(text);
}

// The heading of a column of the components table.
std::string_view TableColumnName(std::string_view column) {
    if (column == "Designation") return "Bezeichnung";
    if (column == "SerialNo") return "Seriennr.";
    if (column == "Supplier") return "Lieferant";
    return "Test";  // TestMark, headed "Tst" in the window
}

}  // namespace

std::vector<FormColumn> FormColumns() {
    std::vector<FormColumn> columns;
    columns.push_back({"Formular", ColumnKind::FormNumber});
    for (const FormPartId part : kFormParts) {
        std::string previous;                     // the label of the field before, for "Nr"
        std::array<std::string, 16> rowLabels{};  // the components table's row labels
        for (const FormField& field : FieldsOf(part)) {
            // The column points into the field table and holds no copy, so the table must outlive
            // it.
            FormColumn column{{}, ColumnKind::Field, part, &field};
            const std::string label = LabelText(field.label.text);
            if (field.row >= 0) {
                const auto row = static_cast<std::size_t>(field.row);
                // A row's label is remembered for its fields without one. The labelled field must
                // therefore come first in its row, or the headings before it would begin with a
                // blank. `rowLabels` has 16 places, so row numbers must stay below 16.
                if (!label.empty()) rowLabels[row] = label;
                column.header = rowLabels[row] + " " + std::string(TableColumnName(ColumnOf(field)));
            } else if (label == "Nr") {
                // "Nr" alone would not tell which number is meant: after a field "Rechnung" the
                // heading is "Rechnung Nr". `previous` stays as it is, as it does for table
                // fields.
                column.header = previous + " Nr";
            } else {
                column.header = label;
                previous = label;
            }
            columns.push_back(std::move(column));
        }
    }
    for (std::size_t line = 0; line < kIrqLineCount; ++line) {
        FormColumn column{"IRQ/Adressen " + std::to_string(line + 1), ColumnKind::IrqLine};
        // Counted from 0 as an index into IrqTable, while the heading counts from 1.
        column.irqLine = line;
        columns.push_back(std::move(column));
    }
    columns.push_back({"Notiz", ColumnKind::Note});
    return columns;
}

std::string_view StoredText(const FormRecord& record, const FormColumn& column) {
    switch (column.kind) {
        case ColumnKind::Field:
            return column.part == FormPartId::Customer ? FieldText(record.CustomerPart, *column.field)
                                                       : FieldText(record.ComponentPart, *column.field);
        case ColumnKind::IrqLine: return record.IrqTable[column.irqLine].view();
        default: return {};
    }
}

std::size_t RoomOf(const FormColumn& column) {
    switch (column.kind) {
        case ColumnKind::Field: return column.field->length;
        case ColumnKind::IrqLine: return IrqLine::kMaxLength;
        // The spreadsheet export puts widths of its own in place of this 0.
        default: return 0;
    }
}

void StoreText(FormRecord& record, const FormColumn& column, std::string_view cp437) {
    switch (column.kind) {
        case ColumnKind::Field:
            // The field's description belongs to one part, so the column's part decides which half
            // of the record it is applied to.
            if (column.part == FormPartId::Customer)
                SetFieldText(record.CustomerPart, *column.field, cp437);
            else
                SetFieldText(record.ComponentPart, *column.field, cp437);
            break;
        case ColumnKind::IrqLine: record.IrqTable[column.irqLine].set(cp437); break;
        default: break;
    }
}

}  // namespace cli
