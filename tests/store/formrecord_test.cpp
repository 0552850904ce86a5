// The record layout against the byte offsets of the file format: every field
// is filled with its own marker through the struct, then the raw bytes are
// read at the offset the format gives. A field at the wrong place, of the
// wrong size or overlapping another fails here.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quillbox/store/formrecord.h"

namespace {

// One expected field. Its length byte comes first, so a field takes maxLength + 1 bytes: Name at 0
// with 63 characters ends at byte 63, and City starts at 64.
struct FieldCase {
    std::string name;
    std::size_t offset;  // of the length byte, in the record
    std::size_t maxLength;
    // Type-erased, since fields of different capacity are different PString types and could not
    // share one table otherwise.
    std::function<std::size_t(FormRecord&, char)> fill;  // fills to the maximum, returns it
};

// N is deduced from the struct's own field, so the returned value is the real capacity, to be
// compared with the maximum in the table.
template <std::size_t N>
std::size_t fillField(PString<N>& field, char marker) {
    field.set(std::string(N, marker));
    return N;
}

// #path gives the name for failure messages, and the same tokens behind "r." select the member in
// a captureless lambda.
#define FIELD(path, offset, max)                                                        \
    FieldCase {                                                                         \
#path, offset, max, [](FormRecord & r, char m) { return fillField(r.path, m); } \
    }

// Each part starts right behind the one before, length byte included: 24 + 1 = 25, 25 + 14 + 1 =
// 40, 40 + 15 + 1 = 56. The row takes 58 bytes, so after CaseRow at 763 MainboardRow starts at
// 821. MemoryRow has no SerialNo here and is spelled out field by field.
#define ROW(row, base)                                                                                \
    FIELD(ComponentPart.row.Designation, base, 24), FIELD(ComponentPart.row.SerialNo, base + 25, 14), \
        FIELD(ComponentPart.row.Supplier, base + 40, 15), FIELD(ComponentPart.row.TestMark, base + 56, 1)

// A slot is a length byte and 47 characters, 48 bytes in all: slot 13 starts at 1495 + 624 = 2119
// and ends at byte 2166.
#define IRQ(i) FIELD(IrqTable[i], 1495 + 48 * (i), 47)

std::vector<FieldCase> allFields() {
    return {
        FIELD(CustomerPart.Name, 0, 63),
        FIELD(CustomerPart.City, 64, 66),
        FIELD(CustomerPart.Street, 131, 67),
        FIELD(CustomerPart.Phone, 199, 31),
        FIELD(CustomerPart.Fax, 231, 32),
        FIELD(CustomerPart.SystemType, 264, 44),
        FIELD(CustomerPart.SystemTypeNo, 309, 20),
        FIELD(CustomerPart.Monitor, 330, 40),
        FIELD(CustomerPart.MonitorNo, 371, 20),
        FIELD(CustomerPart.Keyboard, 392, 39),
        FIELD(CustomerPart.KeyboardNo, 432, 20),
        FIELD(CustomerPart.Mouse, 453, 43),
        FIELD(CustomerPart.MouseNo, 497, 20),
        FIELD(CustomerPart.Printer, 518, 40),
        FIELD(CustomerPart.PrinterNo, 559, 20),
        FIELD(CustomerPart.Other1, 580, 39),
        FIELD(CustomerPart.Other1No, 620, 20),
        FIELD(CustomerPart.Other2, 641, 39),
        FIELD(CustomerPart.Other2No, 681, 20),
        FIELD(CustomerPart.Other3, 702, 39),
        FIELD(CustomerPart.Other3No, 742, 20),
        ROW(CaseRow, 763),
        ROW(MainboardRow, 821),
        FIELD(ComponentPart.MemoryRow.Designation, 879, 24),
        FIELD(ComponentPart.MemoryRow.Supplier, 904, 15),
        FIELD(ComponentPart.MemoryRow.TestMark, 920, 1),
        ROW(GraphicsRow, 922),
        ROW(HardDiskRow, 980),
        ROW(FloppyARow, 1038),
        ROW(FloppyBRow, 1096),
        ROW(ControllerRow, 1154),
        ROW(MultiIoRow, 1212),
        ROW(Extra1Row, 1270),
        ROW(Extra2Row, 1328),
        ROW(Extra3Row, 1386),
        FIELD(ComponentPart.Date, 1444, 10),
        FIELD(ComponentPart.Clerk, 1455, 39),
        IRQ(0),
        IRQ(1),
        IRQ(2),
        IRQ(3),
        IRQ(4),
        IRQ(5),
        IRQ(6),
        IRQ(7),
        IRQ(8),
        IRQ(9),
        IRQ(10),
        IRQ(11),
        IRQ(12),
        IRQ(13),
    };
}

TEST(FormRecordLayout, EveryFieldSitsAtItsOffsetWithItsSize) {
    const std::vector<FieldCase> fields = allFields();
    FormRecord record;
    std::memset(&record, 0, sizeof record);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Markers run from 1, so a byte that no field wrote stays 0 and matches none of them. With
        // 84 fields they also stay within a signed char.
        const std::size_t n = fields[i].fill(record, static_cast<char>(i + 1));
        ASSERT_EQ(n, fields[i].maxLength) << fields[i].name;
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    std::vector<int> owner(kFormRecordSize, -1);  // which field holds each byte
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldCase& f = fields[i];
        // ASSERT, since the loops below index both the record's bytes and owner with these
        // offsets.
        ASSERT_LE(f.offset + 1 + f.maxLength, kFormRecordSize) << f.name;
        EXPECT_EQ(bytes[f.offset], f.maxLength) << f.name << ": length byte";
        for (std::size_t k = 1; k <= f.maxLength; ++k)
            EXPECT_EQ(bytes[f.offset + k], i + 1) << f.name << ": character " << k;
        for (std::size_t k = 0; k <= f.maxLength; ++k) {
            // The message is evaluated only when the check fails, so fields is not indexed with
            // the -1 of a free byte.
            EXPECT_EQ(owner[f.offset + k], -1) << f.name << " overlaps " << fields[owner[f.offset + k]].name;
            owner[f.offset + k] = static_cast<int>(i);
        }
    }
    // The fields tile the record without gaps.
    for (std::size_t b = 0; b < kFormRecordSize; ++b) EXPECT_NE(owner[b], -1) << "byte " << b << " belongs to no field";
}

}  // namespace
