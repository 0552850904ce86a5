// The help compiler: paragraphs, fixed lines and references of the source
// become the topics' texts; faults in the source are reported with their
// line; the shipped help text compiles and has every topic the program asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/ui/data/helpfile.h"
#include "platform/ui/data/memorystream.h"
#include "tools/helpc/help_source.h"

namespace {

TEST(HelpSource, JoinsLinesIntoParagraphsAndKeepsFixedLines) {
    // The comment, the blank line after .topic and the blank lines at the end leave nothing in the
    // text. Trailing blanks go before a single blank joins two lines of a paragraph. A leading
    // blank makes a line fixed, so it keeps its own line break. A doubled opening brace stands for
    // one; the closing brace outside a reference is plain text.
    const helpc::Compiled c = helpc::CompileHelpSource(
        "; comment\n"
        ".topic 3001\r\n"
        "\n"
        "Erste Zeile   \n"
        "geht weiter.\n"
        "\n"
        " F3  fest\n"
        " F4  auch\n"
        "Letzte {{Klammer}.\n"
        "\n"
        "\n");
    ASSERT_FALSE(c.error) << c.error->message;
    ASSERT_EQ(c.topics.size(), 1u);
    EXPECT_EQ(c.topics[0].contexts, std::vector<std::uint16_t>{3001});
    EXPECT_EQ(c.topics[0].text, "Erste Zeile geht weiter.\n\n F3  fest\n F4  auch\nLetzte {Klammer}.");
}

TEST(HelpSource, ReferencesGetTheirOffsetsInTheJoinedText) {
    // Contexts may be separated by commas or blanks. Topics 3001 and 3020 must be in the source,
    // since a reference to a context without a topic is an error.
    const helpc::Compiled c = helpc::CompileHelpSource(
        ".topic 1, 2 3\n"
        "Siehe {Datei laden:3001} und\n"
        "{Index:3020}.\n"
        ".topic 3001\nDatei\n.topic 3020\nIndex\n");
    ASSERT_FALSE(c.error) << c.error->message;
    ASSERT_EQ(c.topics.size(), 3u);
    const THelpTopicData& t = c.topics[0];
    EXPECT_EQ(t.contexts, (std::vector<std::uint16_t>{1, 2, 3}));
    EXPECT_EQ(t.text, "Siehe Datei laden und Index.");
    ASSERT_EQ(t.crossRefs.size(), 2u);
    // Offsets count in the finished text, without braces and context numbers: "Siehe " is 6
    // characters, "Datei laden" 11 and " und " 5, so the second reference starts at 6 + 11 + 5 =
    // 22.
    EXPECT_EQ(t.crossRefs[0], (THelpCrossRef{6, 11, 3001}));
    EXPECT_EQ(t.crossRefs[1], (THelpCrossRef{22, 5, 3020}));
}

TEST(HelpSource, UmlautsAndArrowsBecomeCodePage437) {
    // Ä is two bytes in UTF-8 and ↓ three; each becomes a single byte, 0x8E and 0x19.
    const helpc::Compiled c = helpc::CompileHelpSource(".topic 5\nÄnderung Strg+Bild↓\n");
    ASSERT_FALSE(c.error) << c.error->message;
    EXPECT_EQ(c.topics[0].text,
              "\x8E"
              "nderung Strg+Bild\x19");
}

TEST(HelpSource, FaultsAreReportedWithTheirLine) {
    // Lines count from 1; 0 marks a fault of the source as a whole. A topic without text is
    // reported at its .topic line, a dangling reference where it stands.
    struct Case {
        const char* source;
        int line;
        const char* message;  // a part of it
    } cases[] = {
        {"Text\n.topic 1\nx\n", 1, "before the first .topic"},
        {".topic\nx\n", 1, "at least one"},
        {".topic 70000\nx\n", 1, "bad help context"},
        {".topic 1\nx\n.topic 2 1\ny\n", 3, "has a topic already (line 1)"},
        {".topic 1\nsiehe {Index:2\n", 2, "closing"},
        {".topic 1\nsiehe {Index}\n", 2, "':'"},
        {".topic 1\nsiehe {:1}\n", 2, "empty"},
        {".topic 1\nsiehe {Index:x}\n", 2, "bad help context"},
        {".topic 1\nx\n\n{Weiter:9}\n", 4, "context 9, which has no topic"},
        {".topic 1\n\n.topic 2\nx\n", 1, "without text"},
        {".topic 1\nTab\there\n", 2, "control character"},
        {".topic 1\n\xE2\x82\xAC\n", 2, "code-page-437"},
        {"; nothing\n", 0, "no topics"},
    };
    for (const Case& c : cases) {
        const helpc::Compiled compiled = helpc::CompileHelpSource(c.source);
        ASSERT_TRUE(compiled.error) << c.source;
        EXPECT_EQ(compiled.error->line, c.line) << c.source;
        EXPECT_NE(compiled.error->message.find(c.message), std::string::npos) << compiled.error->message;
        // Topics finished before the faulty line are not handed out either.
        EXPECT_TRUE(compiled.topics.empty());
    }
    EXPECT_EQ(helpc::describe("quilb.txt", {4, "x"}), "quilb.txt:4: x");
}

TEST(ShippedHelpText, CompilesWithATopicForEveryContextOfTheProgram) {
    std::ifstream in(std::string(QB_SAMPLE_SOURCES) + "/help/quilb.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream source;
    source << in.rdbuf();
    const helpc::Compiled compiled = helpc::CompileHelpSource(source.str());
    ASSERT_FALSE(compiled.error) << helpc::describe("quilb.txt", *compiled.error);

    // Encoding the topics and reading them back checks the file format along with the text.
    THelpFile file(std::make_unique<TMemoryStream>(EncodeHelpFile(compiled.topics)));
    ASSERT_EQ(file.status(), stOk);
    // This list is kept by hand: a context new to the program is checked only once it is added
    // here.
    std::set<std::uint16_t> wanted{0, 1, 2001};
    for (std::uint16_t c = 2009; c <= 2041; ++c) wanted.insert(c);
    for (std::uint16_t c = 3001; c <= 3012; ++c) wanted.insert(c);
    for (std::uint16_t c : {3015, 3016, 3019, 3020, 3021, 3022, 3023, 3025, 3026, 3027, 3028, 3029, 3031, 3033, 3034})
        wanted.insert(c);
    for (std::uint16_t c : wanted) {
        std::unique_ptr<THelpTopic> topic = file.readTopic(c);
        ASSERT_NE(topic, nullptr) << "no topic for context " << c;
        // Fixed lines fit the help window's 46 columns.
        topic->setWidth(46);
        // The text is in code page 437, one byte per column, so size() is the width. The lines
        // exist only for the width set before.
        for (int i = 0; i < topic->numLines(); ++i)
            EXPECT_LE(topic->getLine(i).size(), 46u) << "context " << c << ": " << topic->getLine(i);
    }
}

}  // namespace
