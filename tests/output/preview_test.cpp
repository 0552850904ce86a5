// The preview texts of the load/print dialog, built from a stored record.
#include <gtest/gtest.h>

#include <cstring>

#include "quillbox/output/preview.h"
#include "tests/store/form_bytes.h"

namespace {

using form_bytes::BlankFormRecord;

// These texts are in the program's own character set, where \x84 is ä; the screen tests look for
// the same words in UTF-8. A hex escape takes in every hex digit that follows, which works here
// because l and g are none.
const std::string kEntries = "IRQ/Adr-Liste enth\x84lt Eintr\x84ge";
const std::string kNoEntries = "keine Eintr\x84ge in IRQ/Adr-Liste";

TEST(IrqStatus, AnyCharacterButABlankInAnyLineCounts) {
    struct Case {
        const char* name;
        void (*change)(IrqTable&);
        // A reference is enough, as both texts are constants that outlive the table of cases.
        const std::string& expected;
    } cases[] = {
        {"blank lines", [](IrqTable&) {}, kNoEntries},
        {"empty lines",
         [](IrqTable& t) {
             for (IrqLine& l : t) l.set("");
         },
         kNoEntries},
        {"entry only in line 14",
         [](IrqTable& t) {
             static const std::string line = std::string(46, ' ') + "x";
             t[13].set(line);
         },
         kEntries},
        {"entry in line 1", [](IrqTable& t) { t[0].set("COM1"); }, kEntries},
        // Behind the length byte nothing counts.
        {"characters behind the length",
         [](IrqTable& t) {
             // The x is the fourth character and a length of 3 covers indexes 0 to 2, so it lies
             // just outside the text.
             t[5].chars[3] = 'x';
             t[5].length = 3;
         },
         kNoEntries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRecord form = BlankFormRecord();
        c.change(form.IrqTable);
        EXPECT_EQ(IrqStatusText(form.IrqTable), c.expected);
    }
}

TEST(Preview, LinesInTheirOrderCutTo64) {
    FormRecord form = BlankFormRecord();
    CustomerPart& c = form.CustomerPart;
    c.Name.set("Meyer GmbH");
    c.City.set("12345 Dorf");
    c.Street.set("Weg 1");
    c.Phone.set(std::string(31, '1'));
    c.Fax.set(std::string(32, '2'));
    c.SystemType.set("AT 386");
    c.SystemTypeNo.set("S-99");
    c.Monitor.set("VGA");
    c.Printer.set("Nadel");
    form.ComponentPart.MainboardRow.Designation.set("Board");
    form.ComponentPart.GraphicsRow.Designation.set("Grafik");
    form.ComponentPart.HardDiskRow.Designation.set("Platte");
    LoadPrintData data{};
    // The number is the user's input; building the preview must leave it as it is.
    data.Number.set("7");
    BuildPreview(form, data);

    EXPECT_EQ(data.Number.get(), "7");
    EXPECT_EQ(data.IrqStatus.get(), kNoEntries);
    EXPECT_EQ(data.Customer[0].get(), "Meyer GmbH");
    EXPECT_EQ(data.Customer[1].get(), "Weg 1");
    EXPECT_EQ(data.Customer[2].get(), "12345 Dorf");
    // The uncut line has 5 + 31 + 8 + 32 = 76 characters. The cut to 64 keeps the whole phone
    // number and the first 20 digits of the fax number.
    EXPECT_EQ(data.Customer[3].get(),
              ("Tel: " + std::string(31, '1') + "   Fax: " + std::string(32, '2')).substr(0, 64));
    EXPECT_EQ(data.Computer[0].get(), "AT 386");
    EXPECT_EQ(data.Computer[1].get(), "Ser-Nr.: S-99");
    EXPECT_EQ(data.Computer[2].get(), "VGA");
    EXPECT_EQ(data.Computer[3].get(), "Nadel");
    EXPECT_EQ(data.Computer[4].get(), "Board");
    EXPECT_EQ(data.Computer[5].get(), "Grafik");
    EXPECT_EQ(data.Computer[6].get(), "Platte");
}

TEST(Preview, StoredLengthBytesBeyondTheFieldAreCut) {
    // A record written elsewhere: every byte 'A', so each length byte is 65
    // and reaches past fields shorter than that.
    FormRecord form;
    std::memset(&form, 'A', sizeof form);
    // The largest value a length byte can hold; the phone text must still end at the field's 31
    // characters.
    form.CustomerPart.Phone.length = 255;
    LoadPrintData data{};
    BuildPreview(form, data);
    EXPECT_EQ(data.Customer[0].get(), std::string(63, 'A'));  // Name holds 63
    EXPECT_EQ(data.Customer[3].get(),
              ("Tel: " + std::string(31, 'A') + "   Fax: " + std::string(32, 'A')).substr(0, 64));
    // The label's 9 characters and the field's 20 make 29, well below the cut.
    EXPECT_EQ(data.Computer[1].get(), "Ser-Nr.: " + std::string(20, 'A'));
    EXPECT_EQ(data.Computer[4].get(), std::string(24, 'A'));
    EXPECT_EQ(data.IrqStatus.get(), kEntries);
    // Every field zero-padded behind its text.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&data.Computer[1]);
    // The loop starts behind the length byte and the text, here at byte 30 for 29 characters.
    // Stray bytes from the overlong source would show up there.
    for (std::size_t i = 1 + data.Computer[1].size(); i < sizeof data.Computer[1]; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

}  // namespace
