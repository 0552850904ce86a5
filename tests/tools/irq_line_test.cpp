#include <gtest/gtest.h>

#include "tools/sampledata/irq_line.h"

namespace sampledata {
namespace {

struct IrqCase {
    IrqValues values;
    std::string line;
};

TEST(IrqLine, ValuesStandInTheirColumns) {
    const IrqCase cases[] = {
        // All five values: every column filled, 47 characters.
        {{"COM1", "5", "1", "3F8", "D800"},
         "COM1" + std::string(22, ' ') + "5" + std::string(5, ' ') + "1" + std::string(3, ' ') + "3F8" +
             std::string(2, ' ') + "D800  "},
        // A full-width description and two-character IRQ and DMA.
        {{"Festplatten-Controller A", "14", "10", "1F0", "C800"}, "Festplatten-Controller A  14    10  1F0  C800  "},
        // Nothing at all: 44 blanks.
        {{"", "", "", "", ""}, std::string(44, ' ')},
        // Only an I/O address: 44 + 3 characters, the value still at column 37.
        {{"", "", "", "278", ""}, std::string(36, ' ') + "278" + std::string(8, ' ')},
        // A short line: description of two characters and nothing else.
        {{"PS", "", "", "", ""}, "PS" + std::string(44, ' ')},
    };
    for (const IrqCase& c : cases) {
        const std::string line = buildIrqLine(c.values);
        EXPECT_EQ(line, c.line) << "description '" << c.values.description << "'";
        EXPECT_LE(line.size(), 47u);
    }
}

TEST(IrqLine, LongerValuesAreCutToFortySevenCharacters) {
    // The columns hold their widths; anything more pushes the rest out of the line.
    const std::string line = buildIrqLine({std::string(24, 'D'), "15", "7", "3F0", "ABCDE"});
    EXPECT_EQ(line.size(), 47u);
    EXPECT_EQ(line.substr(41), "ABCDE ");
}

}  // namespace
}  // namespace sampledata
