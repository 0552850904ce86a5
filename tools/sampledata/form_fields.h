// The text fields of a form by the names the sample source uses, which are
// the record's own field names: `Name`, `Monitor`, `Date`, ... for single
// fields, `CaseRow`, `MemoryRow`, ... for the component rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "quillbox/store/formrecord.h"

namespace sampledata {

// One length-prefixed field inside a record, whatever its maximum.
class FieldRef {
public:
    template <std::size_t N>
    FieldRef(PString<N>& field) : length_(&field.length), chars_(field.chars), maxLength_(N) {}

    std::size_t maxLength() const { return maxLength_; }
    bool empty() const { return *length_ == 0; }
    // Stores `cp437` (at most maxLength() characters) with zeros behind it,
    // as the program stores a field it takes over from the form window.
    void setZeroPadded(std::string_view cp437) const;

private:
    std::uint8_t* length_;
    std::uint8_t* chars_;
    std::size_t maxLength_;
};

struct NamedField {
    std::string_view name;
    FieldRef field;
};

// A field of CustomerPart, or Date or Clerk; empty for any other name.
std::optional<FieldRef> singleField(FormRecord& record, std::string_view name);

// The fields of a component row in their stored order: Designation,
// SerialNo (not in MemoryRow), Supplier, TestMark; empty for an unknown row.
std::optional<std::vector<NamedField>> rowFields(FormRecord& record, std::string_view rowName);

// Every name singleField and rowFields know, in record order.
std::vector<std::string_view> singleFieldNames();
std::vector<std::string_view> rowNames();

}  // namespace sampledata
