/*
 * Checks the date text of a form and the blank record made over a used one. In the record,
 * everything before the IRQ table has to be zero except the date, and the table's lines have to be
 * filled with blanks.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "quillbox/store/blankform.h"

namespace {

sys::DateTime date(int day, int month, int year) {
    sys::DateTime d;
    d.day = day;
    d.month = month;
    d.year = year;
    return d;
}

TEST(BlankForm, DateTextHasNoLeadingZeros) {
    struct Case {
        int day, month, year;
        const char* text;
    } cases[] = {
        {5, 3, 1994, "5.3.1994"},     {24, 12, 1993, "24.12.1993"},  {1, 1, 2000, "1.1.2000"},
        {31, 10, 2024, "31.10.2024"}, {10, 10, 12345, "10.10.1234"},  // never more than the field's 10 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormDateText(date(c.day, c.month, c.year)), c.text) << c.day << "." << c.month << "." << c.year;
}

TEST(BlankForm, ClearsTheFirstTwoBlocksFillsIrqLinesAndSetsToday) {
    FormRecord record;
    std::memset(&record, 0x5A, sizeof record);  // whatever the last form left

    NewBlankForm(record, date(7, 4, 1995));

    const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
    // Date lies inside a nested struct, so its place in the record is the sum of two offsets.
    const std::size_t dateOffset = offsetof(FormRecord, ComponentPart) + offsetof(ComponentPart, Date);
    for (std::size_t i = 0; i < offsetof(FormRecord, IrqTable); ++i) {
        // "7.4.1995" has 8 characters, so with the length byte it covers offsets 0 to 8; the rest
        // of the date field must be zero too.
        if (i >= dateOffset && i <= dateOffset + 8) continue;  // length byte and "7.4.1995"
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
    EXPECT_EQ(record.ComponentPart.Date.get(), "7.4.1995");
    // The lines are full, not empty: length 47 with 47 blanks, so a zeroed line fails.
    for (const IrqLine& line : record.IrqTable) {
        EXPECT_EQ(line.length, 47);
        EXPECT_EQ(line.get(), std::string(47, ' '));
    }
}

}  // namespace
