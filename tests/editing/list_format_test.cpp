// The store writes and checks the list files itself, the list dialog reads
// them through the framework's string collection stream: both must agree
// on every byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollection.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "quillbox/editing/defaultlistfile.h"
#include "quillbox/store/listfile.h"

namespace {

// Holds the store's own list code against the framework's stream, which serves as the measure.
// framework() makes the reference bytes; readByFramework() and readByStore() turn the same bytes
// into string vectors that can be compared. A list that reads ends with its limit, delta and
// duplicates as one string, so a difference there fails like one in the entries. The constructor
// fills the shared registry before a stream uses it.
class ListFormatTest : public ::testing::Test {
protected:
    ListFormatTest() { registerStringCollection(registry); }

    std::string framework(const TStringCollection& list) {
        TMemoryStream stream({}, &registry);
        stream.put(&list);
        EXPECT_EQ(stream.status(), stOk);
        return stream.bytes();
    }
    // What the dialog reads of `bytes`: the entries, or "none".
    std::vector<std::string> readByFramework(const std::string& bytes) {
        TMemoryStream stream(bytes, &registry);
        const std::unique_ptr<TStringCollection> list = stream.get<TStringCollection>();
        // A list that reads gives at least its closing "limit/delta/duplicates" string, so "none"
        // alone cannot be mistaken for a list, not even for an empty one.
        if (list == nullptr) return {"none"};
        std::vector<std::string> read = ListEntriesOf(*list).entries;
        read.push_back(std::to_string(list->limit) + "/" + std::to_string(list->delta) + "/" +
                       std::to_string(list->duplicates));
        return read;
    }
    std::vector<std::string> readByStore(const std::string& bytes) {
        const std::optional<ListEntries> list = ReadListBytes(bytes);
        if (!list) return {"none"};
        std::vector<std::string> read = list->entries;
        read.push_back(std::to_string(list->limit) + "/" + std::to_string(list->delta) + "/" +
                       std::to_string(list->duplicates));
        return read;
    }

    TStreamRegistry registry;
};

TEST_F(ListFormatTest, TheStoreWritesAndReadsWhatTheDialogDoes) {
    TStringCollection empty(10, 2);
    TStringCollection addresses(3, 0);
    for (const std::string& entry :
         {std::string("Meier,Berlin,,,"), std::string("Schulze,Hamburg,,,"), std::string(255, 'z')})
        addresses.insert(entry);
    TStringCollection doubled(1, 5);  // a limit below the count is written as the count
    doubled.duplicates = true;
    for (const char* entry : {"a", "a", ""}) doubled.insert(entry);
    for (const TStringCollection* list : {&empty, &addresses, &doubled}) {
        SCOPED_TRACE(list->count());
        const std::string bytes = framework(*list);
        EXPECT_EQ(ListFileBytes(ListEntriesOf(*list)), bytes);
        EXPECT_EQ(readByStore(bytes), readByFramework(bytes));
    }
    TStringCollection tooLong(1, 1);
    // The 255 characters above must be written; one more makes the store's writer give no bytes at
    // all, not a shortened entry.
    tooLong.insert(std::string(256, 'x'));
    EXPECT_EQ(ListFileBytes(ListEntriesOf(tooLong)), std::nullopt);

    // Every cut and every changed byte of a list reads the same through both.
    for (const std::string& base : {framework(addresses), framework(doubled)}) {
        // Runs from no bytes up to and including the whole list, so the uncut case is covered too.
        for (std::size_t length = 0; length <= base.size(); ++length)
            EXPECT_EQ(readByStore(base.substr(0, length)), readByFramework(base.substr(0, length))) << length;
        for (std::size_t at = 0; at < std::min<std::size_t>(base.size(), 24); ++at)
            for (const unsigned char value : {0x00, 0x01, 0x33, 0x80, 0xFF}) {
                // A fresh copy for each try, so that at most one byte differs from the base.
                std::string changed = base;
                changed[at] = static_cast<char>(value);
                // int{value} prints the byte as a number; an unsigned char would be streamed as a
                // raw character.
                EXPECT_EQ(readByStore(changed), readByFramework(changed)) << at << " = " << int{value};
            }
    }
}

}  // namespace
