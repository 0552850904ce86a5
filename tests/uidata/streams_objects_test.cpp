// Objects on streams: the registry's type numbers, null objects and unknown
// types, and the string collection in the list-file layout, byte for byte,
// including list files that are damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/ui/data/bufstream.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollectionstream.h"

namespace {

using namespace std::string_literals;

// The virtual destructor lets a Square be owned and deleted through a Shape pointer, and makes the
// exact type known at run time, which put relies on.
struct Shape {
    virtual ~Shape() = default;
};
struct Square : Shape {
    std::uint16_t side = 0;
};
struct Unrelated {
    virtual ~Unrelated() = default;
};

class StreamObjectsTest : public ::testing::Test {
protected:
    // Square is registered with Shape as its base, which is what lets get<Shape> return one. The
    // two functions deal with the object's data alone; the type number in front of it is written
    // and read by the stream.
    StreamObjectsTest() {
        registry.setErrorHandler([this](TStream&) { ++errors; });
        registry.registerType<Square, Shape>(
            60,
            [](TStream& s) {
                auto square = std::make_unique<Square>();
                // The loader does not check the read. If the stream runs short, the error status
                // makes get drop the object and return null.
                square->side = s.readUInt16();
                return square;
            },
            [](TStream& s, const Square& square) { s.writeUInt16(square.side); });
        registerStringCollection(registry);
    }

    TStreamRegistry registry;
    int errors = 0;
};

TEST_F(StreamObjectsTest, PutWritesTheTypeNumberOfTheExactType) {
    TMemoryStream s({}, &registry);
    Square square;
    square.side = 0x0102;
    const Shape* shape = &square;
    s.put(shape);  // through the base: still type 60
    s.put<Square>(nullptr);
    // Three words: 60, the side with its low byte first, and the number 0 that stands for a null
    // object and has no data behind it.
    EXPECT_EQ(s.bytes(), "\x3C\x00\x02\x01\x00\x00"s);

    s.seek(0);
    auto back = s.get<Shape>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dynamic_cast<Square&>(*back).side, 0x0102);
    EXPECT_EQ(s.get<Square>(), nullptr);  // type 0: no object, no error
    EXPECT_EQ(s.status(), stOk);
    EXPECT_EQ(errors, 0);
}

TEST_F(StreamObjectsTest, UnknownAndUnfittingTypesAreErrors) {
    // For stGetError the info is the type number found, such as 0x63 = 99; for a short read it is
    // 0. The second case holds a well-formed Square, which fails because Unrelated is not among
    // its registered types.
    const struct {
        const char* what;
        std::string bytes;
        bool asUnrelated;
        int status, info;
    } cases[] = {
        {"unregistered number", "\x63\x00\x05\x00"s, false, stGetError, 99},
        {"registered, but not the type asked for", "\x3C\x00\x05\x00"s, true, stGetError, 60},
        {"loader reads past the end", "\x3C\x00\x05"s, false, stReadError, 0},
        {"no type number at all", "\x3C"s, false, stReadError, 0},
    };
    for (const auto& c : cases) {
        errors = 0;
        TMemoryStream s(c.bytes, &registry);
        // The type asked for is a template argument and cannot come from the table, so a flag
        // picks between the two calls.
        const bool gotSomething = c.asUnrelated ? s.get<Unrelated>() != nullptr : s.get<Shape>() != nullptr;
        EXPECT_FALSE(gotSomething) << c.what;
        EXPECT_EQ(s.status(), c.status) << c.what;
        EXPECT_EQ(s.errorInfo(), c.info) << c.what;
        // One report per case, counted from the reset at the top of the loop.
        EXPECT_EQ(errors, 1) << c.what;
    }

    TMemoryStream s({}, &registry);
    Unrelated unrelated;
    // Unrelated has no number in this registry, and put finds that out before it writes anything,
    // so no half object is left on the stream.
    s.put(&unrelated);
    EXPECT_EQ(s.status(), stPutError);
    EXPECT_TRUE(s.bytes().empty());

    // The same bytes that would give a Square with a registry are an error without one.
    TMemoryStream noTypes("\x3C\x00\x05\x00"s);
    EXPECT_EQ(noTypes.get<Square>(), nullptr);
    EXPECT_EQ(noTypes.status(), stGetError);
}

TEST_F(StreamObjectsTest, RegisteringANumberAgainReplacesTheType) {
    // Replaces the pair of functions under 60. A number belongs to one type at a time, so files
    // written with the old type can no longer be loaded as Square.
    registry.registerType<Unrelated>(
        60, [](TStream&) { return std::make_unique<Unrelated>(); }, [](TStream&, const Unrelated&) {});
    TMemoryStream s({}, &registry);
    Square square;
    s.put(&square);
    EXPECT_EQ(s.status(), stPutError);  // Square lost its number
    Unrelated unrelated;
    // Without the reset the stream would still be in error and ignore the next put.
    s.reset();
    s.put(&unrelated);
    // The new writer stores no data, so the number stands alone.
    EXPECT_EQ(s.bytes(), "\x3C\x00"s);
}

// The list of monitors as the program writes it: two entries, limit 10, delta 2.
const std::string kListFile =
    "\x33\x00"  // type 51
    "\x02\x00"  // count
    "\x0A\x00"  // limit
    "\x02\x00"  // delta
    "\x04"
    "EIZO"  // entries, ascending
    "\x0B"
    "Gro\xE1"
    "bild 17"  // with a sharp s (CP437 0xE1)
    "\x00"s;   // no duplicates

TEST_F(StreamObjectsTest, AListFileIsWrittenByteForByte) {
    sys::FakeSystem system;
    TStringCollection list(10, 2);
    // Split because "b" is a hex digit and would be drawn into the escape before it. The name is
    // 11 characters long, the 0x0B in kListFile. It goes in first although it sorts second, so the
    // file shows the collection's order and not the order of insertion.
    list.insert(
        "Gro\xE1"
        "bild 17");
    list.insert("EIZO");
    {
        TBufStream s(system, "/app/2011.vgb", stCreate, 1024, &registry);
        s.put(&list);
        EXPECT_EQ(s.status(), stOk);
    }
    // 8 bytes for type, count, limit and delta, then 5 and 12 for the entries with their lengths,
    // and 1 for the duplicates flag: 26 bytes.
    EXPECT_EQ(system.fileBytes("/app/2011.vgb"), kListFile);

    TBufStream s(system, "/app/2011.vgb", stOpenRead, 1024, &registry);
    auto back = s.get<TStringCollection>();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->count(), 2);
    EXPECT_EQ(back->at(0), "EIZO");
    EXPECT_EQ(back->at(1),
              "Gro\xE1"
              "bild 17");
    EXPECT_EQ(back->limit, 10);
    EXPECT_EQ(back->delta, 2);
    EXPECT_FALSE(back->duplicates);
    EXPECT_EQ(errors, 0);
}

TEST_F(StreamObjectsTest, AStoredCapacityIsKeptButNotReserved) {
    // Count 1, limit 30000: read back and written again unchanged.
    const std::string bytes =
        "\x33\x00\x01\x00\x30\x75\x00\x00\x01"
        "a"
        "\x01"s;
    TMemoryStream in(bytes, &registry);
    // The collection can be asked for as its base class, yet what comes back is the full string
    // collection, as the cast below proves.
    auto list = in.get<TCollection>();  // also as the base
    ASSERT_NE(list, nullptr);
    // Stored as 0x30 0x75, which is 0x7530 = 30000. The limit far exceeds the one entry and still
    // has to survive, or writing the list again would change the file.
    EXPECT_EQ(list->limit, 30000);
    EXPECT_EQ(dynamic_cast<TStringCollection&>(*list).duplicates, true);
    TMemoryStream out({}, &registry);
    // The cast down relies on the type established by the dynamic_cast above.
    out.put(static_cast<TStringCollection*>(list.get()));
    EXPECT_EQ(out.bytes(), bytes);
}

TEST_F(StreamObjectsTest, DamagedListFilesGiveNoList) {
    // The words after the type are count, limit and delta. 0xFFFF is a count of -1; "limit below
    // count" claims 2 entries with a limit of 1; the huge count promises 30000 entries with 11
    // bytes to follow. The entry past the end gives its length as 5 with 3 bytes left. The last
    // case is well formed but has type 52, which is not registered, hence the other status.
    const struct {
        const char* what;
        std::string bytes;
        int status;
    } cases[] = {
        {"empty file", ""s, stReadError},
        {"truncated header", "\x33\x00\x02\x00\x0A"s, stReadError},
        {"negative count", "\x33\x00\xFF\xFF\x0A\x00\x02\x00\x00"s, stReadError},
        {"limit below count",
         "\x33\x00\x02\x00\x01\x00\x02\x00\x01"
         "a"
         "\x01"
         "b"
         "\x00"s,
         stReadError},
        {"huge count in a small file",
         "\x33\x00\x30\x75\x30\x75\x02\x00\x01"
         "a"
         "\x01"
         "b"
         "\x01"
         "c"
         "\x00\x00\x00\x00\x00"s,
         stReadError},
        {"entry past the end",
         "\x33\x00\x01\x00\x0A\x00\x02\x00\x05"
         "ab"
         "\x00"s,
         stReadError},
        {"missing duplicates byte",
         "\x33\x00\x01\x00\x0A\x00\x02\x00\x01"
         "a"s,
         stReadError},
        {"another type", "\x34\x00\x00\x00\x0A\x00\x02\x00\x00"s, stGetError},
    };
    for (const auto& c : cases) {
        errors = 0;
        TMemoryStream s(c.bytes, &registry);
        // A damaged list gives null as a whole; entries read before the damage are not handed out.
        EXPECT_EQ(s.get<TStringCollection>(), nullptr) << c.what;
        EXPECT_EQ(s.status(), c.status) << c.what;
        EXPECT_EQ(errors, 1) << c.what;
    }
}

TEST_F(StreamObjectsTest, AListTooBigForTheFormatIsRefused) {
    TStringCollection list;
    // In memory the entry is allowed, but on the stream its length has to fit one byte, which ends
    // at 255. The failure therefore appears with put.
    list.insert(std::string(256, 'x'));
    TMemoryStream s({}, &registry);
    s.put(&list);
    EXPECT_EQ(s.status(), stPutError);
}

}  // namespace
