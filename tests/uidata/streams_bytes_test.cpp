// Streams as bytes: the little-endian layout of integers and strings, the
// error status and its handler, and the file and buffered streams over the
// fake system (open modes, I/O result codes, buffering, seeks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/ui/data/bufstream.h"
#include "platform/ui/data/dosstream.h"
#include "platform/ui/data/memorystream.h"

namespace {

using namespace std::string_literals;

// A registry whose handler records the status of every error it is told of.
struct RecordingRegistry {
    // The handler captures this, so the object must stay where it was built, and it has to outlive
    // the streams that report to it. The tests therefore declare it before their streams.
    RecordingRegistry() {
        registry.setErrorHandler([this](TStream& s) { errors.push_back({s.status(), s.errorInfo()}); });
    }
    struct Error {
        int status, info;
        bool operator==(const Error&) const = default;
    };
    TStreamRegistry registry;
    std::vector<Error> errors;
};

TEST(StreamBytes, IntegersAndStringsAreLittleEndianAndLengthPrefixed) {
    // One value of each kind goes in, 18 bytes in all. Nothing in the bytes tells the kinds apart,
    // so the reads below must follow the order of the writes.
    TMemoryStream s;
    s.writeUInt8(0xAB);
    s.writeUInt16(0x1234);
    s.writeInt16(-2);
    s.writeUInt32(0x89ABCDEF);
    s.writeInt32(-1);
    s.writeString("ab\x84");
    s.writeString("");
    // The literal is split after "\x03" because a hex escape takes in all hex digits that follow,
    // and "ab" would join it. The s suffix keeps the final zero byte, which is the length of the
    // empty string.
    const std::string expected =
        "\xAB"
        "\x34\x12"
        "\xFE\xFF"
        "\xEF\xCD\xAB\x89"
        "\xFF\xFF\xFF\xFF"
        "\x03"
        "ab\x84"
        "\x00"s;
    EXPECT_EQ(s.bytes(), expected);

    // Reading and writing share one position, which stands at the end after the writes.
    s.seek(0);
    EXPECT_EQ(s.readUInt8(), 0xAB);
    EXPECT_EQ(s.readUInt16(), 0x1234);
    EXPECT_EQ(s.readInt16(), -2);
    EXPECT_EQ(s.readUInt32(), 0x89ABCDEFu);
    EXPECT_EQ(s.readInt32(), -1);
    EXPECT_EQ(s.readString(), "ab\x84");
    EXPECT_EQ(s.readString(), "");
    EXPECT_EQ(s.status(), stOk);
    EXPECT_EQ(s.remaining(), 0);
}

TEST(StreamBytes, AnErrorSticksUntilResetAndReachesTheHandlerOnce) {
    RecordingRegistry r;
    // Two bytes for a four-byte read: the read fails as a whole and its result is 0.
    TMemoryStream s("\x01\x02"s, &r.registry);
    EXPECT_EQ(s.readUInt32(), 0u);  // short: 0, not half a value
    EXPECT_EQ(s.status(), stReadError);
    EXPECT_EQ(s.errorInfo(), 0);
    // While the error lasts, position and size answer -1, so neither can be taken for a real
    // value.
    EXPECT_EQ(s.getPos(), -1);
    EXPECT_EQ(s.getSize(), -1);
    s.writeUInt8(7);  // ignored while in error
    EXPECT_EQ(s.readUInt8(), 0);
    // The write and the second read came after the error and were skipped without a further call
    // of the handler.
    EXPECT_EQ(r.errors, (std::vector<RecordingRegistry::Error>{{stReadError, 0}}));

    // Clearing the error leaves the data alone: the two bytes are still there and the ignored 7
    // was not added. The seek then gives the next read a known position.
    s.reset();
    EXPECT_EQ(s.status(), stOk);
    EXPECT_EQ(s.bytes(), "\x01\x02"s);
    s.seek(0);
    EXPECT_EQ(s.readUInt16(), 0x0201);
}

TEST(StreamBytes, AStringTooLongForItsLengthByteIsNotWritten) {
    RecordingRegistry r;
    TMemoryStream s({}, &r.registry);
    // 255 is the largest length one byte can hold. With its prefix the string takes 256 bytes, and
    // the size stays at that afterwards, so the refused string did not leave even a length byte
    // behind.
    s.writeString(std::string(255, 'x'));
    EXPECT_EQ(s.status(), stOk);
    s.writeString(std::string(256, 'x'));
    EXPECT_EQ(s.status(), stPutError);
    EXPECT_EQ(s.bytes().size(), 256u);
    EXPECT_EQ(r.errors.size(), 1u);
}

TEST(StreamBytes, CopyFromTakesTheGivenCountAndStopsAtTheSourcesEnd) {
    // The different last byte shows that the tail of a long copy arrives as well.
    std::string source(3000, 'q');
    source[2999] = 'z';
    TMemoryStream from(source), to;
    from.seek(1);
    // Starting at 1, the 2999 bytes end exactly at the end of the source, which is no error; one
    // byte more would be.
    to.copyFrom(from, 2999);
    EXPECT_EQ(to.bytes(), source.substr(1));
    EXPECT_EQ(from.status(), stOk);

    TMemoryStream shortSource("abc"s), target;
    target.copyFrom(shortSource, 10);
    // The error belongs to the stream that ran short, so a caller of copyFrom has to look at the
    // source as well as the target.
    EXPECT_EQ(shortSource.status(), stReadError);
    EXPECT_TRUE(target.bytes().empty());  // nothing of the failed block is written
}

TEST(StreamBytes, NoRegistryMeansNoHandler) {
    TMemoryStream s;
    // The status is set in the same way when there is no registry to ask for a handler.
    s.readUInt8();
    EXPECT_EQ(s.status(), stReadError);
}

// Streams are locals of the test bodies and so die before these members. Their destructors can
// still write to the system, close files there and report to the handler.
class FileStreamTest : public ::testing::Test {
protected:
    sys::FakeSystem system;
    RecordingRegistry r;
};

TEST_F(FileStreamTest, OpenFailuresCarryTheResultCode) {
    // The file exists but is read-only, so it serves two cases: opening it for writing is denied,
    // and an unknown mode is refused for the mode itself, not for a missing file.
    system.putFile("/data/ro.vgb", "x", /*readOnly=*/true);
    const struct {
        const char* what;
        const char* path;
        std::uint16_t mode;
        int info;
    } cases[] = {
        {"missing file", "/data/none.vgb", stOpenRead, sys::ioFileNotFound},
        {"missing directory", "/nodir/a.vgb", stCreate, sys::ioPathNotFound},
        {"read-only file opened for writing", "/data/ro.vgb", stOpen, sys::ioAccessDenied},
        {"unknown mode", "/data/ro.vgb", 0x1234, sys::ioInvalidAccess},
    };
    for (const auto& c : cases) {
        // The handler's list is shared by all cases and has to start empty for the count of 1 to
        // hold.
        r.errors.clear();
        TDosStream s(system, c.path, c.mode, &r.registry);
        EXPECT_EQ(s.status(), stInitError) << c.what;
        EXPECT_EQ(s.errorInfo(), c.info) << c.what;
        EXPECT_EQ(r.errors.size(), 1u) << c.what;  // the handler hears of it during construction
    }
    // A failed open must not leave a handle behind in the system.
    EXPECT_EQ(system.openFileCount(), 0);
}

TEST_F(FileStreamTest, WritesAndReadsThroughTheFile) {
    {
        TDosStream s(system, "/a.bin", stCreate, &r.registry);
        s.writeUInt16(0x3302);
        s.writeString("abc");
        // Two bytes for the integer, one for the length and three letters make 6.
        EXPECT_EQ(s.getPos(), 6);
        EXPECT_EQ(s.getSize(), 6);
        // Truncating cuts at the current position, so just the low byte of 0x3302 remains.
        s.seek(1);
        s.truncate();
        EXPECT_EQ(s.status(), stOk);
    }
    EXPECT_EQ(system.fileBytes("/a.bin"), "\x02"s);
    EXPECT_EQ(system.openFileCount(), 0);  // the destructor closed it

    system.putFile("/b.bin", "\x02\x33\x03xyz");
    TDosStream s(system, "/b.bin", stOpenRead, &r.registry);
    EXPECT_EQ(s.readUInt16(), 0x3302);
    EXPECT_EQ(s.readString(), "xyz");
    // All six bytes are used up by now. The code 0 is what separates the plain end of the file
    // from a fault of the system, which carries its own result code.
    s.readUInt8();
    EXPECT_EQ(s.status(), stReadError);
    EXPECT_EQ(s.errorInfo(), 0);  // past the end, not an I/O failure
}

TEST_F(FileStreamTest, FailedOperationsGiveTheirStatusAndCode) {
    const struct {
        const char* what;
        sys::Operation operation;
        sys::IoResult code;
        int status;
    } cases[] = {
        {"write", sys::Operation::Write, sys::ioDiskFull, stWriteError},
        {"read", sys::Operation::Read, sys::ioReadFault, stReadError},
        {"seek", sys::Operation::Seek, sys::ioGeneralFailure, stError},
        {"size", sys::Operation::Size, sys::ioGeneralFailure, stError},
        {"truncate", sys::Operation::Truncate, sys::ioWriteProtected, stError},
    };
    for (const auto& c : cases) {
        // Written afresh in each round, as an earlier case may have changed the file.
        system.putFile("/f.bin", "0123456789");
        TDosStream s(system, "/f.bin", stOpen, &r.registry);
        // Armed after the stream is open, so that the failure falls on the operation under test
        // and not on the opening.
        system.failNext(c.operation, c.code);
        char buffer[4];
        switch (c.operation) {
            case sys::Operation::Write: s.write("ab", 2); break;
            case sys::Operation::Read: s.read(buffer, 4); break;
            case sys::Operation::Seek: s.seek(3); break;
            case sys::Operation::Size: s.getSize(); break;
            default: s.truncate(); break;
        }
        // Reads and writes have a status of their own, while seek, size and truncate share
        // stError; there the result code has to tell what went wrong.
        EXPECT_EQ(s.status(), c.status) << c.what;
        EXPECT_EQ(s.errorInfo(), c.code) << c.what;
    }
}

TEST_F(FileStreamTest, WriteOnAReadOnlyStreamFails) {
    system.putFile("/f.bin", "abc");
    TDosStream s(system, "/f.bin", stOpenRead, &r.registry);
    // Opening succeeds, and the refusal comes with the first write, which leaves the file as it
    // was.
    s.writeUInt8(1);
    EXPECT_EQ(s.status(), stWriteError);
    EXPECT_EQ(s.errorInfo(), sys::ioAccessDenied);
    EXPECT_EQ(system.fileBytes("/f.bin"), "abc");
}

TEST_F(FileStreamTest, BufferedWritesReachTheFileInWholeBuffers) {
    const std::string data(1500, 'x');
    {
        TBufStream s(system, "/list.vgb", stCreate, 1024, &r.registry);
        // 1500 bytes are one full buffer of 1024 and 476 left over. The position counts the 476 as
        // written although the file does not have them until the flush.
        s.write(data.data(), data.size());
        EXPECT_EQ(system.fileBytes("/list.vgb")->size(), 1024u);  // one full buffer so far
        EXPECT_EQ(s.getPos(), 1500);
        s.flush();
        EXPECT_EQ(system.fileBytes("/list.vgb")->size(), 1500u);
        // This byte is not flushed here, so it shows that the destructor writes what is pending.
        s.writeUInt8('y');
    }
    EXPECT_EQ(system.fileBytes("/list.vgb"), data + "y");  // the destructor wrote the rest
}

TEST_F(FileStreamTest, BufferedReadsWritesAndSeeksMix) {
    std::string content;
    // The repeating alphabet makes a misplaced byte show up: position 3 holds "d" and position
    // 2990 holds "a".
    for (int i = 0; i < 3000; ++i) content += static_cast<char>('a' + i % 26);
    system.putFile("/m.bin", content);
    // A buffer of 16 forces many refills over the 3000 bytes, so the changes of direction also
    // meet buffer borders.
    TBufStream s(system, "/m.bin", stOpen, 16, &r.registry);

    char head[3];
    s.read(head, 3);
    EXPECT_EQ(std::string(head, 3), "abc");
    // The stream has read ahead of the 3 bytes taken, so the write must go to the position the
    // caller sees, not to where the file stands after filling the buffer.
    s.write("XY", 2);  // at 3, behind data already buffered for reading
    EXPECT_EQ(s.getPos(), 5);
    s.seek(2990);
    s.writeUInt8('!');
    EXPECT_EQ(s.getSize(), 3000);  // pending data counts
    s.seek(3000);
    s.write("end", 3);
    EXPECT_EQ(s.getSize(), 3003);
    // The pending "end" must reach the file before the buffer is used for reading, or the last
    // three bytes would be missing from the result.
    s.seek(0);
    std::string all(3003, '\0');
    s.read(all.data(), all.size());
    EXPECT_EQ(s.status(), stOk);

    std::string expected = content;
    expected.replace(3, 2, "XY");
    expected[2990] = '!';
    expected += "end";
    EXPECT_EQ(all, expected);
    s.seek(10);
    // Truncating takes effect in the file at once, without a flush. The position is then the new
    // end, so the next read fails.
    s.truncate();
    EXPECT_EQ(s.getSize(), 10);
    EXPECT_EQ(system.fileBytes("/m.bin"), expected.substr(0, 10));
    s.readUInt8();
    EXPECT_EQ(s.status(), stReadError);
}

TEST_F(FileStreamTest, AFullDiskShowsWhenTheBufferIsWritten) {
    // The 200 bytes written below are more than the 100 set here, but less than the buffer of
    // 1024, so nothing reaches the disk before the stream is closed.
    system.setFreeSpace("/", 100, 1000);
    {
        TBufStream s(system, "/full.bin", stCreate, 1024, &r.registry);
        const std::string data(200, 'z');
        s.write(data.data(), data.size());
        EXPECT_EQ(s.status(), stOk);  // still in the buffer
    }
    // The stream is gone by now and cannot be asked for its status. The handler is the one way to
    // learn that its last write failed.
    EXPECT_EQ(r.errors, (std::vector<RecordingRegistry::Error>{{stWriteError, sys::ioDiskFull}}));
}

}  // namespace
