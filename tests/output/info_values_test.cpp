// The information dialog's values as text: the grouping of free bytes and
// the five lines, also when a value is too long for the dialog's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillbox/output/infovalues.h"

namespace {

TEST(InfoValuesTest, GroupsDigitsInThreesFromTheRight) {
    const struct {
        const char* decimal;
        const char* grouped;
    } cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1.000"},
        {"12345", "12.345"},
        {"512000", "512.000"},
        {"1234567", "1.234.567"},
        {"1234567890", "1.234.567.890"},
        {"-1", "-1"},
        {"-1234", "-1.234"},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupedDigits(c.decimal), c.grouped) << c.decimal;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\r', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(InfoValuesTest, WithoutAFormFileTheLinesSayKeineAndQuestionMark) {
    InfoValues values;
    values.freeMemory = 67108864;
    values.drive = "/";
    values.freeBytes = 999;
    const std::vector<std::string> expected{
        "     freier Speicher: 67108864 Byte", "      aktuelle Datei: keine",
        "                 mit: ? Formularen",  "            Laufwerk: /",
        "         darauf frei: 999 Byte",
    };
    EXPECT_EQ(Lines(InfoValueLines(values)), expected);
}

TEST(InfoValuesTest, WithAFormFileTheLinesNameItAndCountItsForms) {
    InfoValues values;
    values.freeMemory = 1000;
    values.fileName = "KUNDEN.DAT";
    values.formCount = 0;
    values.drive = "/daten";
    values.freeBytes.reset();  // the free-space query failed
    const std::vector<std::string> expected{
        "     freier Speicher: 1000 Byte", "      aktuelle Datei: KUNDEN.DAT", "                 mit: 0 Formularen",
        "            Laufwerk: /daten",    "         darauf frei: -1 Byte",
    };
    EXPECT_EQ(Lines(InfoValueLines(values)), expected);
}

// A line wider than the text would wrap and push the last line out of the
// dialog: it gives up the label's leading blanks, then the value's start.
TEST(InfoValuesTest, LongValuesStayOnTheirLine) {
    InfoValues values;
    values.fileName = "Kundenformulare-der-Filiale-Nord-2024.DAT";
    values.drive = "/media/anwender/SICHERUNG";
    values.freeBytes = 123456789012345678ull;
    const std::vector<std::string> lines = Lines(InfoValueLines(values));
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), kInfoTextWidth) << line;
    EXPECT_EQ(lines[1], "aktuelle Datei: ...r-Filiale-Nord-2024.DAT");
    EXPECT_EQ(lines[3], "       Laufwerk: /media/anwender/SICHERUNG");
    EXPECT_EQ(lines[4], " darauf frei: 123.456.789.012.345.678 Byte");
}

}  // namespace
