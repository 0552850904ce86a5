// The columns of a form in a CSV file: one row is a whole form. The headers
// are for a spreadsheet user, so they are what the form window shows:
//
//   "Formular"                 the form number (1, 2, ...; not read back)
//   the customer part          each field's label without its hotkey tilde
//                              ("Name/Firma", "PLZ,Ort", "Straße", ...); a
//                              serial-number field, labelled "Nr" beside the
//                              device, is the device's label and "Nr"
//                              ("Monitor Nr", "Anderes1 Nr")
//   the components table       row label and column ("Gehäuse Bezeichnung",
//                              "Gehäuse Seriennr.", "Gehäuse Lieferant",
//                              "Gehäuse Test"); the memory row has no serial
//                              number
//   "Datum", "Sachbearbeiter"  their labels
//   "IRQ/Adressen 1" .. 14     each line of the IRQ/address list whole, as
//                              stored: its columns are fixed positions, and
//                              the whole line is what reads back exactly
//   "Notiz"                    the form's note, empty without one
//
// Every header is unique (a test holds them to that), so the columns may
// come in any order when a CSV file is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quillbox/store/formfields.h"

namespace cli {

enum class ColumnKind : std::uint8_t { FormNumber, Field, IrqLine, Note };

struct FormColumn {
    std::string header;  // UTF-8
    ColumnKind kind = ColumnKind::Field;
    FormPartId part = FormPartId::Customer;  // Field
    const FormField* field = nullptr;        // Field
    std::size_t irqLine = 0;                 // IrqLine: 0..13
};

// Every column of a form in the order of the form: number, customer part,
// components part, IRQ lines, note.
std::vector<FormColumn> FormColumns();

// The stored text of a Field or IrqLine column (code page 437; a length
// byte above the room reads as the room); empty for the other kinds.
std::string_view StoredText(const FormRecord& record, const FormColumn& column);
// The room of a Field or IrqLine column in characters; 0 for the others.
std::size_t RoomOf(const FormColumn& column);
// Stores `cp437` (at most the room) in a Field or IrqLine column.
void StoreText(FormRecord& record, const FormColumn& column, std::string_view cp437);

}  // namespace cli
