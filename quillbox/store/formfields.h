// The fields of the two parts of the form window, one table each: every
// fact about a field stands in its one row, and the window's input lines,
// the record checks, the list takeover and the print layout are read from
// it. The rows are in record order, which is also the order of the input
// lines and of the window's data record. Each field's name is its member
// path in the record ("Name", "CaseRow.Designation"); names are stable, so
// whatever writes fields out by name can rely on them.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/terminal/cp437_literal.h"
#include "quillbox/store/fieldcontexts.h"
#include "quillbox/store/formrecord.h"

enum class FormPartId : std::uint8_t { Customer, Component };

// The length byte of a field and its room, as the record member gives them;
// only the compile-time checks below use it.
struct FieldRef {
    std::uint8_t* length;
    std::size_t maxLength;
};
template <std::size_t N>
constexpr FieldRef RefOf(PString<N>& field) {
    return {&field.length, N};
}

// A text in a window row: columns from..to as the bounds of a view.
struct WindowText {
    std::string_view text;  // empty: none
    std::uint8_t from = 0, to = 0;
};

struct FormField {
    std::string_view name;            // the member path in its part of the record
    FieldRef (*member)(FormRecord&);  // that member, for the record checks
    std::uint16_t offset;             // record offset of the length byte
    std::uint8_t length;              // at most this many characters; the field takes length + 1 bytes
    struct {
        std::uint8_t y, from, to;  // the input line's row and columns in its window
    } line;
    WindowText label;             // the line's label, inserted behind it (row of the line)
    std::string_view printLabel;  // what the printout puts before the value
    std::uint16_t listContext;    // the line's help context; from 2009 on it selects a default list
    std::int8_t row;              // the row of the components table (0 = CaseRow), -1 outside it
    bool ruleAbove;               // a double line across the window in the row above
    WindowText caption;           // a static text in the line's row, inserted before the line
};

// Ties a field's name to its record member, so neither can drift alone.
#define QB_FIELD(part, path) #path, [](FormRecord & r) { return RefOf(r.part.path); }

inline constexpr FormField kCustomerFields[] = {
    {QB_FIELD(CustomerPart, Name),
     0,
     63,
     {1, 13, 78},
     {"~N~ame/Firma", 1, 12},
     "Firma/Name: ",
     hcAddressList,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, City),
     64,
     66,
     {2, 10, 78},
     {"~P~LZ,Ort", 1, 9},
     "PLZ,Ort:    ",
     hcAddressList,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, Street),
     131,
     67,
     {3, 9, 78},
     {"~S~traße"_cp437, 1, 8},
     "Straße:     "_cp437,
     hcAddressList,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, Phone), 199, 31, {4, 6, 39}, {"~T~el", 1, 5}, "Tel: ", hcAddressList, -1, false, {}},
    {QB_FIELD(CustomerPart, Fax), 231, 32, {4, 44, 78}, {"F~a~x", 39, 43}, "Fax: ", hcAddressList, -1, false, {}},
    {QB_FIELD(CustomerPart, SystemType), 264, 44, {6, 6, 52}, {"T~y~p", 1, 5}, "Typ: ", hcSystemTypeList, -1, true, {}},
    {QB_FIELD(CustomerPart, SystemTypeNo), 309, 20, {6, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
    {QB_FIELD(CustomerPart, Monitor),
     330,
     40,
     {8, 10, 52},
     {"~M~onitor", 1, 9},
     "Monitor: ",
     hcMonitorList,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, MonitorNo), 371, 20, {8, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
    {QB_FIELD(CustomerPart, Keyboard),
     392,
     39,
     {10, 11, 52},
     {"Tastatu~r~", 1, 10},
     "Tastatur: ",
     hcKeyboardList,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, KeyboardNo), 432, 20, {10, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
    {QB_FIELD(CustomerPart, Mouse), 453, 43, {12, 7, 52}, {"Ma~u~s", 1, 6}, "Maus: ", hcMouseList, -1, false, {}},
    {QB_FIELD(CustomerPart, MouseNo), 497, 20, {12, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
    {QB_FIELD(CustomerPart, Printer),
     518,
     40,
     {14, 10, 52},
     {"Dru~c~ker", 1, 9},
     "Drucker: ",
     hcPrinterList,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, PrinterNo), 559, 20, {14, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
    {QB_FIELD(CustomerPart, Other1),
     580,
     39,
     {16, 11, 52},
     {"Anderes~1~", 1, 10},
     "Anderes1: ",
     hcOther1List,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, Other1No), 620, 20, {16, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
    {QB_FIELD(CustomerPart, Other2),
     641,
     39,
     {18, 11, 52},
     {"Anderes~2~", 1, 10},
     "Anderes2: ",
     hcOther2List,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, Other2No), 681, 20, {18, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
    {QB_FIELD(CustomerPart, Other3),
     702,
     39,
     {20, 11, 52},
     {"Anderes~3~", 1, 10},
     "Anderes3: ",
     hcOther3List,
     -1,
     false,
     {}},
    {QB_FIELD(CustomerPart, Other3No), 742, 20, {20, 56, 78}, {"Nr", 52, 55}, "Ser-Nr.: ", hcNoHelp, -1, false, {}},
};
inline constexpr FormField kComponentFields[] = {
    {QB_FIELD(ComponentPart, CaseRow.Designation),
     763,
     24,
     {1, 13, 39},
     {"~G~ehäuse   "_cp437, 1, 12},
     "Gehäuse     "_cp437,
     hcFirstDesignationList + 0,
     0,
     false,
     {}},
    {QB_FIELD(ComponentPart, CaseRow.SerialNo), 788, 14, {1, 40, 56}, {"", 0, 0}, "", hcNoHelp, 0, false, {}},
    {QB_FIELD(ComponentPart, CaseRow.Supplier),
     803,
     15,
     {1, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 0,
     0,
     false,
     {}},
    {QB_FIELD(ComponentPart, CaseRow.TestMark), 819, 1, {1, 75, 78}, {"", 0, 0}, "", hcNoHelp, 0, false, {}},
    {QB_FIELD(ComponentPart, MainboardRow.Designation),
     821,
     24,
     {3, 13, 39},
     {"~M~ainboard ", 1, 12},
     "Mainboard   ",
     hcFirstDesignationList + 1,
     1,
     false,
     {}},
    {QB_FIELD(ComponentPart, MainboardRow.SerialNo), 846, 14, {3, 40, 56}, {"", 0, 0}, "", hcNoHelp, 1, false, {}},
    {QB_FIELD(ComponentPart, MainboardRow.Supplier),
     861,
     15,
     {3, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 1,
     1,
     false,
     {}},
    {QB_FIELD(ComponentPart, MainboardRow.TestMark), 877, 1, {3, 75, 78}, {"", 0, 0}, "", hcNoHelp, 1, false, {}},
    {QB_FIELD(ComponentPart, MemoryRow.Designation),
     879,
     24,
     {4, 13, 39},
     {"~S~peicher  ", 1, 12},
     "Speicher    ",
     hcFirstDesignationList + 2,
     2,
     false,
     {}},
    {QB_FIELD(ComponentPart, MemoryRow.Supplier),
     904,
     15,
     {4, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 2,
     2,
     false,
     {"Lieferant", 47, 56}},
    {QB_FIELD(ComponentPart, MemoryRow.TestMark), 920, 1, {4, 75, 78}, {"", 0, 0}, "", hcNoHelp, 2, false, {}},
    {QB_FIELD(ComponentPart, GraphicsRow.Designation),
     922,
     24,
     {6, 13, 39},
     {"G~r~afik    ", 1, 12},
     "Grafikkarte ",
     hcFirstDesignationList + 3,
     3,
     false,
     {}},
    {QB_FIELD(ComponentPart, GraphicsRow.SerialNo), 947, 14, {6, 40, 56}, {"", 0, 0}, "", hcNoHelp, 3, false, {}},
    {QB_FIELD(ComponentPart, GraphicsRow.Supplier),
     962,
     15,
     {6, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 3,
     3,
     false,
     {}},
    {QB_FIELD(ComponentPart, GraphicsRow.TestMark), 978, 1, {6, 75, 78}, {"", 0, 0}, "", hcNoHelp, 3, false, {}},
    {QB_FIELD(ComponentPart, HardDiskRow.Designation),
     980,
     24,
     {8, 13, 39},
     {"~H~arddisk  ", 1, 12},
     "Harddisk    ",
     hcFirstDesignationList + 4,
     4,
     false,
     {}},
    {QB_FIELD(ComponentPart, HardDiskRow.SerialNo), 1005, 14, {8, 40, 56}, {"", 0, 0}, "", hcNoHelp, 4, false, {}},
    {QB_FIELD(ComponentPart, HardDiskRow.Supplier),
     1020,
     15,
     {8, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 4,
     4,
     false,
     {}},
    {QB_FIELD(ComponentPart, HardDiskRow.TestMark), 1036, 1, {8, 75, 78}, {"", 0, 0}, "", hcNoHelp, 4, false, {}},
    {QB_FIELD(ComponentPart, FloppyARow.Designation),
     1038,
     24,
     {9, 13, 39},
     {"Floppy ~A~  ", 1, 12},
     "Floppy A:   ",
     hcFirstDesignationList + 5,
     5,
     false,
     {}},
    {QB_FIELD(ComponentPart, FloppyARow.SerialNo), 1063, 14, {9, 40, 56}, {"", 0, 0}, "", hcNoHelp, 5, false, {}},
    {QB_FIELD(ComponentPart, FloppyARow.Supplier),
     1078,
     15,
     {9, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 5,
     5,
     false,
     {}},
    {QB_FIELD(ComponentPart, FloppyARow.TestMark), 1094, 1, {9, 75, 78}, {"", 0, 0}, "", hcNoHelp, 5, false, {}},
    {QB_FIELD(ComponentPart, FloppyBRow.Designation),
     1096,
     24,
     {10, 13, 39},
     {"Floppy ~B~  ", 1, 12},
     "Floppy B:   ",
     hcFirstDesignationList + 6,
     6,
     false,
     {}},
    {QB_FIELD(ComponentPart, FloppyBRow.SerialNo), 1121, 14, {10, 40, 56}, {"", 0, 0}, "", hcNoHelp, 6, false, {}},
    {QB_FIELD(ComponentPart, FloppyBRow.Supplier),
     1136,
     15,
     {10, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 6,
     6,
     false,
     {}},
    {QB_FIELD(ComponentPart, FloppyBRow.TestMark), 1152, 1, {10, 75, 78}, {"", 0, 0}, "", hcNoHelp, 6, false, {}},
    {QB_FIELD(ComponentPart, ControllerRow.Designation),
     1154,
     24,
     {12, 13, 39},
     {"~C~ontroller", 1, 12},
     "Controller  ",
     hcFirstDesignationList + 7,
     7,
     false,
     {}},
    {QB_FIELD(ComponentPart, ControllerRow.SerialNo), 1179, 14, {12, 40, 56}, {"", 0, 0}, "", hcNoHelp, 7, false, {}},
    {QB_FIELD(ComponentPart, ControllerRow.Supplier),
     1194,
     15,
     {12, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 7,
     7,
     false,
     {}},
    {QB_FIELD(ComponentPart, ControllerRow.TestMark), 1210, 1, {12, 75, 78}, {"", 0, 0}, "", hcNoHelp, 7, false, {}},
    {QB_FIELD(ComponentPart, MultiIoRow.Designation),
     1212,
     24,
     {13, 13, 39},
     {"M~u~lti IO  ", 1, 12},
     "Multi IO    ",
     hcFirstDesignationList + 8,
     8,
     false,
     {}},
    {QB_FIELD(ComponentPart, MultiIoRow.SerialNo), 1237, 14, {13, 40, 56}, {"", 0, 0}, "", hcNoHelp, 8, false, {}},
    {QB_FIELD(ComponentPart, MultiIoRow.Supplier),
     1252,
     15,
     {13, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 8,
     8,
     false,
     {}},
    {QB_FIELD(ComponentPart, MultiIoRow.TestMark), 1268, 1, {13, 75, 78}, {"", 0, 0}, "", hcNoHelp, 8, false, {}},
    {QB_FIELD(ComponentPart, Extra1Row.Designation),
     1270,
     24,
     {15, 13, 39},
     {"Anderes~1~  ", 1, 12},
     "Anderes 1   ",
     hcFirstDesignationList + 9,
     9,
     false,
     {}},
    {QB_FIELD(ComponentPart, Extra1Row.SerialNo), 1295, 14, {15, 40, 56}, {"", 0, 0}, "", hcNoHelp, 9, false, {}},
    {QB_FIELD(ComponentPart, Extra1Row.Supplier),
     1310,
     15,
     {15, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 9,
     9,
     false,
     {}},
    {QB_FIELD(ComponentPart, Extra1Row.TestMark), 1326, 1, {15, 75, 78}, {"", 0, 0}, "", hcNoHelp, 9, false, {}},
    {QB_FIELD(ComponentPart, Extra2Row.Designation),
     1328,
     24,
     {16, 13, 39},
     {"Anderes~2~  ", 1, 12},
     "Anderes 2   ",
     hcFirstDesignationList + 10,
     10,
     false,
     {}},
    {QB_FIELD(ComponentPart, Extra2Row.SerialNo), 1353, 14, {16, 40, 56}, {"", 0, 0}, "", hcNoHelp, 10, false, {}},
    {QB_FIELD(ComponentPart, Extra2Row.Supplier),
     1368,
     15,
     {16, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 10,
     10,
     false,
     {}},
    {QB_FIELD(ComponentPart, Extra2Row.TestMark), 1384, 1, {16, 75, 78}, {"", 0, 0}, "", hcNoHelp, 10, false, {}},
    {QB_FIELD(ComponentPart, Extra3Row.Designation),
     1386,
     24,
     {17, 13, 39},
     {"Anderes~3~  ", 1, 12},
     "Anderes 3   ",
     hcFirstDesignationList + 11,
     11,
     false,
     {}},
    {QB_FIELD(ComponentPart, Extra3Row.SerialNo), 1411, 14, {17, 40, 56}, {"", 0, 0}, "", hcNoHelp, 11, false, {}},
    {QB_FIELD(ComponentPart, Extra3Row.Supplier),
     1426,
     15,
     {17, 57, 74},
     {"", 0, 0},
     "",
     hcFirstSupplierList + 11,
     11,
     false,
     {}},
    {QB_FIELD(ComponentPart, Extra3Row.TestMark), 1442, 1, {17, 75, 78}, {"", 0, 0}, "", hcNoHelp, 11, false, {}},
    {QB_FIELD(ComponentPart, Date), 1444, 10, {20, 8, 20}, {"Da~t~um", 1, 7}, "Datum: ", hcNoHelp, -1, true, {}},
    {QB_FIELD(ComponentPart, Clerk),
     1455,
     39,
     {20, 37, 78},
     {"Sachb~e~arbeiter", 21, 36},
     "Sachbearbeiter: ",
     hcNoHelp,
     -1,
     false,
     {}},
};

#undef QB_FIELD

inline constexpr std::size_t kCustomerPartOffset = 0;
inline constexpr std::size_t kComponentPartOffset = sizeof(CustomerPart);

inline constexpr std::span<const FormField> FieldsOf(FormPartId part) {
    if (part == FormPartId::Customer) return kCustomerFields;
    return kComponentFields;
}
inline constexpr std::size_t PartOffset(FormPartId part) {
    return part == FormPartId::Customer ? kCustomerPartOffset : kComponentPartOffset;
}
inline constexpr FormPartId kFormParts[] = {FormPartId::Customer, FormPartId::Component};

// The field of that name; naming a field the table lacks fails to compile
// where the lookup is a constant expression.
constexpr const FormField& FieldNamed(FormPartId part, std::string_view name) {
    for (const FormField& field : FieldsOf(part))
        if (field.name == name) return field;
    throw "no field of that name";
}

// The column of a components-table field: "Designation" of
// "CaseRow.Designation"; the whole name outside the table.
constexpr std::string_view ColumnOf(const FormField& field) {
    const std::size_t dot = field.name.find('.');
    return dot == std::string_view::npos ? field.name : field.name.substr(dot + 1);
}

// The stored text of `field` (at most its length) and storing one, in the
// part it belongs to (a part begins at PartOffset in the record).
std::string_view FieldText(const CustomerPart& part, const FormField& field);
std::string_view FieldText(const ComponentPart& part, const FormField& field);
void SetFieldText(CustomerPart& part, const FormField& field, std::string_view text);
void SetFieldText(ComponentPart& part, const FormField& field, std::string_view text);
// The same read in place from a stored form's image (kFormRecordSize
// bytes), for the scans that never copy a form into a record.
inline std::string_view FieldText(const unsigned char* image, const FormField& field) {
    return {reinterpret_cast<const char*>(image + field.offset + 1),
            std::min<std::size_t>(image[field.offset], field.length)};
}

namespace form_fields_check {

// Every row of a part is its record member: same offset (found by marking
// the member's length byte in a blank record), same room; and the rows
// cover the part from its first byte to its last without gap or overlap.
constexpr bool MatchesRecord(FormPartId part, std::size_t partSize) {
    std::size_t next = PartOffset(part);
    for (const FormField& field : FieldsOf(part)) {
        if (field.offset != next) return false;
        FormRecord record{};
        const FieldRef ref = field.member(record);
        *ref.length = 0xFF;
        const auto bytes = std::bit_cast<std::array<std::uint8_t, kFormRecordSize>>(record);
        if (bytes[field.offset] != 0xFF || ref.maxLength != field.length) return false;
        next += field.length + 1u;
    }
    return next == PartOffset(part) + partSize;
}

}  // namespace form_fields_check

static_assert(form_fields_check::MatchesRecord(FormPartId::Customer, sizeof(CustomerPart)));
static_assert(form_fields_check::MatchesRecord(FormPartId::Component, sizeof(ComponentPart)));
static_assert(offsetof(FormRecord, ComponentPart) == kComponentPartOffset);
