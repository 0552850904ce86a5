// The serial numbers of a form: which fields hold one, and when two of
// them are the same number. The customer part has one beside each unit
// (the fields labelled "Nr", printed as "Ser-Nr."), the components table
// one in each row but the memory's: 19 in all.
//
// Two serial numbers are the same when they read the same: blanks at the
// ends do not count and a-z equal A-Z (umlauts stay as they are, as in
// the search). A field that holds no letter or digit (empty, blanks, a
// "-" or "?" put in for a number not known) holds no serial number.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "quillbox/store/formfields.h"

constexpr bool IsSerialNumberField(const FormField& field) {
    if (field.row >= 0) return ColumnOf(field) == "SerialNo";
    return field.label.text == "Nr";
}

inline constexpr std::size_t kSerialFieldsPerForm = 19;

namespace serial_fields_detail {

constexpr std::array<const FormField*, kSerialFieldsPerForm> Collect() {
    std::array<const FormField*, kSerialFieldsPerForm> fields{};
    std::size_t n = 0;
    for (FormPartId part : kFormParts)
        for (const FormField& field : FieldsOf(part))
            if (IsSerialNumberField(field)) fields.at(n++) = &field;  // one too many does not compile
    if (n != kSerialFieldsPerForm) throw "a serial number field is missing";
    return fields;
}

}  // namespace serial_fields_detail

// The serial number fields in record order.
inline constexpr std::array<const FormField*, kSerialFieldsPerForm> kSerialNumberFields =
    serial_fields_detail::Collect();

// The field that says what a serial number belongs to: the unit in front
// of it ("Monitor") or the designation of its components row ("Gehäuse").
constexpr const FormField& OwnerOfSerial(const FormField& serial) {
    const std::span<const FormField> fields = FieldsOf(serial.row >= 0 ? FormPartId::Component : FormPartId::Customer);
    const FormField* before = nullptr;
    for (const FormField& field : fields) {
        if (&field == &serial) break;
        if (serial.row < 0 || (field.row == serial.row && ColumnOf(field) == "Designation")) before = &field;
    }
    if (before == nullptr) throw "a serial number without its owner";
    return *before;
}

// What a serial number belongs to as the printout names it, without its
// colon and blanks: "Monitor", "Grafikkarte", "Floppy A".
std::string SerialOwnerName(const FormField& serial);

// `text` without the blanks at its ends.
std::string_view TrimBlanks(std::string_view text);

// A field's text as it is compared: without the blanks at its ends, a-z
// turned into A-Z; empty when it holds no letter or digit (A-Z, a-z, 0-9
// or a character above 127, the umlauts among them), so no serial number.
std::string SerialKey(std::string_view text);
