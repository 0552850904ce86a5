// The fake's own controls: drives and free space, protection, open-file
// bookkeeping, clock, environment, beeps.
#include "platform/system/fake/fake_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sys {
namespace {

// GoogleTest builds a fresh fixture for each test, so mounts, clock changes or a lowered handle
// limit set in one test cannot reach the next.
class FakeSystemTest : public ::testing::Test {
protected:
    // A failed open is returned at once, since there is no file to close. Otherwise the file is
    // closed even after a failed write, and the write's error takes precedence over the close's,
    // because the first failure is the one a test wants to see.
    IoResult writeAll(const std::string& path, const std::string& bytes, OpenMode mode = OpenMode::Create) {
        std::unique_ptr<File> f;
        if (IoResult r = fake.open(path, mode, f)) return r;
        const IoResult written = f->write(bytes.data(), bytes.size());
        const IoResult closed = f->close();
        return written ? written : closed;
    }

    // The check inside is non-fatal: after a failed query the caller still gets a number, 0 if
    // nothing was stored, and the test goes on.
    std::uint64_t freeOn(const std::string& path) {
        std::uint64_t freeBytes = 0, totalBytes = 0;
        EXPECT_EQ(fake.freeSpace(path, freeBytes, totalBytes), ioOk);
        return freeBytes;
    }

    FakeSystem fake;
    // One entry per hook call, the code and the drive joined by a space, such as "0 /a". It stays
    // empty unless the test calls recordHook first.
    std::vector<std::string> hookCalls;
    void recordHook() {
        fake.setCriticalErrorHook(
            [this](int code, const std::string& drive) { hookCalls.push_back(std::to_string(code) + " " + drive); });
    }
};

TEST_F(FakeSystemTest, StartsWithRootAppDirectoryAndDefaults) {
    std::string cwd;
    EXPECT_EQ(fake.currentDirectory(cwd), ioOk);
    EXPECT_EQ(cwd, "/");
    EXPECT_TRUE(fake.isDirectory("/app"));
    EXPECT_EQ(fake.programPath(), "/app/quillbox");
    // Memory and space are byte counts: 64u << 20 is 67,108,864 and 100u << 20 is 104,857,600.
    EXPECT_EQ(fake.availableMemory(), 64u << 20);
    EXPECT_EQ(freeOn("/"), 100u << 20);
    EXPECT_EQ(fake.mountPoint("/app"), "/");
}

TEST_F(FakeSystemTest, PutFileAndFileBytesBypassTheInterface) {
    // The explicit length 3 is needed because the data starts with a zero byte, which would
    // otherwise end the string at once and leave it empty. The missing parents /d and /d/e are
    // created on the way.
    ASSERT_TRUE(fake.putFile("/d/e/KUNDEN.DAT", std::string("\0\x81z", 3)));
    EXPECT_TRUE(fake.isDirectory("/d/e"));
    EXPECT_EQ(fake.fileBytes("/d/e/KUNDEN.DAT"), std::string("\0\x81z", 3));
    EXPECT_EQ(fake.fileBytes("/d/e"), std::nullopt);
    EXPECT_EQ(fake.fileBytes("/d/e/kunden.dat"), std::nullopt);  // case-sensitive
    EXPECT_FALSE(fake.putFile("/d/e", "x"));                     // a directory is there
    EXPECT_FALSE(fake.putFile("/d/e/KUNDEN.DAT/x", "x"));        // a file is in the way
    EXPECT_FALSE(fake.putDirectory("/d/e/KUNDEN.DAT"));
    EXPECT_EQ(freeOn("/"), 100u << 20);  // set-up costs no space

    // The third argument sets the read-only mark at creation; setReadOnly can lift it later, but
    // it returns false for a path that does not exist.
    ASSERT_TRUE(fake.putFile("/d/ro.txt", "r", true));
    EXPECT_FALSE(fake.isWritable("/d/ro.txt"));
    ASSERT_TRUE(fake.setReadOnly("/d/ro.txt", false));
    EXPECT_TRUE(fake.isWritable("/d/ro.txt"));
    EXPECT_FALSE(fake.setReadOnly("/d/none", true));
}

TEST_F(FakeSystemTest, WritesUseUpFreeSpaceAndAFullDiskKeepsWhatFits) {
    fake.setFreeSpace("/", 10, 1000);
    std::unique_ptr<File> f;
    ASSERT_EQ(fake.open("/f", OpenMode::Create, f), ioOk);
    ASSERT_EQ(f->write("123456", 6), ioOk);
    // Growing the file from 0 to 6 bytes takes 6 of the 10 free ones.
    EXPECT_EQ(freeOn("/"), 4u);
    ASSERT_EQ(f->seek(0), ioOk);
    ASSERT_EQ(f->write("abcdef", 6), ioOk);  // overwriting costs nothing
    // The position is 6 and only 4 bytes are free, so "ghij" is stored, the rest is dropped and
    // the call still reports the error. A caller that sees ioDiskFull must therefore expect a
    // longer file and a moved position, here 10.
    EXPECT_EQ(f->write("ghijklmn", 8), ioDiskFull);
    EXPECT_EQ(fake.fileBytes("/f"), "abcdefghij");
    EXPECT_EQ(freeOn("/"), 0u);
    std::int64_t pos = 0;
    ASSERT_EQ(f->position(pos), ioOk);
    EXPECT_EQ(pos, 10);

    // Cutting the 10-byte file at position 4 gives 6 bytes back; erasing it later returns the
    // remaining 4, which restores the original 10.
    ASSERT_EQ(f->seek(4), ioOk);
    ASSERT_EQ(f->truncate(), ioOk);
    EXPECT_EQ(freeOn("/"), 6u);
    ASSERT_EQ(f->close(), ioOk);
    ASSERT_EQ(fake.erase("/f"), ioOk);
    EXPECT_EQ(freeOn("/"), 10u);

    // putFile charges nothing, so 10 bytes are still free here. Create then releases the 5 old
    // bytes, making 15, and writing "x" takes one, which leaves 14.
    fake.putFile("/g", "12345");
    ASSERT_EQ(writeAll("/g", "x"), ioOk);  // Create gives back the old contents first
    EXPECT_EQ(freeOn("/"), 14u);
}

TEST_F(FakeSystemTest, MountsAreDrivesWithTheirOwnSpace) {
    ASSERT_TRUE(fake.addMount("/media/disk", 50, 100));
    // A mount inside another one: paths below it belong to the inner drive, because the deepest
    // mount that holds the path wins.
    ASSERT_TRUE(fake.addMount("/media/disk/inner", 7, 8));
    EXPECT_EQ(fake.mountPoint("/media/disk/x/y.dat"), "/media/disk");
    EXPECT_EQ(fake.mountPoint("/media/disk/inner/z"), "/media/disk/inner");
    // A mount must match whole path components. "/media/diskette" merely begins with the same
    // letters as "/media/disk", so it belongs to the root drive.
    EXPECT_EQ(fake.mountPoint("/media/diskette"), "/");
    // Space can be asked for a path that does not exist yet; its drive is found from the path
    // text.
    EXPECT_EQ(freeOn("/media/disk/not/yet"), 50u);
    EXPECT_EQ(fake.mountPoints(), (std::vector<std::string>{"/", "/media/disk", "/media/disk/inner"}));

    ASSERT_EQ(writeAll("/media/disk/a", "12345"), ioOk);
    EXPECT_EQ(freeOn("/media/disk"), 45u);
    EXPECT_EQ(freeOn("/"), 100u << 20);
    fake.putFile("/home/b", "b");
    // A rename never copies between drives, so both directions are tried and both fail. Code that
    // moves files must handle this result itself.
    EXPECT_EQ(fake.rename("/media/disk/a", "/home/a"), ioNotSameDevice);
    EXPECT_EQ(fake.rename("/home/b", "/media/disk/b"), ioNotSameDevice);
}

TEST_F(FakeSystemTest, WriteProtectedDriveGives150AfterTheHook) {
    recordHook();
    fake.addMount("/a", 1000, 1000);
    fake.putFile("/a/KUNDEN.DAT", "data");
    fake.setWriteProtected("/a", true);

    std::unique_ptr<File> f;
    EXPECT_EQ(fake.open("/a/KUNDEN.DAT", OpenMode::Read, f), ioOk);  // reading works
    // Drops the reading handle before the pointer is used again for the refused opens.
    f.reset();
    EXPECT_EQ(fake.open("/a/KUNDEN.DAT", OpenMode::ReadWrite, f), ioWriteProtected);
    EXPECT_EQ(fake.open("/a/qbtst.$$$", OpenMode::Create, f), ioWriteProtected);
    EXPECT_EQ(fake.erase("/a/KUNDEN.DAT"), ioWriteProtected);
    EXPECT_EQ(fake.makeDirectory("/a/sub"), ioWriteProtected);
    EXPECT_FALSE(fake.isWritable("/a/KUNDEN.DAT"));
    // Exactly four calls: the ReadWrite open, the Create open, erase and makeDirectory. Neither
    // the successful open for reading nor the isWritable query calls the hook.
    EXPECT_EQ(hookCalls, std::vector<std::string>(4, "0 /a"));

    // A file opened before the tab was moved fails on its next write.
    fake.setWriteProtected("/a", false);
    // Protection is checked at each write and truncate, not just at open, so a handle obtained
    // while the drive was writable gives no lasting right to change the file. The refused calls
    // leave its contents as they were.
    ASSERT_EQ(fake.open("/a/KUNDEN.DAT", OpenMode::ReadWrite, f), ioOk);
    fake.setWriteProtected("/a", true);
    EXPECT_EQ(f->write("x", 1), ioWriteProtected);
    EXPECT_EQ(f->truncate(), ioWriteProtected);
    EXPECT_EQ(fake.fileBytes("/a/KUNDEN.DAT"), "data");
}

TEST_F(FakeSystemTest, NotReadyDriveGives152ForEveryAccess) {
    recordHook();
    fake.addMount("/a", 1000, 1000);
    fake.putFile("/a/KUNDEN.DAT", "data");
    std::unique_ptr<File> open;
    // This handle has to be opened while the drive is still ready, so that the read further down
    // can show that existing handles fail too.
    ASSERT_EQ(fake.open("/a/KUNDEN.DAT", OpenMode::Read, open), ioOk);
    fake.setNotReady("/a", true);

    std::unique_ptr<File> f;
    std::vector<DirEntry> entries;
    // These may stay uninitialised because the calls that would fill them are expected to fail and
    // nothing reads them afterwards.
    std::uint64_t freeBytes, totalBytes;
    char c;
    std::size_t got;
    EXPECT_EQ(fake.open("/a/KUNDEN.DAT", OpenMode::Read, f), ioDriveNotReady);
    EXPECT_EQ(fake.listDirectory("/a", entries), ioDriveNotReady);
    EXPECT_EQ(fake.changeDirectory("/a"), ioDriveNotReady);
    EXPECT_EQ(fake.freeSpace("/a", freeBytes, totalBytes), ioDriveNotReady);
    EXPECT_EQ(open->read(&c, 1, got), ioDriveNotReady);
    // Five failing calls, one hook call each, including the read through the old handle. The two
    // queries below come after this check, so it says nothing about whether they call the hook.
    EXPECT_EQ(hookCalls, std::vector<std::string>(5, "2 /a"));
    // exists and isDirectory have no way to return an error, so a drive that is not ready looks
    // like a missing path. The contents are only hidden and come back when the drive is ready
    // again.
    EXPECT_FALSE(fake.exists("/a/KUNDEN.DAT"));
    EXPECT_FALSE(fake.isDirectory("/a"));

    fake.setNotReady("/a", false);
    EXPECT_TRUE(fake.exists("/a/KUNDEN.DAT"));
}

TEST_F(FakeSystemTest, ReadOnlyDirectoryRefusesNewAndRemovedEntries) {
    fake.putFile("/ro/inside", "old");
    fake.putFile("/rw/other", "o");
    fake.setReadOnly("/ro", true);

    std::unique_ptr<File> f;
    EXPECT_EQ(fake.open("/ro/qbtst.$$$", OpenMode::Create, f), ioAccessDenied);
    EXPECT_EQ(fake.makeDirectory("/ro/sub"), ioAccessDenied);
    EXPECT_EQ(fake.erase("/ro/inside"), ioAccessDenied);
    // A rename removes an entry from one directory and adds one to another, so both must be
    // writable. /rw is writable, which leaves /ro as the cause of each refusal, once as source and
    // once as target.
    EXPECT_EQ(fake.rename("/ro/inside", "/rw/inside"), ioAccessDenied);
    EXPECT_EQ(fake.rename("/rw/other", "/ro/other"), ioAccessDenied);
    EXPECT_FALSE(fake.isWritable("/ro"));
    // The files in it keep their own protection.
    EXPECT_EQ(writeAll("/ro/inside", "new"), ioOk);
    // Create on an existing name replaces the contents without adding a directory entry, so the
    // directory's protection does not apply, although the same mode was refused above for a new
    // name.
    EXPECT_EQ(fake.fileBytes("/ro/inside"), "new");
}

TEST_F(FakeSystemTest, RenameOfDirectories) {
    fake.putFile("/d/f", "x");
    fake.putDirectory("/empty");
    // This file makes /full a non-empty directory and also serves as the target that is a file.
    fake.putFile("/full/x", "");
    // The four refusals must leave /d untouched, because the successful rename below still needs
    // it. A directory cannot move into itself, replace a non-empty directory or replace a file,
    // and the root cannot be moved at all.
    EXPECT_EQ(fake.rename("/d", "/d/inside"), ioInvalidAccess);
    EXPECT_EQ(fake.rename("/d", "/full"), ioAccessDenied);
    EXPECT_EQ(fake.rename("/d", "/full/x"), ioPathNotFound);
    EXPECT_EQ(fake.rename("/", "/x"), ioAccessDenied);
    // An existing empty directory may be replaced: /d takes over its name and brings its contents
    // along.
    ASSERT_EQ(fake.rename("/d", "/empty"), ioOk);
    EXPECT_EQ(fake.fileBytes("/empty/f"), "x");
    EXPECT_FALSE(fake.exists("/d"));
}

TEST_F(FakeSystemTest, OpenFilesAreCountedAndLimited) {
    fake.setMaxOpenFiles(2);
    fake.putFile("/f", "abc");
    std::unique_ptr<File> a, b, c;
    ASSERT_EQ(fake.open("/f", OpenMode::Read, a), ioOk);
    ASSERT_EQ(fake.open("/f", OpenMode::Read, b), ioOk);
    // The limit counts handles, not distinct files: two handles on the same /f already use up both
    // places.
    EXPECT_EQ(fake.open("/f", OpenMode::Read, c), ioTooManyOpenFiles);
    EXPECT_EQ(fake.openFileCount(), 2);
    ASSERT_EQ(a->close(), ioOk);
    EXPECT_EQ(fake.openFileCount(), 1);
    b.reset();  // destroyed without close
    EXPECT_EQ(fake.openFileCount(), 0);
    // A second close reports an error and must not lower the count again, or it would drop below
    // the number of files really open.
    EXPECT_EQ(a->close(), ioFileNotOpen);
    EXPECT_EQ(fake.openFileCount(), 0);
}

TEST_F(FakeSystemTest, AnOpenFileOutlivesItsNameAndTheSystem) {
    std::unique_ptr<File> f;
    {
        // The inner scope destroys the system while f is still open. The handle must therefore
        // keep the file's data alive by itself, after both the name and the system are gone.
        FakeSystem shortLived;
        shortLived.putFile("/f", "still here");
        ASSERT_EQ(shortLived.open("/f", OpenMode::ReadWrite, f), ioOk);
        ASSERT_EQ(shortLived.erase("/f"), ioOk);
        EXPECT_FALSE(shortLived.exists("/f"));
    }
    char buffer[16];
    std::size_t got = 0;
    // Asking for 16 bytes when only 10 are there is no error; got tells how many bytes of the
    // buffer are valid.
    ASSERT_EQ(f->read(buffer, sizeof buffer, got), ioOk);
    EXPECT_EQ(std::string(buffer, got), "still here");
    EXPECT_EQ(f->close(), ioOk);
}

TEST_F(FakeSystemTest, ListingIsInCreationOrderWithTimesFromTheClock) {
    // Thirty seconds before the end of a leap day, so advancing by 60 lands on 1 March at
    // 00:00:30. The difference between the two file times must still be 60 seconds.
    fake.setNow(1996, 2, 29, 23, 59, 30);
    fake.putFile("/d/zeta", "");
    fake.advanceClock(60);
    // Created after "zeta" on purpose: a sorted listing would put "alpha" first and fail the
    // checks below.
    fake.putFile("/d/alpha", "12");
    fake.putDirectory("/d/mid");
    std::vector<DirEntry> entries;
    ASSERT_EQ(fake.listDirectory("/d", entries), ioOk);
    // Three entries were created; the fourth is "..", which comes first.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "..");
    EXPECT_EQ(entries[1].name, "zeta");
    EXPECT_EQ(entries[2].name, "alpha");
    EXPECT_EQ(entries[3].name, "mid");
    EXPECT_EQ(entries[2].size, 2);
    EXPECT_EQ(entries[2].modified - entries[1].modified, 60);
    EXPECT_TRUE(entries[3].isDirectory);
}

TEST_F(FakeSystemTest, ClockComputesTheWeekdayAndRollsOver) {
    const DateTime start = fake.now();
    EXPECT_EQ(start.year, 1995);
    // Weekdays count from 0 for Sunday, so 3 is a Wednesday.
    EXPECT_EQ(start.dayOfWeek, 3);

    fake.setNow(1999, 12, 31, 23, 59, 59);
    // One second carries through all six fields, from the last second of 1999 to midnight on 1
    // January 2000.
    fake.advanceClock(1);
    const DateTime t = fake.now();
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.dayOfWeek, 6);  // a Saturday
}

TEST_F(FakeSystemTest, EnvironmentPrefersTheExactName) {
    fake.setEnvironment("Path", "/mixed");
    // No variable has exactly this name yet, so the lookup falls back to a match that ignores
    // case.
    EXPECT_EQ(fake.environment("PATH"), "/mixed");
    fake.setEnvironment("PATH", "/upper");
    EXPECT_EQ(fake.environment("PATH"), "/upper");
    EXPECT_EQ(fake.environment("Path"), "/mixed");
    EXPECT_EQ(fake.environment("path"), "/mixed");  // the first one set
    // Only the entry with exactly this spelling goes; "PATH" survives and becomes the fallback for
    // "path".
    fake.unsetEnvironment("Path");
    EXPECT_EQ(fake.environment("path"), "/upper");
    fake.unsetEnvironment("PATH");
    EXPECT_EQ(fake.environment("path"), std::nullopt);
}

TEST_F(FakeSystemTest, ProcessValuesAndBeeps) {
    fake.setProgramPath("/opt/qb/quillbox");
    fake.setAvailableMemory(204799);
    EXPECT_EQ(fake.programPath(), "/opt/qb/quillbox");
    EXPECT_EQ(fake.availableMemory(), 204799u);

    fake.beep(3000, 15);
    fake.beep(440, 200);
    // Beeps are recorded in call order with both arguments, and they stay in the list until
    // clearBeeps.
    EXPECT_EQ(fake.beeps(), (std::vector<BeepRecord>{{3000, 15}, {440, 200}}));
    fake.clearBeeps();
    EXPECT_TRUE(fake.beeps().empty());

    EXPECT_FALSE(fake.hasCriticalErrorHook());
    // A hook that does nothing still counts as set.
    fake.setCriticalErrorHook([](int, const std::string&) {});
    EXPECT_TRUE(fake.hasCriticalErrorHook());
}

}  // namespace
}  // namespace sys
