// Splitting a stored IRQ/address line into the entry dialog's five values
// and building a line from them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quillbox/store/irqline.h"

namespace {

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Starting from e{} and padding each value with zeros gives the bytes behind a value a known
// content, which the memcmp in Split depends on.
IrqEntryRecord entry(const char* description, const char* irq, const char* dma, const char* io, const char* base) {
    IrqEntryRecord e{};
    e.Description.setZeroPadded(description);
    e.Irq.setZeroPadded(irq);
    e.Dma.setZeroPadded(dma);
    e.IoAddress.setZeroPadded(io);
    e.BaseAddress.setZeroPadded(base);
    return e;
}

// Counted from 0, the columns start at 0 (description), 26 (IRQ), 32 (DMA), 36 (I/O) and 41
// (base): 4 + 22 = 26, then 26 + 1 + 5 = 32. The whole line is 47 characters long.
const std::string kCom1Line =
    "COM1" + blanks(22) + "5" + blanks(5) + "1" + blanks(3) + "3F8" + blanks(2) + "D800" + blanks(2);

struct SplitCase {
    const char* name;
    std::string line;
    IrqEntryRecord entry;
};

// A column that lies in the line but holds only blanks gives one blank; a column that starts past
// the end gives an empty value. In 44 blanks the base column at 41 still begins, so it is a blank,
// while the 27 characters of the LPT1 line end before DMA at 32.
TEST(IrqLine, Split) {
    const SplitCase cases[] = {
        {"COM1", kCom1Line, entry("COM1", "5", "1", "3F8", "D800")},
        {"blank line: one blank each", blanks(47), entry(" ", " ", " ", " ", " ")},
        {"44 blanks", blanks(44), entry(" ", " ", " ", " ", " ")},
        {"inner blanks stay", "SCSI Contr" + blanks(16) + "1" + blanks(20), entry("SCSI Contr", "1", " ", " ", " ")},
        {"short line: missing columns are empty", "LPT1" + blanks(22) + "7", entry("LPT1", "7", "", "", "")},
        {"empty line", "", entry("", "", "", "", "")},
        {"full columns", "ABCDEFGHIJKLMNOPQRSTUVWX  15" + blanks(4) + "12  ABC  FFFF  ",
         entry("ABCDEFGHIJKLMNOPQRSTUVWX", "15", "12", "ABC", "FFFF")},
    };
    for (const SplitCase& c : cases) {
        const IrqEntryRecord e = SplitIrqLine(c.line);
        EXPECT_EQ(e.Description.get(), c.entry.Description.get()) << c.name;
        EXPECT_EQ(e.Irq.get(), c.entry.Irq.get()) << c.name;
        EXPECT_EQ(e.Dma.get(), c.entry.Dma.get()) << c.name;
        EXPECT_EQ(e.IoAddress.get(), c.entry.IoAddress.get()) << c.name;
        EXPECT_EQ(e.BaseAddress.get(), c.entry.BaseAddress.get()) << c.name;
        // The record goes into input lines: zeros behind every value.
        EXPECT_EQ(std::memcmp(&e, &c.entry, sizeof e), 0) << c.name;
    }
}

struct BuildCase {
    const char* name;
    IrqEntryRecord entry;
    std::string line;
};

// The length depends on the values: five empty ones give 44 characters, a lone one-digit IRQ 45,
// and the other cases 47.
TEST(IrqLine, Build) {
    const BuildCase cases[] = {
        {"COM1", entry("COM1", "5", "1", "3F8", "D800"), kCom1Line},
        {"all fields cleared: 44 blanks", entry("", "", "", "", ""), blanks(44)},
        {"a blank each: 47 blanks", entry(" ", " ", " ", " ", " "), blanks(47)},
        {"only a description", entry("Netzwerk", "", "", "", ""), "Netzwerk" + blanks(39)},
        {"two-digit IRQ", entry("Maus", "12", "", "", ""), "Maus" + blanks(22) + "12" + blanks(19)},
        {"only an IRQ: 45 characters", entry("", "5", "", "", ""), blanks(26) + "5" + blanks(18)},
        {"only a base address", entry("", "", "", "", "C800"), blanks(41) + "C800" + blanks(2)},
        {"full description and columns", entry("ABCDEFGHIJKLMNOPQRSTUVWX", "15", "12", "ABC", "FFFF"),
         "ABCDEFGHIJKLMNOPQRSTUVWX  15" + blanks(4) + "12  ABC  FFFF  "},
    };
    for (const BuildCase& c : cases) {
        EXPECT_EQ(BuildIrqLine(c.entry), c.line) << c.name;
        // 47 characters are what one IrqTable slot of the record holds.
        EXPECT_LE(BuildIrqLine(c.entry).size(), 47u) << c.name;
    }
}

// The blank line survives because splitting gives five single blanks, from which 47 blanks are
// built; five empty values would come back as 44. For the same reason a line of 44 blanks would
// return longer than it was.
TEST(IrqLine, SplitThenBuildKeepsAFullLine) {
    // Cancelling the entry dialog rewrites the line from its split values.
    for (const std::string& line : {kCom1Line, blanks(47)}) EXPECT_EQ(BuildIrqLine(SplitIrqLine(line)), line);
}

}  // namespace
