#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tools/sampledata/form_source.h"

namespace sampledata {
namespace {

// Two forms in the source format; the first fills a field of each block.
constexpr std::string_view kSource =
    "# Beispiel\n"
    "[form]\n"
    "Name = Bäckerei Größ\r\n"
    "Street   =   Ölmühlenweg 3  \n"
    "MemoryRow = 4 MB SIMM | Kähler | √\n"
    "GraphicsRow = VGA 512 KB | G-1 | Kähler | +\n"
    "Date = 5.3.1992\n"
    "Clerk = Ü. Maß\n"
    "Irq = COM1 | 5 | 1 | 3F8 | D800\n"
    "Irq = PS | | | |\n"
    "\n"
    "[form]\n"
    "Fax = 1\n";

std::string field(const std::string& file, std::size_t offset, std::size_t size) { return file.substr(offset, size); }

std::string lengthPrefixed(const std::string& chars, std::size_t room) {
    return std::string(1, static_cast<char>(chars.size())) + chars + std::string(room - chars.size(), '\0');
}

TEST(FormSource, BuildsTheRecordBytes) {
    const auto forms = parseFormSource(kSource);
    ASSERT_FALSE(forms.error) << forms.error->message;
    ASSERT_EQ(forms.value.size(), 2u);
    const std::string file = formFileBytes(forms.value);
    ASSERT_EQ(file.size(), 2 * 2167u);

    // Name at 0 (63 characters of room): ä = 0x84, ö = 0x94, ß = 0xE1, zeros behind.
    EXPECT_EQ(field(file, 0, 64), lengthPrefixed("B\x84"
                                                 "ckerei Gr\x94\xE1",
                                                 63));
    // Street at 131, trimmed; Ö = 0x99, ü = 0x81.
    EXPECT_EQ(field(file, 131, 68), lengthPrefixed("\x99lm\x81hlenweg 3", 67));
    // City between them was not given: all zeros.
    EXPECT_EQ(field(file, 64, 67), std::string(67, '\0'));
    // The memory row has no serial number: Designation 879, Supplier 904, TestMark 920 (√ = 0xFB).
    EXPECT_EQ(field(file, 879, 25), lengthPrefixed("4 MB SIMM", 24));
    EXPECT_EQ(field(file, 904, 16), lengthPrefixed("K\x84hler", 15));
    EXPECT_EQ(field(file, 920, 2), lengthPrefixed("\xFB", 1));
    // The graphics row follows at 922 with its serial number at 947.
    EXPECT_EQ(field(file, 947, 15), lengthPrefixed("G-1", 14));
    EXPECT_EQ(field(file, 1444, 11), lengthPrefixed("5.3.1992", 10));
    EXPECT_EQ(field(file, 1455, 40), lengthPrefixed("\x9A. Ma\xE1", 39));

    // IRQ line 0 at 1495 in the editor's columns.
    EXPECT_EQ(field(file, 1495, 48),
              std::string(1, '\x2F') + "COM1" + std::string(22, ' ') + "5" + std::string(5, ' ') + "1   3F8  D800  ");
    // A short line (46 characters) keeps the blank of the new form behind it.
    EXPECT_EQ(field(file, 1495 + 48, 48), std::string(1, '\x2E') + "PS" + std::string(45, ' '));
    // Unused lines: 47 blanks.
    for (std::size_t i = 2; i < 14; ++i)
        EXPECT_EQ(field(file, 1495 + 48 * i, 48), std::string(1, '\x2F') + std::string(47, ' ')) << "line " << i;

    // The second form starts at 2167 and holds only its fax (at 231).
    EXPECT_EQ(field(file, 2167 + 231, 33), lengthPrefixed("1", 32));
    EXPECT_EQ(field(file, 2167, 64), std::string(64, '\0'));
    EXPECT_EQ(field(file, 2167 + 1444, 11), std::string(11, '\0'));
}

TEST(FormSource, AValueThatFillsItsFieldExactlyIsTaken) {
    const std::string source = "[form]\nCaseRow = " + std::string(24, 'D') + " | " + std::string(14, 'S') + " | " +
                               std::string(15, 'L') + " | x\n";
    const auto forms = parseFormSource(source);
    ASSERT_FALSE(forms.error) << forms.error->message;
    const std::string file = formFileBytes(forms.value);
    EXPECT_EQ(field(file, 763, 58), lengthPrefixed(std::string(24, 'D'), 24) +
                                        lengthPrefixed(std::string(14, 'S'), 14) +
                                        lengthPrefixed(std::string(15, 'L'), 15) + lengthPrefixed("x", 1));
}

struct RefusedCase {
    std::string source;
    int line;
    std::string inMessage;
};

TEST(FormSource, RefusesFaultsWithTheirLine) {
    const RefusedCase cases[] = {
        // Street holds 67 characters.
        {"[form]\nName = A\nStreet = " + std::string(68, 'x') + "\n", 3, "68 characters, at most 67"},
        // The umlaut counts as one character: 24 fit into a designation, 25 do not.
        {"[form]\nHardDiskRow = " + std::string(24, 'x') + "\xC3\xA4 | | | \n", 2, "HardDiskRow.Designation"},
        {"[form]\nIrq = COM1 | 123 | | | \n", 2, "Irq IRQ: 3 characters, at most 2"},
        // The euro sign has no code in code page 437.
        {"[form]\n\nClerk = 5 \xE2\x82\xAC\n", 3, "U+20AC"},
        {"[form]\nClerk = \xFF\n", 2, "invalid UTF-8"},
        {"[form]\nClerk = a\tb\n", 2, "control character U+0009"},
        {"[form]\nCaseRow = a | b | c\n", 2, "needs 4 values"},
        {"[form]\nMemoryRow = a | b | c | d\n", 2, "needs 3 values"},
        {"[form]\nIrq = a | b\n", 2, "Irq needs 5 values"},
        {"[form]\nColour = rot\n", 2, "unknown field 'Colour'"},
        {"[form]\nName = a\nName = b\n", 3, "'Name' is given twice"},
        {"Name = a\n[form]\n", 1, "before the first [form]"},
        {"[form]\n[Formular]\n", 2, "unknown section"},
        {"[form]\nName\n", 2, "expected 'Field = value'"},
        {"# nichts\n", 0, "no [form] section"},
        {"[form]\n" +
             [] {
                 std::string irq;
                 for (int i = 0; i < 15; ++i) irq += "Irq = x | | | |\n";
                 return irq;
             }(),
         16, "more than 14 Irq lines"},
    };
    for (const RefusedCase& c : cases) {
        const auto forms = parseFormSource(c.source);
        ASSERT_TRUE(forms.error) << c.source;
        EXPECT_EQ(forms.error->line, c.line) << c.source;
        EXPECT_NE(forms.error->message.find(c.inMessage), std::string::npos)
            << c.source << "\ngave: " << forms.error->message;
    }
}

TEST(FormSource, ErrorsNameTheFileAndLine) {
    EXPECT_EQ(describe("sample-forms.txt", {12, "unknown field 'X'"}), "sample-forms.txt:12: unknown field 'X'");
    EXPECT_EQ(describe("sample-forms.txt", {0, "no [form] section"}), "sample-forms.txt: no [form] section");
}

}  // namespace
}  // namespace sampledata
