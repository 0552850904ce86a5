// The field table: every field is written where the record keeps it and
// nowhere else, through the part it belongs to only; the names others rely
// on are there.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>

#include "quillbox/store/formfields.h"

namespace {

using Bytes = std::array<std::uint8_t, kFormRecordSize>;

Bytes BytesOf(const FormRecord& record) {
    Bytes bytes;
    std::memcpy(bytes.data(), &record, bytes.size());
    return bytes;
}

void Set(FormRecord& record, FormPartId part, const FormField& field, std::string_view text) {
    if (part == FormPartId::Customer)
        SetFieldText(record.CustomerPart, field, text);
    else
        SetFieldText(record.ComponentPart, field, text);
}

std::string_view Get(const FormRecord& record, FormPartId part, const FormField& field) {
    return part == FormPartId::Customer ? FieldText(record.CustomerPart, field)
                                        : FieldText(record.ComponentPart, field);
}

TEST(FormFields, EveryFieldIsWrittenAtItsOffsetCutToItsLength) {
    for (const FormPartId part : kFormParts) {
        for (const FormField& field : FieldsOf(part)) {
            SCOPED_TRACE(std::string(field.name));
            FormRecord record{};
            const std::string text(field.length + 5u, 'Q');
            Set(record, part, field, text);

            const Bytes bytes = BytesOf(record);
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                const bool inside = i > field.offset && i <= field.offset + field.length;
                const std::uint8_t expected = i == field.offset ? field.length : inside ? 'Q' : 0;
                ASSERT_EQ(bytes[i], expected) << "byte " << i;
            }
            EXPECT_EQ(Get(record, part, field), text.substr(0, field.length));
        }
    }
}

TEST(FormFields, AFieldOfTheOtherPartIsNeitherReadNorWritten) {
    FormRecord record{};
    record.ComponentPart.Clerk.set("Frau Kunze");
    const Bytes before = BytesOf(record);
    const FormField& clerk = FieldNamed(FormPartId::Component, "Clerk");
    SetFieldText(record.CustomerPart, clerk, "falsch");
    SetFieldText(record.ComponentPart, FieldNamed(FormPartId::Customer, "Name"), "falsch");
    EXPECT_EQ(BytesOf(record), before);
    EXPECT_EQ(FieldText(record.CustomerPart, clerk), "");
    EXPECT_EQ(FieldText(record.ComponentPart, clerk), "Frau Kunze");
}

TEST(FormFields, NamesAreUniqueAndFollowTheRecord) {
    std::set<std::string_view> names;
    for (const FormPartId part : kFormParts)
        for (const FormField& field : FieldsOf(part)) EXPECT_TRUE(names.insert(field.name).second) << field.name;
    EXPECT_EQ(names.size(), 21u + 49u);
    for (const char* name : {"Name", "City", "Other3No", "CaseRow.Designation", "MemoryRow.Supplier",
                             "Extra3Row.TestMark", "Date", "Clerk"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(names.contains("MemoryRow.SerialNo"));
    EXPECT_EQ(ColumnOf(FieldNamed(FormPartId::Component, "HardDiskRow.SerialNo")), "SerialNo");
}

}  // namespace
