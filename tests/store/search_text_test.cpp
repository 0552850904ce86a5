// What the search compares and shows: the match on the raw image of a form,
// the result lines and the number read back from them, and the info text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "quillbox/store/searchlines.h"
#include "quillbox/store/searchmatch.h"
#include "tests/store/form_bytes.h"

namespace {

using form_bytes::BlankFormRecord;

unsigned char* Image(FormRecord& form) { return reinterpret_cast<unsigned char*>(&form); }

TEST(SearchKey, FoldsOnlyAToZ) {
    EXPECT_EQ(SearchKey("m\x81ller & Co. 486dx"), "M\x81LLER & CO. 486DX");  // ü stays small
    EXPECT_EQ(SearchKey(""), "");
}

TEST(FormContainsKey, FindsTheTextInAnyPartOfTheImage) {
    struct Case {
        const char* name;
        std::function<void(FormRecord&)> fill;
        const char* typed;
        bool found;
    } cases[] = {
        {"name in capitals, typed small", [](FormRecord& f) { f.CustomerPart.Name.set("FIRMA MEIER"); }, "meier", true},
        {"mixed case", [](FormRecord& f) { f.CustomerPart.City.set("8000 M\x81nchen"); }, "M\x81NCHEN", true},
        {"small umlaut finds small umlaut", [](FormRecord& f) { f.CustomerPart.City.set("M\x81nchen"); }, "m\x81n",
         true},
        {"small umlaut misses capital umlaut", [](FormRecord& f) { f.CustomerPart.City.set("M\x9ANCHEN"); }, "m\x81n",
         false},
        {"IRQ line", [](FormRecord& f) { f.IrqTable[13].set("Soundkarte              05    01  220  D000  "); },
         "soundkarte", true},
        {"component row after the memory row", [](FormRecord& f) { f.ComponentPart.GraphicsRow.Supplier.set("Vobis"); },
         "vobis", true},
        {"date", [](FormRecord& f) { f.ComponentPart.Date.set("24.12.1993"); }, "12.1993", true},
        {"clerk", [](FormRecord& f) { f.ComponentPart.Clerk.set("Herr Schulz"); }, "schulz", true},
        {"bytes behind a field's characters",
         [](FormRecord& f) {
             f.CustomerPart.Phone.set("alt");
             f.CustomerPart.Phone.length = 0;
         },
         "ALT", true},
        {"text across two fields",
         [](FormRecord& f) {
             f.CustomerPart.Name.set(std::string(63, 'x'));
             f.CustomerPart.City.set("y");
         },
         "xx\x01y", true},  // the City length byte 1 lies between
        {"absent text", [](FormRecord& f) { f.CustomerPart.Name.set("Meier"); }, "maier", false},
        {"empty text matches nothing", [](FormRecord&) {}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormRecord form = BlankFormRecord();
        c.fill(form);
        EXPECT_EQ(FormContainsKey(form, SearchKey(c.typed)), c.found);
    }
}

TEST(FormContainsKey, OffsetZeroNeverStartsAMatchButTheLastByteCounts) {
    FormRecord form = BlankFormRecord();
    form.CustomerPart.Name.set("ABC");  // image: 3, 'A', 'B', 'C'
    EXPECT_FALSE(FormContainsKey(form,
                                 "\x03"
                                 "AB"));
    EXPECT_TRUE(FormContainsKey(form, "ABC"));

    Image(form)[kFormRecordSize - 2] = 'q';
    Image(form)[kFormRecordSize - 1] = 'z';
    EXPECT_TRUE(FormContainsKey(form, "QZ"));
    EXPECT_TRUE(FormContainsKey(form, "Z"));
}

TEST(FormContainsKey, AKeyAsLongAsTheImageMatchesNothing) {
    FormRecord form;
    std::memset(&form, 'A', sizeof form);
    EXPECT_TRUE(FormContainsKey(form, std::string(kFormRecordSize - 1, 'A')));
    EXPECT_FALSE(FormContainsKey(form, std::string(kFormRecordSize, 'A')));
}

// The match tests many offsets at once; it must find exactly what looking
// at each offset in turn, every byte folded a-z to A-Z, finds, with every
// kind of vectors the processor has. Images of a
// few bytes that fold into each other or nearly do ('@' and '`' are one bit
// from 'A' and 'a', umlauts are not folded), keys of every length class,
// often planted at the first or last offset a match may start at or in the
// offset 0 it may not.
TEST(FormContainsKey, FindsWhatLookingAtEveryOffsetFinds) {
    const std::string alphabet = std::string("aAbB@`[{ \x84\x8E") + '\0';
    std::mt19937 random(8);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    const auto reference = [](const unsigned char* image, const std::string& key) {
        for (std::size_t k = 1; k + key.size() <= kFormRecordSize; ++k) {
            std::size_t j = 0;
            for (; j < key.size(); ++j) {
                const unsigned char c = image[k + j];
                if ((c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) != static_cast<unsigned char>(key[j])) break;
            }
            if (j == key.size()) return true;
        }
        return false;
    };
    // Every kind of vectors this processor has, not only the widest.
    std::vector<SearchMatcher::Vectors> kinds;
    for (const auto vectors :
         {SearchMatcher::Vectors::Portable, SearchMatcher::Vectors::Avx2, SearchMatcher::Vectors::Avx512})
        if (SearchMatcher::available(vectors)) kinds.push_back(vectors);
    // Each kind also tests the images in groups of up to 64, as the scan
    // asks for a piece of the file: one bit for each image.
    std::string group;
    std::uint64_t groupExpected = 0;
    std::string groupKey;
    const auto checkGroup = [&] {
        const std::size_t count = group.size() / kFormRecordSize;
        if (count == 0) return;
        const auto* images = reinterpret_cast<const unsigned char*>(group.data());
        for (const SearchMatcher::Vectors vectors : kinds)
            EXPECT_EQ(SearchMatcher(groupKey, vectors).matchesAmong(images, count), groupExpected)
                << count << " images, key length " << groupKey.size() << ", vectors " << static_cast<int>(vectors);
        group.clear();
        groupExpected = 0;
    };
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        FormRecord form;
        unsigned char* image = Image(form);
        for (std::size_t b = 0; b < kFormRecordSize; ++b) image[b] = static_cast<unsigned char>(alphabet[pick(3)]);
        std::string typed(i % 10 == 0 ? 60 + pick(8) : 1 + pick(6), ' ');
        for (char& c : typed) c = alphabet[pick(alphabet.size())];
        const std::string key = SearchKey(typed);
        if (i % 2 == 0) {  // planted as typed, somewhere or at an edge
            const std::size_t last = kFormRecordSize - typed.size();
            const std::size_t at = i % 6 == 0 ? last : i % 6 == 2 ? pick(2) : pick(last + 1);
            std::memcpy(image + at, typed.data(), typed.size());
        }
        const bool expected = reference(image, key);
        found += expected;
        ASSERT_EQ(FormContainsKey(form, key), expected) << "case " << i << ", key length " << key.size();
        for (const SearchMatcher::Vectors vectors : kinds)
            ASSERT_EQ(SearchMatcher(key, vectors).matches(image), expected)
                << "case " << i << ", key length " << key.size() << ", vectors " << static_cast<int>(vectors);
        // A group shares one key: the key of its first case, looked for
        // in the images of the cases after it too.
        if (group.empty()) groupKey = key;
        if (reference(image, groupKey)) groupExpected |= std::uint64_t{1} << (group.size() / kFormRecordSize);
        group.append(reinterpret_cast<const char*>(image), kFormRecordSize);
        if (group.size() / kFormRecordSize == 64 || i % 97 == 0) checkGroup();
    }
    checkGroup();
    EXPECT_GT(found, 1000);
    EXPECT_LT(found, 2900);
}

TEST(SearchResultLine, NumberRightAlignedThenNameAndTown) {
    struct Case {
        std::int32_t number;
        std::string name, city, expected;
    } cases[] = {
        {1, "Meier", "Bonn", "    1, Meier, Bonn"},
        {9, "", "", "    9, , "},
        {42, "Ab", "Cd", "   42, Ab, Cd"},
        {32767, "X", "Y", "32767, X, Y"},
        // 63 + 66 characters: cut to 67; the number stays whole.
        {123, std::string(63, 'n'), std::string(66, 'c'), "  123, " + std::string(60, 'n')},
        // Beyond the designed 32767 forms the number is wider, and whole.
        {1234567, std::string(63, 'n'), "", "1234567, " + std::string(58, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        FormRecord form = BlankFormRecord();
        form.CustomerPart.Name.set(c.name);
        form.CustomerPart.City.set(c.city);
        const std::string line = SearchResultLine(c.number, form);
        EXPECT_EQ(line, c.expected);
        EXPECT_LE(line.size(), kResultLineLength);
        EXPECT_EQ(ResultLineNumber(line), c.number);
    }
    // A length byte beyond the field counts as the whole field, as
    // everywhere the record is read.
    FormRecord form = BlankFormRecord();
    form.CustomerPart.Name.set(std::string(63, 'n'));
    form.CustomerPart.City.set("Bonn");
    form.CustomerPart.Name.length = 200;
    form.CustomerPart.City.length = 255;
    EXPECT_EQ(SearchResultLine(7, form), "    7, " + std::string(60, 'n'));
    form.CustomerPart.Name.set("Meier");
    form.CustomerPart.City.length = 255;
    EXPECT_EQ(SearchResultLine(7, form), "    7, Meier, " + form.CustomerPart.City.get().substr(0, 53));
}

TEST(SearchResultLine, SortsByFormNumber) {
    FormRecord a = BlankFormRecord(), b = BlankFormRecord();
    a.CustomerPart.Name.set("Zander");
    b.CustomerPart.Name.set("Abel");
    EXPECT_LT(SearchResultLine(9, a), SearchResultLine(10, b));
    EXPECT_LT(SearchResultLine(999, a), SearchResultLine(1000, b));
}

TEST(ResultLineNumber, RefusesLinesWithoutANumber) {
    for (const char* line : {"", "     , Meier", "  1x2, Meier", "abc"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ResultLineNumber(line), std::nullopt);
    }
    EXPECT_EQ(RemoveBlanks("  1 2 "), "12");
}

TEST(SearchInfoText, SevenLinesFromTheMainFields) {
    FormRecord form = BlankFormRecord();
    CustomerPart& c = form.CustomerPart;
    c.Name.set("Meier GmbH");
    c.Street.set("Hauptstr. 1");
    c.City.set("53111 Bonn");
    c.Phone.set("0228 1234");
    c.Fax.set("0228 1235");
    c.SystemType.set("486DX2");
    c.Monitor.set("17 Zoll");
    c.Printer.set("Laser");
    EXPECT_EQ(SearchInfoText(form),
              "Firma/Name: Meier GmbH\r"
              "Stra\xE1"
              "e:     Hauptstr. 1\r"
              "Ort:        53111 Bonn\r"
              "Tel: 0228 1234   Fax: 0228 1235\r"
              "Typ:     486DX2\r"
              "Monitor: 17 Zoll\r"
              "Drucker: Laser");
}

TEST(SearchInfoText, AddressCutTo58AndTheWholeTo255) {
    FormRecord form = BlankFormRecord();
    CustomerPart& c = form.CustomerPart;
    c.Name.set(std::string(63, 'n'));
    c.Street.set(std::string(67, 's'));
    c.City.set(std::string(66, 'o'));
    c.Phone.set(std::string(10, 't'));
    c.Fax.set(std::string(32, 'f'));
    c.SystemType.set(std::string(44, 'y'));
    const std::string text = SearchInfoText(form);
    ASSERT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(0, 12 + 58 + 1), "Firma/Name: " + std::string(58, 'n') + "\r");
    EXPECT_EQ(text.substr(71, 12 + 58 + 1),
              "Stra\xE1"
              "e:     " +
                  std::string(58, 's') + "\r");
    EXPECT_EQ(text.substr(142, 12 + 58 + 1), "Ort:        " + std::string(58, 'o') + "\r");
    // Line 4 (5 + 10 + 8 + 32 = 55 characters) would end at 268: the text stops in it.
    EXPECT_EQ(text.substr(213), "Tel: " + std::string(10, 't') + "   Fax: " + std::string(255 - 213 - 23, 'f'));
}

}  // namespace
