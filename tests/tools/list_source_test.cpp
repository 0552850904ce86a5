/*
 * Turns list sources, one entry per line, into the bytes of a list file and checks the result byte
 * by byte and by reading it back. parseListSource gives either a sorted collection or an error
 * with its line, and listFileBytes encodes the collection. The file number passed to the parser
 * matters: 2009 is parsed as addresses of five comma-separated parts, while the other numbers used
 * here take plain entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "tools/sampledata/list_source.h"

namespace sampledata {
namespace {

// Low byte first, as the list file stores its 16-bit numbers. The braces build a string of exactly
// two characters, so a zero high byte is kept and does not end it.
std::string word(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

TEST(ListSource, WritesTheListFileSortedByCodePageBytes) {
    // Ü (0x9A) sorts after every ASCII letter, a prefix before the longer text.
    const auto list = parseListSource("# Monitore\nÜbersichtsmonitor\nVGA 14\"\n\nVGA\n", 2011);
    ASSERT_FALSE(list.error) << list.error->message;
    // The second word is the number of entries and the third the limit. Each entry follows behind
    // a length byte that counts code page characters: 0x11 is 17 for "Übersichtsmonitor". The
    // literal is split after \x9A because the "b" behind it would be read as another hex digit.
    const std::string expected = word(51) + word(3) + word(10) + word(2) + "\x03VGA" + "\x07VGA 14\"" +
                                 "\x11\x9A"
                                 "bersichtsmonitor" +
                                 std::string(1, '\0');
    EXPECT_EQ(listFileBytes(list.value), expected);
}

TEST(ListSource, LimitGrowsAsTheProgramsCollectionWould) {
    struct LimitCase {
        int entries;
        int limit;
    };
    // The limit stays at 10 until the entries no longer fit, then rises in steps of two: 11
    // entries need 12, and 13 need 14.
    const LimitCase cases[] = {{0, 10}, {1, 10}, {10, 10}, {11, 12}, {12, 12}, {13, 14}};
    for (const LimitCase& c : cases) {
        std::string source;
        // Starting at 100 keeps the numbers at three digits, and every entry differs, since a
        // repeated one would be refused.
        for (int i = 0; i < c.entries; ++i) source += "Eintrag " + std::to_string(100 + i) + "\n";
        const auto list = parseListSource(source, 2030);
        ASSERT_FALSE(list.error) << c.entries;
        const std::string bytes = listFileBytes(list.value);
        // Skips the first word and compares the next three, of which the second is the limit under
        // test.
        EXPECT_EQ(bytes.substr(2, 6), word(c.entries) + word(c.limit) + word(2)) << c.entries << " entries";
    }
}

TEST(ListSource, AddressEntriesKeepTheirCommas) {
    // Every address has four commas even if parts are empty: the first entry ends in a comma
    // because its fax is missing, and the second has only a name.
    const auto list = parseListSource("Müller GmbH,W-3400 Tannberg,Am Ring 2,0 44 11/2 33,\nNur Name,,,,\n", 2009);
    ASSERT_FALSE(list.error) << list.error->message;
    ASSERT_EQ(list.value.count(), 2);
    EXPECT_EQ(list.value.at(0), "M\x81ller GmbH,W-3400 Tannberg,Am Ring 2,0 44 11/2 33,");
    EXPECT_EQ(list.value.at(1), "Nur Name,,,,");

    // The list reads back as the program reads it.
    TStreamRegistry registry;
    // The type must be registered before get() can build the collection from the stream.
    registerStringCollection(registry);
    TMemoryStream stream(listFileBytes(list.value), &registry);
    const auto read = stream.get<TStringCollection>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->count(), 2);
    EXPECT_FALSE(read->duplicates);
}

struct RefusedCase {
    std::string source;
    int fileNumber;
    int line;
    std::string inMessage;
};

TEST(ListSource, RefusesFaultsWithTheirLine) {
    const std::string address = "Name,Ort,Straße,Tel,Fax\n";
    const RefusedCase cases[] = {
        {"a\n" + std::string(68, 'x') + "\n", 2010, 2, "68 characters, at most 67"},
        {"Tinte \xE2\x82\xAC\n", 2014, 1, "U+20AC"},
        {"VGA\n# zweimal\nVGA\n", 2011, 3, "the same entry as on line 1"},
        {"Name,Ort,Straße,Tel\n", 2009, 1, "5 parts"},
        {address + "Name,Ort,Straße,Tel,Fax,mehr\n", 2009, 2, "found 6"},
        {std::string(61, 'n') + ",,,,\n", 2009, 1, "address name: 61 characters, at most 60"},
        {",,,," + std::string(30, '9') + "\n", 2009, 1, "address fax"},
        {"Name, Ort,Straße,Tel,Fax\n", 2009, 1, "address town begins or ends with a blank"},
        {",,,,\n", 2009, 1, "nothing but commas"},
    };
    for (const RefusedCase& c : cases) {
        const auto list = parseListSource(c.source, c.fileNumber);
        ASSERT_TRUE(list.error) << c.source;
        EXPECT_EQ(list.error->line, c.line) << c.source;
        EXPECT_NE(list.error->message.find(c.inMessage), std::string::npos)
            << c.source << "\ngave: " << list.error->message;
    }
}

TEST(ListSource, KnowsTheListFileNumbers) {
    // 2008 and 2031 lie just outside the two ends, and 2016, 2017, 2028 and 2029 are gaps in
    // between.
    for (int n : {2009, 2015, 2018, 2026, 2027, 2030}) EXPECT_TRUE(isListFileNumber(n)) << n;
    for (int n : {2008, 2016, 2017, 2028, 2029, 2031, 2041}) EXPECT_FALSE(isListFileNumber(n)) << n;
}

}  // namespace
}  // namespace sampledata
