/*
 * Finds the text fields of a form record by name through two constant tables, one for single
 * fields and one for component rows. Each entry pairs a name with a function that takes the record
 * and returns references into it, so a lookup copies no text and a write through the result
 * changes the record itself. The record must therefore outlive every reference obtained from it.
 * The name lists are read from the same tables and so agree with the lookups.
 */
#include "tools/sampledata/form_fields.h"

#include <cstring>

namespace sampledata {

namespace {

struct SingleEntry {
    std::string_view name;
    FieldRef (*get)(FormRecord&);
};

// The member's name serves both as the text to look up and as the access path: City gives the
// entry "City" with a function returning FieldRef(r.CustomerPart.City). The lambda captures
// nothing, which lets it convert to the plain function pointer in the table.
#define QB_CUSTOMER_FIELD(field)                                              \
    {                                                                         \
#field, [](FormRecord & r) { return FieldRef(r.CustomerPart.field); } \
    }
#define QB_COMPONENT_FIELD(field)                                              \
    {                                                                          \
#field, [](FormRecord & r) { return FieldRef(r.ComponentPart.field); } \
    }

const SingleEntry kSingleFields[] = {
    QB_CUSTOMER_FIELD(Name),         QB_CUSTOMER_FIELD(City),       QB_CUSTOMER_FIELD(Street),
    QB_CUSTOMER_FIELD(Phone),        QB_CUSTOMER_FIELD(Fax),        QB_CUSTOMER_FIELD(SystemType),
    QB_CUSTOMER_FIELD(SystemTypeNo), QB_CUSTOMER_FIELD(Monitor),    QB_CUSTOMER_FIELD(MonitorNo),
    QB_CUSTOMER_FIELD(Keyboard),     QB_CUSTOMER_FIELD(KeyboardNo), QB_CUSTOMER_FIELD(Mouse),
    QB_CUSTOMER_FIELD(MouseNo),      QB_CUSTOMER_FIELD(Printer),    QB_CUSTOMER_FIELD(PrinterNo),
    QB_CUSTOMER_FIELD(Other1),       QB_CUSTOMER_FIELD(Other1No),   QB_CUSTOMER_FIELD(Other2),
    QB_CUSTOMER_FIELD(Other2No),     QB_CUSTOMER_FIELD(Other3),     QB_CUSTOMER_FIELD(Other3No),
    QB_COMPONENT_FIELD(Date),        QB_COMPONENT_FIELD(Clerk),
};

#undef QB_CUSTOMER_FIELD
#undef QB_COMPONENT_FIELD

std::vector<NamedField> fieldsOf(ComponentRow& row) {
    return {{"Designation", row.Designation},
            {"SerialNo", row.SerialNo},
            {"Supplier", row.Supplier},
            {"TestMark", row.TestMark}};
}

std::vector<NamedField> fieldsOf(MemoryComponentRow& row) {
    return {{"Designation", row.Designation}, {"Supplier", row.Supplier}, {"TestMark", row.TestMark}};
}

struct RowEntry {
    std::string_view name;
    std::vector<NamedField> (*get)(FormRecord&);
};

// Overload resolution on the row's type picks the matching fieldsOf, so a row without a serial
// number needs no special entry here.
#define QB_ROW(row)                                                        \
    {                                                                      \
#row, [](FormRecord & r) { return fieldsOf(r.ComponentPart.row); } \
    }

const RowEntry kRows[] = {
    QB_ROW(CaseRow),     QB_ROW(MainboardRow), QB_ROW(MemoryRow),  QB_ROW(GraphicsRow),
    QB_ROW(HardDiskRow), QB_ROW(FloppyARow),   QB_ROW(FloppyBRow), QB_ROW(ControllerRow),
    QB_ROW(MultiIoRow),  QB_ROW(Extra1Row),    QB_ROW(Extra2Row),  QB_ROW(Extra3Row),
};

#undef QB_ROW

}  // namespace

// Const because only the record behind the pointers changes. Clearing the full width first removes
// what a longer earlier value left: "Bonn" over "Hamburg" gives length 4 and zeros from the fifth
// character on. Text beyond the maximum is cut without notice, so a caller that wants to refuse it
// must compare with maxLength() beforehand.
void FieldRef::setZeroPadded(std::string_view cp437) const {
    const std::size_t n = cp437.size() <= maxLength_ ? cp437.size() : maxLength_;
    std::memset(chars_, 0, maxLength_);
    std::memcpy(chars_, cp437.data(), n);
    *length_ = static_cast<std::uint8_t>(n);
}

std::optional<FieldRef> singleField(FormRecord& record, std::string_view name) {
    for (const SingleEntry& entry : kSingleFields)
        if (entry.name == name) return entry.get(record);
    return std::nullopt;
}

std::optional<std::vector<NamedField>> rowFields(FormRecord& record, std::string_view rowName) {
    for (const RowEntry& entry : kRows)
        if (entry.name == rowName) return entry.get(record);
    return std::nullopt;
}

std::vector<std::string_view> singleFieldNames() {
    std::vector<std::string_view> names;
    for (const SingleEntry& entry : kSingleFields) names.push_back(entry.name);
    return names;
}

std::vector<std::string_view> rowNames() {
    std::vector<std::string_view> names;
    for (const RowEntry& entry : kRows) names.push_back(entry.name);
    return names;
}

}  // namespace sampledata
