/*
 * Reads and writes the length-prefixed texts of a form's two parts in place, at the offsets the
 * field tables give. Each public call first tests that the field lies in its part. Reading yields
 * a view into the part, valid only while that lives.
 */
#include "quillbox/store/formfields.h"

#include <algorithm>
#include <cstring>

namespace {

// A part's field by its offset: the checks in the header make the offset and
// the length those of the record member.
// A field of the other part reads as empty and is never written.
bool InPart(std::size_t partOffset, std::size_t partSize, const FormField& field) {
    // The 1 is the length byte: Other3No, 742 + 20 + 1, ends exactly at the customer part's 763
    // bytes.
    return field.offset >= partOffset && field.offset + field.length + 1u <= partOffset + partSize;
}

std::string_view TextAt(const std::uint8_t* part, std::size_t partOffset, const FormField& field) {
    const std::uint8_t* at = part + (field.offset - partOffset);
    // A stored length above the field's room is cut, so the view never reaches the next field.
    const std::size_t size = std::min<std::size_t>(at[0], field.length);
    return std::string_view(reinterpret_cast<const char*>(at + 1), size);
}

void SetTextAt(std::uint8_t* part, std::size_t partOffset, const FormField& field, std::string_view text) {
    std::uint8_t* at = part + (field.offset - partOffset);
    const std::size_t n = std::min<std::size_t>(text.size(), field.length);
    // Bytes behind a shorter text keep their old content, so records with equal texts can still
    // differ in a memcmp.
    std::memcpy(at + 1, text.data(), n);
    at[0] = static_cast<std::uint8_t>(n);
}

}  // namespace

std::string_view FieldText(const CustomerPart& part, const FormField& field) {
    if (!InPart(kCustomerPartOffset, sizeof part, field)) return {};
    return TextAt(reinterpret_cast<const std::uint8_t*>(&part), kCustomerPartOffset, field);
}
std::string_view FieldText(const ComponentPart& part, const FormField& field) {
    if (!InPart(kComponentPartOffset, sizeof part, field)) return {};
    // Offsets count from the record's start: CaseRow.Designation, 763, is byte 0 here.
    return TextAt(reinterpret_cast<const std::uint8_t*>(&part), kComponentPartOffset, field);
}
void SetFieldText(CustomerPart& part, const FormField& field, std::string_view text) {
    if (InPart(kCustomerPartOffset, sizeof part, field))
        SetTextAt(reinterpret_cast<std::uint8_t*>(&part), kCustomerPartOffset, field, text);
}
void SetFieldText(ComponentPart& part, const FormField& field, std::string_view text) {
    if (InPart(kComponentPartOffset, sizeof part, field))
        SetTextAt(reinterpret_cast<std::uint8_t*>(&part), kComponentPartOffset, field, text);
}
