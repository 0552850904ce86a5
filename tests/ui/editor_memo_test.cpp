// The memo's data record, and the memo on a stream and in a notes file:
// its layout byte for byte, the round trips, and damaged objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/views/memostream.h"
#include "tests/ui/editor_fixture.h"

namespace controls_test {
namespace {

using namespace std::string_literals;

// Checks the two forms in which a memo is stored: the fixed-size data record that getData fills
// and setData reads, and the object layout on a stream. The record tests use the fixture's memo in
// its dialog and look at the raw bytes through recordOf and lengthIn. The stream tests need no
// dialog, only a registry that knows the memo type, and they measure writing and reading against
// one byte string, kStoredMemo. The damaged objects are that string with one field altered or its
// end cut off.
std::vector<unsigned char> recordOf(TMemo& memo) {
    // Filled with a byte other than zero, so that whatever getData failed to write would show up
    // when the zeros behind the text are counted.
    std::vector<unsigned char> rec(memo.dataSize(), 0xEE);
    memo.getData(std::as_writable_bytes(std::span(rec)));
    return rec;
}

std::uint16_t lengthIn(const std::vector<unsigned char>& rec) {
    std::uint16_t length = 0;
    // The length is the first two bytes of the record, in the machine's own byte order; copying
    // avoids reading a word through a byte pointer.
    std::memcpy(&length, rec.data(), sizeof length);
    return length;
}

class MemoRecordTest : public EditorTest {};

TEST_F(MemoRecordTest, TypedLineBreaksAreCrLfInTheRecord) {
    // The record's size follows from the buffer, not from the text: two bytes of length and all
    // 512 of the buffer, even while the memo is empty.
    EXPECT_EQ(memo->dataSize(), 2u + 512u);
    sendText("ab");
    sendKey(term::kbEnter);
    sendText("c");
    const std::vector<unsigned char> rec = recordOf(*memo);
    EXPECT_EQ(lengthIn(rec), 5);
    EXPECT_EQ(std::string(rec.begin() + 2, rec.begin() + 7), "ab\r\nc");
    EXPECT_EQ(std::count(rec.begin() + 7, rec.end(), 0), 512 - 5);  // zeros behind the text
}

TEST_F(MemoRecordTest, RecordRoundTrip) {
    // Starts as zeros because getData writes zeros behind the text; otherwise the comparison of
    // whole records at the end would fail.
    std::vector<unsigned char> rec(memo->dataSize(), 0);
    // The literal is split before the 'e' because that is a hex digit and would be read as part of
    // the escape \xE1.
    const std::string note =
        "Zeile 1\r\nGr\x81\xE1"
        "e\r\n";
    const std::uint16_t length = static_cast<std::uint16_t>(note.size());
    std::memcpy(rec.data(), &length, 2);
    std::memcpy(rec.data() + 2, note.data(), note.size());
    // Sets the modified flag and moves the cursor to 1, so the checks below show that setData
    // resets both.
    sendKey('x');
    memo->setData(std::as_bytes(std::span(rec)));
    EXPECT_EQ(std::string(memo->text()), note);
    EXPECT_FALSE(memo->modified);
    EXPECT_EQ(memo->curPtr(), 0);
    EXPECT_EQ(recordOf(*memo), rec);
}

TEST_F(MemoRecordTest, LengthBeyondTheBufferIsCut) {
    // The record holds 512 bytes of text while its length word claims 600.
    std::vector<unsigned char> rec(memo->dataSize(), 'q');
    const std::uint16_t tooLong = 600;
    std::memcpy(rec.data(), &tooLong, 2);
    memo->setData(std::as_bytes(std::span(rec)));  // reads nothing past the 514 bytes
    EXPECT_EQ(memo->bufLen(), 512);
    EXPECT_EQ(lengthIn(recordOf(*memo)), 512);
}

// --- Streams ---------------------------------------------------------------

// The memo of the notes dialog holding "Hi", CR LF, "!".
const std::string kStoredMemo =
    "\x47\x00"                          // type 71
    "\x02\x00\x02\x00\x2F\x00\x09\x00"  // bounds 2, 2, 47, 9
    "\x01\x00"                          // options: selectable
    "\x00\x02"                          // buffer 512
    "\x05\x00"
    "Hi\r\n!"s;  // the text

class MemoStreamTest : public ::testing::Test {
protected:
    MemoStreamTest() {
        // Reading finds the class through the registry, so the memo has to be registered before a
        // test calls get.
        registerMemo(registry);
        // Counts the failures reported by streams on this registry; the tests expect one for each
        // damaged object and none for sound ones.
        registry.setErrorHandler([this](TStream&) { ++errors; });
    }
    TStreamRegistry registry;
    int errors = 0;
};

TEST_F(MemoStreamTest, MemoIsWrittenInItsLayoutAndReadBack) {
    TMemo memo(TRect(2, 2, 47, 9), nullptr, nullptr, 512);
    memo.options = ofSelectable;
    memo.setText("Hi\r\n!");
    TMemoryStream s({}, &registry);
    s.put(&memo);
    EXPECT_EQ(s.status(), stOk);
    // 2 bytes of type, 8 of bounds, 2 each for options, buffer size and text length, and 5 of
    // text: 21 in all.
    EXPECT_EQ(s.bytes(), kStoredMemo);

    // Writing has left the position at the end.
    s.seek(0);
    auto back = s.get<TMemo>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getBounds(), TRect(2, 2, 47, 9));
    EXPECT_EQ(back->options, ofSelectable);
    EXPECT_EQ(back->bufSize, 512);
    EXPECT_EQ(back->text(), "Hi\r\n!");
    EXPECT_FALSE(back->modified);
    EXPECT_EQ(back->hScrollBar, nullptr);
    // Reading has to stop exactly behind the text, or the next object on a stream would be read
    // from the wrong place.
    EXPECT_EQ(s.getPos(), static_cast<std::int64_t>(kStoredMemo.size()));

    // The type number decides what is built, so a memo can also be fetched through its base class.
    TMemoryStream asView(kStoredMemo, &registry);
    EXPECT_NE(asView.get<TView>(), nullptr);
}

TEST_F(MemoStreamTest, NotesFileKeepsBoundsAndBufferSizeOfEachMemo) {
    auto stream = std::make_unique<TMemoryStream>(std::string(), &registry);
    // The file takes over the stream, so this pointer is good only while the file lives; the bytes
    // are therefore copied inside the block, after flush.
    TMemoryStream* bytes = stream.get();
    {
        TResourceFile file(std::move(stream));
        TMemo small(TRect(1, 1, 11, 4), nullptr, nullptr, 20);
        small.setText("kurz");
        TMemo full(TRect(2, 2, 47, 9), nullptr, nullptr, 512);
        // 510 + 2 bytes, so the text fills its buffer to the last byte.
        full.setText(std::string(510, 'n') + "\r\n");
        file.put(&small, "FORM_3");
        file.put(&full, "FORM_7");
        file.flush();
        EXPECT_EQ(file.stream().status(), stOk);
        stream = std::make_unique<TMemoryStream>(bytes->bytes(), &registry);
    }
    TResourceFile reopened(std::move(stream));
    auto small = reopened.get<TMemo>("FORM_3");
    auto full = reopened.get<TMemo>("FORM_7");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(small->getBounds(), TRect(1, 1, 11, 4));
    EXPECT_EQ(small->bufSize, 20);
    EXPECT_EQ(small->text(), "kurz");
    EXPECT_EQ(full->bufSize, 512);
    EXPECT_EQ(full->bufLen(), 512);
    EXPECT_EQ(full->text().substr(510), "\r\n");
    // A name that was never stored gives null and, as the next check shows, does not count as an
    // error.
    EXPECT_EQ(reopened.get<TMemo>("FORM_1"), nullptr);
    EXPECT_EQ(errors, 0);
}

TEST_F(MemoStreamTest, DamagedMemosGiveNoObject) {
    // The fields of kStoredMemo with one changed, and the text behind them.
    auto with = [](std::string fields) { return "\x47\x00"s + fields + "Hi\r\n!"; };
    // The fields carry the s suffix because they contain zero bytes, at which a plain literal
    // would end. In the 0xFFFF case the buffer size is 0xFFFF too, so the length is not above it;
    // in the last case the length is 6 with 5 bytes left.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"negative coordinate", with("\xFF\xFF\x02\x00\x2F\x00\x09\x00\x01\x00\x00\x02\x05\x00"s)},
        {"coordinate above 255", with("\x02\x00\x02\x00\x00\x01\x09\x00\x01\x00\x00\x02\x05\x00"s)},
        {"right edge left of the left one", with("\x30\x00\x02\x00\x2F\x00\x09\x00\x01\x00\x00\x02\x05\x00"s)},
        {"bottom above the top", with("\x02\x00\x0A\x00\x2F\x00\x09\x00\x01\x00\x00\x02\x05\x00"s)},
        {"buffer size 0", with("\x02\x00\x02\x00\x2F\x00\x09\x00\x01\x00\x00\x00\x00\x00"s)},
        {"length above the buffer size", with("\x02\x00\x02\x00\x2F\x00\x09\x00\x01\x00\x04\x00\x05\x00"s)},
        {"length 0xFFFF (-1 as a signed word)", with("\x02\x00\x02\x00\x2F\x00\x09\x00\x01\x00\xFF\xFF\xFF\xFF"s)},
        {"length beyond the stream's end", with("\x02\x00\x02\x00\x2F\x00\x09\x00\x01\x00\x00\x02\x06\x00"s)},
    };
    for (const auto& c : cases) {
        // Reset for each case, so that exactly one report per object can be expected.
        errors = 0;
        TMemoryStream s(c.bytes, &registry);
        EXPECT_EQ(s.get<TMemo>(), nullptr) << c.what;
        EXPECT_EQ(s.status(), stReadError) << c.what;
        EXPECT_EQ(errors, 1) << c.what;
    }
    // Cut anywhere after the type number.
    for (std::size_t n = 2; n < kStoredMemo.size(); ++n) {
        // Runs over prefixes of 2 to 20 bytes; the full 21 would be a valid memo.
        TMemoryStream s(kStoredMemo.substr(0, n), &registry);
        EXPECT_EQ(s.get<TMemo>(), nullptr) << n << " bytes";
        EXPECT_EQ(s.status(), stReadError) << n << " bytes";
    }
}

TEST_F(MemoStreamTest, MemoOutsideTheStorableBoundsIsNotWritten) {
    // The right edge of 300 is above 255, a coordinate that reading rejects as well.
    TMemo memo(TRect(0, 0, 300, 2), nullptr, nullptr, 10);
    TMemoryStream s({}, &registry);
    s.put(&memo);
    EXPECT_EQ(s.status(), stPutError);
    EXPECT_EQ(s.bytes(), "\x47\x00"s);  // the type number, then nothing of the memo
}

}  // namespace
}  // namespace controls_test
