// Collections: positions, limit and delta; the sorted string collection's
// byte order and its duplicates rule.
#include <vector>

#include "platform/ui/data/collection.h"
#include "platform/ui/data/stringcollection.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

// Copies the items out in the order forEach visits them, so one comparison covers both content and
// positions. A TStringCollection can be passed too, through its base class.
std::vector<std::string> itemsOf(TCollection& c) {
    std::vector<std::string> items;
    c.forEach([&](std::string& s) { items.push_back(s); });
    return items;
}

TEST(CollectionTest, KeepsItemsInTheirPositions) {
    TCollection c(2, 3);
    c.insert("b");
    c.atInsert(0, "a");
    c.insert("d");
    c.atInsert(2, "c");
    EXPECT_EQ(itemsOf(c), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(c.indexOf("c"), 2);
    EXPECT_EQ(c.indexOf("x"), ccNotFound);
    // Positions close up after each removal: atRemove(1) leaves a, c, d, atFree(0) leaves c, d,
    // and atPut(1) then overwrites the d.
    c.atRemove(1);
    c.atFree(0);
    c.atPut(1, "e");
    EXPECT_EQ(itemsOf(c), (std::vector<std::string>{"c", "e"}));
    // Both remaining items match, so only the direction of the scan tells the two results apart.
    // Without a match the result is a null pointer.
    EXPECT_EQ(*c.firstThat([](const std::string& s) { return s > "a"; }), "c");
    EXPECT_EQ(*c.lastThat([](const std::string& s) { return s > "a"; }), "e");
    EXPECT_EQ(c.firstThat([](const std::string& s) { return s.empty(); }), nullptr);
    c.freeAll();
    EXPECT_EQ(c.count(), 0);
}

TEST(CollectionTest, LimitGrowsByDelta) {
    TCollection c(2, 3);
    EXPECT_EQ(c.limit, 2);
    c.insert("1");
    c.insert("2");
    EXPECT_EQ(c.limit, 2);
    // The count has reached the limit of 2, so this insert raises the limit by the delta: 2 + 3 =
    // 5.
    c.insert("3");
    EXPECT_EQ(c.limit, 5);
    // Without a delta a full collection still takes one more.
    TCollection fixed(1, 0);
    fixed.insert("1");
    fixed.insert("2");
    EXPECT_EQ(fixed.count(), 2);
    EXPECT_EQ(fixed.limit, 2);
    fixed.setLimit(0);  // never below the count
    EXPECT_EQ(fixed.limit, 2);
}

TEST(StringCollectionTest, SortsByUnsignedBytes) {
    TStringCollection c(10, 2);
    // Umlauts (0x84, 0x94) sort after all ASCII letters; a prefix first.
    for (const char* s : {"Zeh", "\x84pfel", "apfel", "Apfel", "Ap", "\x94l", " x", ""}) c.insert(s);
    EXPECT_EQ(itemsOf(c), (std::vector<std::string>{"", " x", "Ap", "Apfel", "Zeh", "apfel", "\x84pfel", "\x94l"}));
    EXPECT_EQ(c.indexOf("Zeh"), 4);
    EXPECT_EQ(c.indexOf("Ze"), ccNotFound);
    int index = -1;
    // A failed search still sets index, to the place where the key would go: "B" belongs behind
    // "Apfel" at 3, so 4.
    EXPECT_FALSE(c.search("B", index));
    EXPECT_EQ(index, 4);
}

TEST(StringCollectionTest, DuplicatesOnlyWhenAllowed) {
    TStringCollection unique(10, 2);
    // insert returns the position taken. The first two both give 0 because "a" goes in front of
    // "b"; the refused one gives ccNotFound.
    EXPECT_EQ(unique.insert("b"), 0);
    EXPECT_EQ(unique.insert("a"), 0);
    EXPECT_EQ(unique.insert("b"), ccNotFound);
    EXPECT_EQ(itemsOf(unique), (std::vector<std::string>{"a", "b"}));

    TStringCollection lines(14, 0);
    // Must be set before the inserts, or the second blank line would be refused. Among equal items
    // indexOf reports the first.
    lines.duplicates = true;
    const std::string blank(47, ' ');
    lines.insert("COM1");
    for (int i = 0; i < 3; ++i) lines.insert(blank);
    lines.insert("LPT1");
    EXPECT_EQ(itemsOf(lines), (std::vector<std::string>{blank, blank, blank, "COM1", "LPT1"}));
    EXPECT_EQ(lines.indexOf(blank), 0);
}

TEST(StringCollectionTest, AtPutDoesNotResort) {
    // Editing in place keeps the position; only insert sorts.
    TStringCollection c(10, 2);
    for (const char* s : {"a", "b", "c"}) c.insert(s);
    c.atPut(0, "z");
    EXPECT_EQ(itemsOf(c), (std::vector<std::string>{"z", "b", "c"}));
}

}  // namespace
}  // namespace controls_test
