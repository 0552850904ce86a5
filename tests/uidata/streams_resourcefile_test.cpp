// The resource file: its layout byte for byte, storing, replacing, removing
// and finding objects under keys across reopening, and damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/system/fake/fake_system.h"
#include "platform/ui/data/bufstream.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/data/stringcollectionstream.h"

namespace {

using namespace std::string_literals;

// One key "K" holding a string collection with the entry "a".
const std::string kOneResource =
    "FBPR"
    "\x13\x00\x00\x00"  // signature, index at 19
    "\x33\x00"
    "\x01\x00\x01\x00\x00\x00"
    "\x01"
    "a"
    "\x00"              // the object: 11 bytes at 8
    "\x01\x00\x00\x00"  // one key
    "\x08\x00\x00\x00"
    "\x0B\x00\x00\x00"
    "\x01"
    "K"s;  // offset 8, size 11, "K"

// The handler counts errors in the fixture, so the streams, which live inside the test bodies,
// must not outlast it; as locals they do not.
class ResourceFileTest : public ::testing::Test {
protected:
    ResourceFileTest() {
        registerStringCollection(registry);
        registry.setErrorHandler([this](TStream&) { ++errors; });
    }

    // The limit equals the number of entries and delta is 0, which gives the words 1, 1, 0 seen in
    // kOneResource for a list of one. Entries are sorted on insertion, whatever order the test
    // gives them in.
    static TStringCollection list(std::initializer_list<const char*> entries) {
        TStringCollection c(static_cast<int>(entries.size()), 0);
        for (const char* e : entries) c.insert(e);
        return c;
    }
    // The stream gets the fixture's registry, so the resource file can load collections from it
    // and its errors are counted.
    std::unique_ptr<TStream> memory(std::string bytes) {
        return std::make_unique<TMemoryStream>(std::move(bytes), &registry);
    }
    // The cast is unchecked: valid for files built with memory(), not for those over a buffered
    // stream.
    static std::string bytesOf(TResourceFile& file) { return static_cast<TMemoryStream&>(file.stream()).bytes(); }
    std::vector<std::string> entriesUnder(TResourceFile& file, const std::string& key) {
        std::vector<std::string> out;
        // A missing key and an unreadable object both give an empty list here. Tests that care
        // which it was look at get or at the stream's status themselves.
        if (auto c = file.get<TStringCollection>(key)) {
            for (int i = 0; i < c->count(); ++i) out.push_back(c->at(i));
        }
        return out;
    }

    TStreamRegistry registry;
    int errors = 0;
};

TEST_F(ResourceFileTest, ANewFileHasTheDocumentedLayout) {
    sys::FakeSystem system;
    {
        // The resource file owns the stream. At the end of the block it writes its index, and then
        // the stream its buffer, without a call of flush.
        TResourceFile file(std::make_unique<TBufStream>(system, "/app/KUNDEN.not", stCreate, 1024, &registry));
        const TStringCollection one = list({"a"});
        file.put(&one, "K");
    }
    // 8 bytes of header, 11 of object and 14 of index: 33 in all, the index starting at 8 + 11 =
    // 19.
    EXPECT_EQ(system.fileBytes("/app/KUNDEN.not"), kOneResource);

    TResourceFile file(std::make_unique<TBufStream>(system, "/app/KUNDEN.not", stOpenRead, 1024, &registry));
    ASSERT_EQ(file.count(), 1);
    EXPECT_EQ(file.keyAt(0), "K");
    EXPECT_EQ(entriesUnder(file, "K"), std::vector<std::string>{"a"});
    EXPECT_EQ(errors, 0);
}

TEST_F(ResourceFileTest, KeysAreStoredReplacedAndRemovedAcrossReopening) {
    std::string bytes;
    {
        // An empty stream is a new file without keys, not a damaged one.
        TResourceFile file(memory({}));
        EXPECT_EQ(file.count(), 0);
        const auto a = list({"alpha"}), b = list({"beta"}), c = list({"gamma", "delta"});
        file.put(&a, "FORM_7");
        file.put(&b, "FORM_10");
        file.put(&c, "FORM_2");
        // The bytes are copied while the file is still open, so the index has to be written first;
        // otherwise the copy could not be opened again.
        file.flush();
        bytes = bytesOf(file);
    }
    const std::size_t sizeBefore = bytes.size();
    {
        TResourceFile file(memory(bytes));
        ASSERT_EQ(file.count(), 3);
        // Keys compare as bytes, not as numbers: "1" comes before "2", and so FORM_10 before
        // FORM_2.
        EXPECT_EQ(file.keyAt(0), "FORM_10");  // byte order
        EXPECT_EQ(file.keyAt(1), "FORM_2");
        EXPECT_EQ(file.keyAt(2), "FORM_7");
        // An index past the last key gives an empty string.
        EXPECT_EQ(file.keyAt(3), "");
        EXPECT_EQ(entriesUnder(file, "FORM_2"), (std::vector<std::string>{"delta", "gamma"}));
        EXPECT_EQ(file.get<TStringCollection>("FORM_3"), nullptr);
        EXPECT_EQ(file.stream().status(), stOk);  // a missing key is no error

        const auto replaced = list({"neu"});
        file.put(&replaced, "FORM_7");
        file.flush();
        // "neu" is two letters shorter than "alpha" and the file still grows, so the new object
        // was added and did not take the old one's place.
        EXPECT_GT(bytesOf(file).size(), sizeBefore);  // the old object stays behind as garbage
        file.remove("FORM_10");
        file.flush();
        bytes = bytesOf(file);
    }
    // Opened from the bytes once more, so the checks see what was stored and not what the previous
    // object had in memory.
    TResourceFile file(memory(bytes));
    ASSERT_EQ(file.count(), 2);
    EXPECT_EQ(entriesUnder(file, "FORM_7"), std::vector<std::string>{"neu"});
    EXPECT_EQ(entriesUnder(file, "FORM_2"), (std::vector<std::string>{"delta", "gamma"}));
    EXPECT_EQ(file.get<TStringCollection>("FORM_10"), nullptr);
    EXPECT_EQ(errors, 0);
}

TEST_F(ResourceFileTest, NothingIsWrittenUnlessSomethingChanged) {
    TResourceFile empty(memory({}));
    // A flush without changes does not even write a header, so an empty stream stays empty.
    empty.flush();
    EXPECT_TRUE(bytesOf(empty).empty());

    TResourceFile file(memory(kOneResource));
    file.flush();
    EXPECT_EQ(bytesOf(file), kOneResource);
}

TEST_F(ResourceFileTest, AKeyLongerThanALengthByteIsRefused) {
    TResourceFile file(memory({}));
    const auto a = list({"a"});
    // A key is stored with a one-byte length, so 255 is its limit. The refusal comes before the
    // key is entered, which leaves the count at 0.
    file.put(&a, std::string(256, 'k'));
    EXPECT_EQ(file.stream().status(), stPutError);
    EXPECT_EQ(file.count(), 0);
}

TEST_F(ResourceFileTest, AStreamThatDidNotOpenGivesAnEmptyFile) {
    sys::FakeSystem system;
    TResourceFile file(std::make_unique<TBufStream>(system, "/app/none.not", stOpenRead, 1024, &registry));
    EXPECT_EQ(file.stream().status(), stInitError);
    EXPECT_EQ(file.count(), 0);
    EXPECT_EQ(file.get<TStringCollection>("K"), nullptr);
    const auto a = list({"a"});
    file.put(&a, "K");
    EXPECT_EQ(file.count(), 0);
    // The one error is that of the failed open. Reading the index, get and put all find the stream
    // in error already and add no report of their own.
    EXPECT_EQ(errors, 1);
}

TEST_F(ResourceFileTest, DamagedFilesGiveNoKeys) {
    // Each case changes the good file; offsets refer to kOneResource.
    auto patched = [](std::size_t at, std::string with) {
        // Overwrites bytes without changing the length, so the other offsets stay valid and each
        // case has just the damage it names.
        std::string b = kOneResource;
        b.replace(at, with.size(), with);
        return b;
    };
    // The fields are at 4 (index offset), 19 (number of keys), 23 (object offset), 27 (object
    // size) and 31 (key length). An object of 12 bytes at 8 ends at 20, one past the start of the
    // index. With the size 0xFFFFFFFF a 32-bit sum 8 + size would wrap to 7 and look valid. The
    // last two cases use objects of size 0 at 8, where the index starts as well, so nothing but
    // the order of the keys is wrong.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"too short for a header", "FBPR"s},
        {"wrong signature", patched(0, "FBPX")},
        {"index offset inside the header", patched(4, "\x07\x00\x00\x00"s)},
        {"index offset past the end", patched(4, "\x30\x00\x00\x00"s)},
        {"more keys than the index holds", patched(19, "\xFF\xFF\xFF\x0F"s)},
        {"object before the data", patched(23, "\x02\x00\x00\x00"s)},
        {"object running into the index", patched(27, "\x0C\x00\x00\x00"s)},
        {"huge object size", patched(27, "\xFF\xFF\xFF\xFF"s)},
        {"key past the end", patched(31, "\x05"s)},
        {"index cut short", kOneResource.substr(0, kOneResource.size() - 3)},
        {"keys out of order",
         "FBPR"
         "\x08\x00\x00\x00"
         "\x02\x00\x00\x00"
         "\x08\x00\x00\x00\x00\x00\x00\x00\x01"
         "B"
         "\x08\x00\x00\x00\x00\x00\x00\x00\x01"
         "A"s},
        {"a key twice",
         "FBPR"
         "\x08\x00\x00\x00"
         "\x02\x00\x00\x00"
         "\x08\x00\x00\x00\x00\x00\x00\x00\x01"
         "A"
         "\x08\x00\x00\x00\x00\x00\x00\x00\x01"
         "A"s},
    };
    for (const auto& c : cases) {
        errors = 0;
        TResourceFile file(memory(c.bytes));
        // One bad entry costs all keys; the index is taken whole or not at all.
        EXPECT_EQ(file.count(), 0) << c.what;
        // The status is the same for each kind of damage, a wrong signature included.
        EXPECT_EQ(file.stream().status(), stReadError) << c.what;
        EXPECT_EQ(errors, 1) << c.what;
        EXPECT_EQ(file.get<TStringCollection>("K"), nullptr) << c.what;
    }
}

TEST_F(ResourceFileTest, AnObjectLargerThanItsRecordedSizeIsNotTaken) {
    std::string bytes = kOneResource;
    // 8 + 5 = 13 is still before the index at 19, so the check on opening passes and the key is
    // listed. The contradiction shows when the loader uses 11 bytes where 5 were recorded, and get
    // then gives null.
    bytes[27] = '\x05';  // recorded size 5 of 11
    TResourceFile file(memory(bytes));
    ASSERT_EQ(file.count(), 1);
    EXPECT_EQ(file.get<TStringCollection>("K"), nullptr);
    EXPECT_EQ(file.stream().status(), stReadError);
}

}  // namespace
