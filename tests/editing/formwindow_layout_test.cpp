// The two parts of the form window: their data records are the record's
// blocks, the labels and texts stand where the layout puts them, the title
// counts the forms and the bottom frame shows the form number.
#include "tests/editing/formwindow_fixture.h"

#include <cstring>

#include "quillbox/editing/formpart.h"

namespace form_test {
namespace {

using namespace term;

// The maximum lengths of the fields of each block in record order.
const std::vector<int> kCustomerFields{63, 66, 67, 31, 32, 44, 20, 40, 20, 39, 20,
                                       43, 20, 40, 20, 39, 20, 39, 20, 39, 20};
const std::vector<int> kComponentFields{24, 14, 15, 1,  24, 14, 15, 1,  24, 15, 1,  // the memory row has no number
                                        24, 14, 15, 1,  24, 14, 15, 1,  24, 14, 15, 1,  24, 14, 15, 1,  24, 14, 15,
                                        1,  24, 14, 15, 1,  24, 14, 15, 1,  24, 14, 15, 1,  24, 14, 15, 1,  10, 39};

// Every field at its full length, field i made of letter 'A' + i (mod 26),
// so a line of the wrong length or order moves every later byte.
template <typename Block>
Block fullBlock(const std::vector<int>& fields) {
    Block block;
    auto* bytes = reinterpret_cast<unsigned char*>(&block);
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        bytes[at] = static_cast<unsigned char>(fields[i]);
        std::memset(bytes + at + 1, 'A' + static_cast<int>(i % 26), static_cast<std::size_t>(fields[i]));
        at += static_cast<std::size_t>(fields[i]) + 1;
    }
    EXPECT_EQ(at, sizeof(Block)) << "the table of fields does not fill the block";
    return block;
}

TEST_F(FormWindowTest, EveryFieldRoundTripsThroughItsInputLine) {
    FormRecord form = FormNamed("");
    form.CustomerPart = fullBlock<CustomerPart>(kCustomerFields);
    form.ComponentPart = fullBlock<ComponentPart>(kComponentFields);
    ASSERT_TRUE(system.putFile("/app/KUNDEN.DAT", FormFileBytes({form})));
    step([&] { showForm("/app/KUNDEN.DAT", 1); });
    step(
        [&] {
            const FormRecord shown = windowData();
            EXPECT_EQ(std::memcmp(&shown.CustomerPart, &form.CustomerPart, sizeof(CustomerPart)), 0);
            EXPECT_EQ(std::memcmp(&shown.ComponentPart, &form.ComponentPart, sizeof(ComponentPart)), 0);
            // The name line is 65 columns wide: all 63 characters show.
            EXPECT_EQ(textAt(14, 2, 63), std::string(63, 'A'));
        },
        {kbAltX});
    run();
}

TEST_F(FormWindowTest, LabelsAndTextsStandWhereTheLayoutPutsThem) {
    struct Text {
        int x, y;  // screen cell: window column, window row + 1 (the menu bar)
        const char* text;
    };
    const Text customer[] = {
        {2, 2, "Name/Firma"}, {2, 3, "PLZ,Ort"},   {2, 4, "Straße"},    {2, 5, "Tel"},       {40, 5, "Fax"},
        {2, 7, "Typ"},        {53, 7, "Nr"},       {2, 9, "Monitor"},   {2, 11, "Tastatur"}, {2, 13, "Maus"},
        {2, 15, "Drucker"},   {2, 17, "Anderes1"}, {2, 19, "Anderes2"}, {2, 21, "Anderes3"}, {53, 21, "Nr"},
    };
    const Text component[] = {
        {13, 1, "Bezeichnung"}, {40, 1, "Nummer"},    {57, 1, "Lieferant"},       {75, 1, "Tst"},
        {2, 2, "Gehäuse"},      {2, 4, "Mainboard"},  {2, 5, "Speicher"},         {47, 5, "Lieferant"},
        {2, 7, "Grafik"},       {2, 9, "Harddisk"},   {2, 10, "Floppy A"},        {2, 11, "Floppy B"},
        {2, 13, "Controller"},  {2, 14, "Multi IO"},  {2, 16, "Anderes1"},        {2, 18, "Anderes3"},
        {2, 21, "Datum"},       {9, 21, "15.3.1995"}, {22, 21, "Sachbearbeiter"},
    };
    auto check = [&](const auto& texts) {
        for (const Text& t : texts) {
            const std::string want = t.text;
            int columns = 0;
            for (unsigned char c : want) columns += (c & 0xC0) != 0x80;
            EXPECT_EQ(textAt(t.x, t.y, columns), want) << "at " << t.x << "," << t.y;
        }
    };
    const std::string doubleLine = [] {
        std::string s;
        for (int i = 0; i < 76; ++i) s += "═";
        return s;
    }();
    step([&] { newFormIn("/app/KUNDEN.DAT"); });
    step(
        [&] {
            check(customer);
            EXPECT_EQ(textAt(2, 6, 76), doubleLine);
        },
        {kbF6});
    step(
        [&] {
            check(component);
            EXPECT_EQ(textAt(2, 20, 76), doubleLine);
        },
        {kbAltX});
    run();
}

TEST(FormNumberDisplay, IsCutToThirtyCharacters) {
    EXPECT_EQ(FormNumberText(6), "aktuelle Formularnummer: 6");
    EXPECT_EQ(FormNumberText(32767), "aktuelle Formularnummer: 32767");
    EXPECT_EQ(FormNumberText(123456), "aktuelle Formularnummer: 12345");
}

TEST_F(FormWindowTest, TheTitleCountsTheNewFormAndTheFrameShowsItsNumber) {
    putNumberedForms("/app/KUNDEN.DAT", 5);
    step([&] { newFormIn("/app/KUNDEN.DAT"); });
    auto checkDisplay = [&](const std::string& number) {
        const std::string text = "aktuelle Formularnummer: " + number;
        const int end = 4 + static_cast<int>(text.size());
        EXPECT_EQ(textAt(3, kBottomFrameRow, 1), "▌");
        EXPECT_EQ(textAt(4, kBottomFrameRow, static_cast<int>(text.size())), text);
        EXPECT_EQ(textAt(end, kBottomFrameRow, 1), "▐");
        // The half blocks in the frame's colour, the text in that of static texts.
        // The double line under the address (first part) or the table (second).
        const int doubleLineRow = customerInFront() ? 6 : 20;
        const std::uint8_t frame = terminal.attrAt(0, kBottomFrameRow), staticText = terminal.attrAt(2, doubleLineRow);
        EXPECT_NE(frame, staticText);
        EXPECT_EQ(terminal.attrAt(3, kBottomFrameRow), frame);
        EXPECT_EQ(terminal.attrAt(4, kBottomFrameRow), staticText);
        EXPECT_EQ(terminal.attrAt(end, kBottomFrameRow), frame);
    };
    step(
        [&] {
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 6 Formularen"));
            checkDisplay("6");
            terminal.pushText("Neu");
        },
        {kbF2});
    // Saved as form 6: the title is not rebuilt.
    step(
        [&] {
            EXPECT_EQ(fileBytes("/app/KUNDEN.DAT").size(), 6u * 2167);
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 6 Formularen"));
            checkDisplay("6");
        },
        {kbF5});
    step(
        [&] {
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 7 Formularen"));
            checkDisplay("7");
        },
        {kbF6});
    step([&] { checkDisplay("7"); }, {kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
