/*
 * Turns a form record into the text the load/print dialog shows. BuildPreview collects the
 * customer and computer texts in two local arrays, with labels looked up in the form's field
 * table, then copies them line by line into the dialog's transfer record.
 */
#include "quillbox/output/preview.h"

#include <algorithm>
#include <string_view>

#include "platform/terminal/cp437_literal.h"
#include "quillbox/store/formfields.h"

namespace {

// An empty line counts as blank; a character other than the space, control bytes included, makes
// the line an entry.
bool HasNonBlank(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return c != ' '; });
}

// The preview labels its lines as the printout does.
std::string Label(std::string_view customerField) {
    return std::string(FieldNamed(FormPartId::Customer, customerField).printLabel);
}

}  // namespace

std::string IrqStatusText(const IrqTable& table) {
    const bool entries =
        std::any_of(table.begin(), table.end(), [](const IrqLine& l) { return HasNonBlank(l.view()); });
    return entries ? "IRQ/Adr-Liste enthält Einträge"_cp437 : "keine Einträge in IRQ/Adr-Liste"_cp437;
}

void BuildPreview(const FormRecord& form, LoadPrintData& data) {
    const CustomerPart& c = form.CustomerPart;
    const ComponentPart& k = form.ComponentPart;
    data.IrqStatus.setZeroPadded(IrqStatusText(form.IrqTable));

    // The order here is the order on screen: line i of each array goes to the i-th preview line of
    // its group.
    const std::string customer[kCustomerPreviewLines] = {
        c.Name.get(),
        c.Street.get(),
        c.City.get(),
        Label("Phone") + c.Phone.get() + "   " + Label("Fax") + c.Fax.get(),
    };
    const std::string computer[kComputerPreviewLines] = {
        c.SystemType.get(),
        Label("SystemTypeNo") + c.SystemTypeNo.get(),
        c.Monitor.get(),
        c.Printer.get(),
        k.MainboardRow.Designation.get(),
        k.GraphicsRow.Designation.get(),
        k.HardDiskRow.Designation.get(),
    };
    for (std::size_t i = 0; i < kCustomerPreviewLines; ++i) data.Customer[i].setZeroPadded(customer[i]);
    for (std::size_t i = 0; i < kComputerPreviewLines; ++i) data.Computer[i].setZeroPadded(computer[i]);
}
