// Default-list entries without the screen: which file and which field of
// the form belong to a line's context, the address split, and which typed
// texts count as no entry.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "quillbox/editing/entrydialogs.h"
#include "quillbox/editing/listcontexts.h"
#include "quillbox/editing/listtakeover.h"
#include "quillbox/store/listfile.h"

namespace {

// A block of 0xEE bytes: a take-over that touches a field it should not
// shows up as a changed byte.
template <typename Block>
Block Filled() {
    Block block;
    std::memset(&block, 0xEE, sizeof block);
    return block;
}

template <typename Block>
bool SameBytes(const Block& a, const Block& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

const std::string kLong(67, 'L');  // the longest text entry

// For each context the list file it opens and the one field a take-over of
// a 67-character entry writes, with the length it arrives in.
TEST(DefaultListEntries, EachContextTakesOverIntoItsOwnField) {
    using Customer = std::function<void(CustomerPart&)>;
    using Component = std::function<void(ComponentPart&)>;
    struct Case {
        std::uint16_t context;
        std::uint16_t fileNumber;
        Customer customer;  // sets the expected field; null for the other part
        Component component;
    };
    const auto text = [](std::size_t n) { return std::string(n, 'L'); };
    const Case cases[] = {
        {2010, 2010, [&](CustomerPart& p) { p.SystemType.set(text(44)); }, nullptr},
        {2011, 2011, [&](CustomerPart& p) { p.Monitor.set(text(40)); }, nullptr},
        {2012, 2012, [&](CustomerPart& p) { p.Keyboard.set(text(39)); }, nullptr},
        {2013, 2013, [&](CustomerPart& p) { p.Mouse.set(text(43)); }, nullptr},
        {2014, 2014, [&](CustomerPart& p) { p.Printer.set(text(40)); }, nullptr},
        {2015, 2015, [&](CustomerPart& p) { p.Other1.set(text(39)); }, nullptr},
        {2016, 2015, [&](CustomerPart& p) { p.Other2.set(text(39)); }, nullptr},
        {2017, 2015, [&](CustomerPart& p) { p.Other3.set(text(39)); }, nullptr},
        {2018, 2018, nullptr, [&](ComponentPart& p) { p.CaseRow.Designation.set(text(24)); }},
        {2020, 2020, nullptr, [&](ComponentPart& p) { p.MemoryRow.Designation.set(text(24)); }},
        {2021, 2021, nullptr, [&](ComponentPart& p) { p.GraphicsRow.Designation.set(text(24)); }},
        {2026, 2026, nullptr, [&](ComponentPart& p) { p.MultiIoRow.Designation.set(text(24)); }},
        {2027, 2027, nullptr, [&](ComponentPart& p) { p.Extra1Row.Designation.set(text(24)); }},
        {2029, 2027, nullptr, [&](ComponentPart& p) { p.Extra3Row.Designation.set(text(24)); }},
        {2030, 2030, nullptr, [&](ComponentPart& p) { p.CaseRow.Supplier.set(text(15)); }},
        {2032, 2030, nullptr, [&](ComponentPart& p) { p.MemoryRow.Supplier.set(text(15)); }},
        {2033, 2030, nullptr, [&](ComponentPart& p) { p.GraphicsRow.Supplier.set(text(15)); }},
        {2041, 2030, nullptr, [&](ComponentPart& p) { p.Extra3Row.Supplier.set(text(15)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        EXPECT_EQ(ListFileNumber(c.context), c.fileNumber);
        EXPECT_FALSE(IsAddressList(c.context));
        EXPECT_EQ(IsCustomerPartContext(c.context), c.customer != nullptr);

        CustomerPart customer = Filled<CustomerPart>(), expectedCustomer = customer;
        ComponentPart component = Filled<ComponentPart>(), expectedComponent = component;
        TakeOverEntry(customer, c.context, kLong);
        TakeOverEntry(component, c.context, kLong);
        if (c.customer) c.customer(expectedCustomer);
        if (c.component) c.component(expectedComponent);
        EXPECT_TRUE(SameBytes(customer, expectedCustomer));
        EXPECT_TRUE(SameBytes(component, expectedComponent));
    }
    EXPECT_EQ(ListFileName(2011), "2011.vgb");
    EXPECT_EQ(ListFileNumber(2042), 2042) << "a line beyond the table has a list of its own";
}

TEST(DefaultListEntries, AnAddressFillsTheFiveAddressFields) {
    struct Case {
        std::string entry, name, city, street, phone, fax;
    };
    const Case cases[] = {
        {"Meier GmbH,12345 Berlin,Hauptstr. 1,030 123,030 124", "Meier GmbH", "12345 Berlin", "Hauptstr. 1", "030 123",
         "030 124"},
        {"Meier,,,,", "Meier", "", "", "", ""},
        // Without commas everything is the fax; behind the fourth comma too.
        {"Meier GmbH", "", "", "", "", "Meier GmbH"},
        {"A,B,C,D,E,F", "A", "B", "C", "D", "E,F"},
        {"A,B", "A", "", "", "", "B"},
        // Each part is cut to its field; the split still goes by the commas.
        {std::string(70, 'N') + ",Ort,,," + std::string(40, 'F'), std::string(63, 'N'), "Ort", "", "",
         std::string(32, 'F')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CustomerPart part = Filled<CustomerPart>();
        const CustomerPart before = part;
        TakeOverEntry(part, 2009, c.entry);
        EXPECT_EQ(part.Name.get(), c.name);
        EXPECT_EQ(part.Fax.get(), c.fax);
        EXPECT_EQ(part.City.get(), c.city);
        EXPECT_EQ(part.Street.get(), c.street);
        EXPECT_EQ(part.Phone.get(), c.phone);
        EXPECT_EQ(std::memcmp(&part.SystemType, &before.SystemType, sizeof part - offsetof(CustomerPart, SystemType)),
                  0)
            << "the units are not touched";
    }
    EXPECT_TRUE(IsAddressList(2009));
    EXPECT_EQ(ListFileNumber(2009), 2009);
    EXPECT_TRUE(IsCustomerPartContext(2009));
}

TEST(DefaultListEntries, AddressEntryDialogSplitJoinAndTheFourCommas) {
    // The dialog's parts are three characters shorter than the fields.
    const AddressEntry split = SplitAddressEntry(std::string(70, 'N') + ",Ort,Weg,Tel," + std::string(40, 'F'));
    EXPECT_EQ(split.Name.get(), std::string(60, 'N'));
    EXPECT_EQ(split.City.get(), "Ort");
    EXPECT_EQ(split.Street.get(), "Weg");
    EXPECT_EQ(split.Phone.get(), "Tel");
    EXPECT_EQ(split.Fax.get(), std::string(29, 'F'));

    const std::string full = "Meier GmbH,12345 Berlin,Hauptstr. 1,030 123,030 124";
    EXPECT_EQ(JoinAddressEntry(SplitAddressEntry(full)), full);

    AddressEntry nameOnly{};
    nameOnly.Name.set("Meier");
    EXPECT_EQ(JoinAddressEntry(nameOnly), "Meier,,,,");
    EXPECT_FALSE(IsEmptyEntry(JoinAddressEntry(nameOnly), true));
    EXPECT_EQ(JoinAddressEntry(AddressEntry{}), ",,,,");
    EXPECT_TRUE(IsEmptyEntry(JoinAddressEntry(AddressEntry{}), true));

    AddressEntry longest{};
    longest.Name.set(std::string(60, 'a'));
    longest.City.set(std::string(63, 'b'));
    longest.Street.set(std::string(64, 'c'));
    longest.Phone.set(std::string(28, 'd'));
    longest.Fax.set(std::string(29, 'e'));
    EXPECT_EQ(JoinAddressEntry(longest).size(), 248u);

    EXPECT_TRUE(IsEmptyEntry("", false));
    EXPECT_FALSE(IsEmptyEntry(",", false));
    EXPECT_FALSE(IsEmptyEntry("a,,,,", true));
}

}  // namespace
