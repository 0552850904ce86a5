/*
 * Checks how an address entry is split at its commas into name, city, street, phone and fax, and
 * how long each part may get. The table covers too many, too few and no commas; a second test cuts
 * overlong parts and stores the result in a customer record.
 */
#include <gtest/gtest.h>

#include "quillbox/store/addresssplit.h"

namespace {

TEST(AddressSplit, SplitsFromTheLeftAndTheRestBecomesFax) {
    struct Case {
        const char* entry;
        AddressFields expected;
    } cases[] = {
        {"Meyer GmbH,12345 Kiel,Hafenweg 3,0431-1,0431-2",
         {"Meyer GmbH", "12345 Kiel", "Hafenweg 3", "0431-1", "0431-2"}},
        // More commas than fields: the surplus stays in Fax.
        {"A,B,C,D,E,F", {"A", "B", "C", "D", "E,F"}},
        // Fewer commas: the later fields find none and stay empty; the rest goes to Fax.
        {"A,B", {"A", "", "", "", "B"}},
        {"Nur ein Name", {"", "", "", "", "Nur ein Name"}},
        {"", {"", "", "", "", ""}},
        {",,,,", {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        const AddressFields a = SplitAddress(c.entry);
        EXPECT_EQ(a.Name, c.expected.Name) << c.entry;
        EXPECT_EQ(a.City, c.expected.City) << c.entry;
        EXPECT_EQ(a.Street, c.expected.Street) << c.entry;
        EXPECT_EQ(a.Phone, c.expected.Phone) << c.entry;
        EXPECT_EQ(a.Fax, c.expected.Fax) << c.entry;
    }
}

TEST(AddressSplit, EachFieldIsCutToItsMaximum) {
    // Every part is longer than its limit (70 against 63, 66 and 67, 40 against 31 and 32), and
    // each has its own letter, so a character that slips into the next field shows up.
    const std::string entry = std::string(70, 'n') + "," + std::string(70, 'c') + "," + std::string(70, 's') + "," +
                              std::string(40, 'p') + "," + std::string(40, 'f');
    const AddressFields a = SplitAddress(entry);
    EXPECT_EQ(a.Name, std::string(63, 'n'));
    EXPECT_EQ(a.City, std::string(66, 'c'));
    EXPECT_EQ(a.Street, std::string(67, 's'));
    EXPECT_EQ(a.Phone, std::string(31, 'p'));
    EXPECT_EQ(a.Fax, std::string(32, 'f'));

    // The cut name and fax have to come back whole, so the record's fields must hold 63 and 32
    // characters.
    CustomerPart part{};
    SetAddress(part, a);
    EXPECT_EQ(part.Name.get(), a.Name);
    EXPECT_EQ(part.Fax.get(), a.Fax);
}

}  // namespace
