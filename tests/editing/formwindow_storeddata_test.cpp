// A form file written by another program may hold length bytes larger than
// a field's maximum: the window shows such a field cut to its maximum, and
// writing the form back touches no byte beyond its fields.
#include "tests/editing/formwindow_fixture.h"

#include <cstring>

namespace form_test {
namespace {

using namespace term;

template <std::size_t N>
void overlong(PString<N>& field, std::uint8_t length, char c) {
    std::memset(field.chars, c, N);
    field.length = length;
}

TEST_F(FormWindowTest, OverlongLengthBytesAreShownCutAndWrittenBackWithinTheirFields) {
    FormRecord odd = FormNamed("");
    overlong(odd.CustomerPart.Name, 200, 'N');
    overlong(odd.CustomerPart.City, 255, 'C');
    overlong(odd.ComponentPart.CaseRow.TestMark, 9, 'T');
    overlong(odd.ComponentPart.Clerk, 250, 'K');
    overlong(odd.IrqTable[0], 255, 'I');
    overlong(odd.IrqTable[13], 60, 'J');
    const std::string original = FormFileBytes({FormNamed("Form 1"), odd, FormNamed("Form 3")});
    ASSERT_TRUE(system.putFile("/app/KUNDEN.DAT", original));

    step([&] { showForm("/app/KUNDEN.DAT", 2); });
    step(
        [&] {
            EXPECT_EQ(textAt(13, 2, 66), " " + std::string(63, 'N') + "  ");
            const FormRecord shown = windowData();
            EXPECT_EQ(shown.CustomerPart.Name.get(), std::string(63, 'N'));
            EXPECT_EQ(shown.CustomerPart.City.get(), std::string(66, 'C'));
            EXPECT_EQ(shown.ComponentPart.CaseRow.TestMark.get(), "T");
            EXPECT_EQ(shown.ComponentPart.Clerk.get(), std::string(39, 'K'));
        },
        {kbTab, kbTab, kbTab});
    step([&] { terminal.pushText("123"); }, {kbF2});
    step(
        [&] {
            const std::string bytes = fileBytes("/app/KUNDEN.DAT");
            ASSERT_EQ(bytes.size(), original.size());
            EXPECT_EQ(bytes.substr(0, 2167), original.substr(0, 2167));
            EXPECT_EQ(bytes.substr(2 * 2167), original.substr(2 * 2167));
            const FormRecord written = FormAt(bytes, 2);
            EXPECT_EQ(written.CustomerPart.Name.length, 63);
            EXPECT_EQ(written.CustomerPart.City.length, 66);
            EXPECT_EQ(written.CustomerPart.Phone.get(), "123");
            EXPECT_EQ(written.ComponentPart.CaseRow.TestMark.length, 1);
            EXPECT_EQ(written.ComponentPart.Clerk.length, 39);
            EXPECT_EQ(std::memcmp(&written.ComponentPart.CaseRow.Designation, &odd.ComponentPart.CaseRow.Designation,
                                  sizeof odd.ComponentPart.CaseRow.Designation),
                      0);
            // The IRQ/address list is not in the window: its bytes stay as they were.
            EXPECT_EQ(std::memcmp(&written.IrqTable, &odd.IrqTable, sizeof odd.IrqTable), 0);
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
