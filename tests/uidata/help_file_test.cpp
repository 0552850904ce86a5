// The help file reader and the wrapping of topics: stored topics read back
// with their references, missing and damaged topics, damaged headers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data/helpfile.h"
#include "platform/ui/data/memorystream.h"

namespace {

// Hands the bytes to a memory stream that the help file then owns, so the returned pointer keeps
// everything alive that a test needs.
std::unique_ptr<THelpFile> fileOf(std::string bytes) {
    return std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(std::move(bytes)));
}

// Two topics under three contexts: 3001 and 3002 share the first. Its reference starts at
// character 23, because "Datei laden" takes 11, the line end 1 and "Weiter mit " another 11, and
// it covers the 5 letters of "Index".
std::string twoTopics() {
    return EncodeHelpFile({
        {{3001, 3002}, "Datei laden\nWeiter mit Index.", {{23, 5, 3020}}},
        {{3020}, "Index", {}},
    });
}

// Overwrites two bytes in place, low byte first as the file stores them, so the length and all
// later offsets stay as they were. Both at and at + 1 must lie inside the string.
void put16(std::string& bytes, std::size_t at, std::uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
}

TEST(HelpFile, ReadsTopicsWithTheirReferencesAndSharedContexts) {
    auto file = fileOf(twoTopics());
    ASSERT_EQ(file->status(), stOk);
    for (std::uint16_t context : {3001, 3002}) {
        std::unique_ptr<THelpTopic> topic = file->getTopic(context);
        EXPECT_EQ(topic->text(), "Datei laden\nWeiter mit Index.");
        ASSERT_EQ(topic->numCrossRefs(), 1);
        EXPECT_EQ(topic->crossRefTarget(0), 3020);
    }
    EXPECT_EQ(file->getTopic(3020)->text(), "Index");
    EXPECT_TRUE(file->hasTopic(3002));
    EXPECT_FALSE(file->hasTopic(3003));
    EXPECT_EQ(file->contexts(), (std::vector<std::uint16_t>{3001, 3002, 3020}));
}

TEST(HelpFile, MissingTopicGivesTheNoHelpText) {
    auto file = fileOf(twoTopics());
    std::unique_ptr<THelpTopic> topic = file->getTopic(7);
    EXPECT_EQ(topic->text(), " No help available in this context.");
    EXPECT_EQ(topic->numCrossRefs(), 0);
    // readTopic reports a missing topic as null, while getTopic puts the no-help topic in its
    // place, so callers of getTopic can use the result unchecked.
    EXPECT_EQ(file->readTopic(7), nullptr);
}

TEST(HelpFile, DamagedHeaderLeavesAStreamErrorAndNoTopics) {
    const std::string good = twoTopics();
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badVersion = good;
    // The version word follows the four signature bytes, and the count of index entries comes
    // after it at 6. A count of 0xFFFF would need 65535 x 6 bytes of index, far more than the file
    // has.
    put16(badVersion, 4, 2);
    std::string hugeCount = good;
    put16(hugeCount, 6, 0xFFFF);
    // The cuts at 7 and 12 bytes differ: the first leaves the header one byte short, the second
    // leaves it whole but ends inside the first index entry.
    const std::string cases[] = {"", "QBH", good.substr(0, 7), badMagic, badVersion, hugeCount, good.substr(0, 12)};
    for (const std::string& bytes : cases) {
        auto file = fileOf(bytes);
        EXPECT_NE(file->status(), stOk) << bytes.size() << " bytes";
        EXPECT_FALSE(file->hasTopic(3001));
        EXPECT_EQ(file->getTopic(3001)->text(), THelpFile::noHelpText);
    }
}

TEST(HelpFile, DamagedTopicReadsAsMissingAndSpoilsNoOther) {
    // Layout of twoTopics: header 8, index 3 x 6 = 18, so the first topic at
    // 26: text length, 29 bytes of text, reference count, one reference.
    const std::string good = twoTopics();
    // With the topic at 26, the reference count is at 26 + 2 + 29 = 57 and the reference itself at
    // 59: two bytes of offset, one of length, then the target. An offset of 26 is damage because
    // 26 + 5 runs past the 29 characters of text.
    const std::size_t topic = 26, refs = topic + 2 + 29, ref = refs + 2;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint16_t value;
    } cases[] = {
        {"text longer than the file", topic, 0xFFF0}, {"more references than bytes", refs, 0x4000},
        {"reference past the text", ref, 26},         {"reference of no length", ref + 2, 0},
        {"topic offset past the end", 8 + 2, 0xFFFF},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        // The length is a single byte. put16 would also overwrite the first byte of the target
        // behind it and so damage two fields at once.
        if (c.at == ref + 2)
            bytes[c.at] = 0;
        else
            put16(bytes, c.at, c.value);
        auto file = fileOf(bytes);
        EXPECT_EQ(file->readTopic(3001), nullptr) << c.what;
        EXPECT_EQ(file->getTopic(3001)->text(), THelpFile::noHelpText) << c.what;
        // 3020 has its own index entry and its own bytes, which no case touches, so it must stay
        // readable beside the damaged topic.
        EXPECT_EQ(file->getTopic(3020)->text(), "Index") << c.what;
    }
}

TEST(HelpFile, OverlappingReferencesAreDamage) {
    // The first reference covers characters 0 to 2 and the second 2 to 3, so both claim the "c".
    // The encoder stores them as given; it is the reader that refuses the topic.
    auto file = fileOf(EncodeHelpFile({{{1}, "abcdef", {{0, 3, 2}, {2, 2, 3}}}}));
    EXPECT_EQ(file->readTopic(1), nullptr);
}

TEST(HelpTopic, WrapsParagraphsAtBlanksAndKeepsFixedLines) {
    THelpTopic topic("eins zwei drei vier\n\n zwei Blanks  bleiben stehen\nfuenf", {});
    topic.setWidth(10);
    // "eins zwei" is 9 wide and fits in 10, but adding "drei" would make 14. The empty paragraph
    // keeps a line of its own, and the one that begins with a blank stays whole at 28 characters,
    // double blank included.
    const std::vector<std::string> expected{"eins zwei", "drei vier", "", " zwei Blanks  bleiben stehen", "fuenf"};
    ASSERT_EQ(topic.numLines(), static_cast<int>(expected.size()));
    for (int i = 0; i < topic.numLines(); ++i) EXPECT_EQ(topic.getLine(i), expected[static_cast<std::size_t>(i)]);
    // An index past the last line gives an empty string.
    EXPECT_EQ(topic.getLine(99), "");
}

TEST(HelpTopic, WordLongerThanTheLineIsCut) {
    THelpTopic topic("abcdefghijkl mn", {});
    // The 12 letters are cut into 5, 5 and 2. The remaining "kl" then wraps like an ordinary word,
    // and "kl mn" fills the width of 5 exactly.
    topic.setWidth(5);
    EXPECT_EQ(topic.numLines(), 3);
    EXPECT_EQ(topic.getLine(0), "abcde");
    EXPECT_EQ(topic.getLine(1), "fghij");
    EXPECT_EQ(topic.getLine(2), "kl mn");
}

TEST(HelpTopic, ReferencesStayWholeAndArePlacedOnTheWrappedLines) {
    // "siehe Formular laden" does not fit in 15: the reference moves to the
    // next line as a whole rather than breaking at its inner blank.
    THelpTopic topic("siehe Formular laden und Index", {{6, 14, 3004}, {25, 5, 3020}});
    topic.setWidth(15);
    ASSERT_EQ(topic.numLines(), 3);
    EXPECT_EQ(topic.getLine(0), "siehe");
    EXPECT_EQ(topic.getLine(1), "Formular laden");
    EXPECT_EQ(topic.getLine(2), "und Index");
    TPoint loc;
    int length = 0;
    topic.getCrossRef(0, loc, length);
    // A position is column, then line, both counted from 0 on the wrapped text.
    EXPECT_EQ(loc, (TPoint{0, 1}));
    EXPECT_EQ(length, 14);
    topic.getCrossRef(1, loc, length);
    // "und Index" starts at character 21 of the topic and the reference at 25, which gives column
    // 25 - 21 = 4.
    EXPECT_EQ(loc, (TPoint{4, 2}));
    EXPECT_EQ(length, 5);
}

}  // namespace
