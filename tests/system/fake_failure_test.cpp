// Failure injection of the fake: once, by path, N times, always; device codes
// raise the critical-error hook first, like the real system.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"

namespace sys {
namespace {

// Arms failure rules on a FakeSystem, runs file operations against it and checks four things: the
// code returned, the bytes left in the files, the rules still pending and the calls of the
// critical-error hook. SetUp makes two files and a hook that writes into log; some tests add their
// own results to the same log, so it also shows the order of events. Matching operations use up a
// rule, so the sequence of calls within a test matters. writeTo is the usual probe and can meet
// rules for Open as well as for Write.
class FakeFailures : public ::testing::Test {
protected:
    void SetUp() override {
        fake.putFile("/d/KUNDEN.DAT", "0123456789");
        fake.putFile("/d/other.dat", "");
        fake.setCriticalErrorHook([this](int code, const std::string& drive) {
            log.push_back("hook " + std::to_string(code) + " " + drive);
        });
    }

    // Gives the first failure of open or write; the test in the if relies on ioOk being 0.
    // ReadWrite starts at position 0 and keeps the contents, so a success turns "0123456789" into
    // "x123456789". The file is closed by its destructor on return.
    IoResult writeTo(const std::string& path) {
        std::unique_ptr<File> f;
        if (IoResult r = fake.open(path, OpenMode::ReadWrite, f)) return r;
        return f->write("x", 1);
    }

    FakeSystem fake;
    std::vector<std::string> log;
};

// Each operation, run once against /d/KUNDEN.DAT; for the file calls the
// file is opened first.
struct OperationCase {
    Operation operation;
    const char* label;
    std::function<IoResult(FakeSystem&, File&)> call;
};

// Lock appears in two cases because markInUse uses up the rules for Lock as well.
TEST_F(FakeFailures, EveryOperationCanBeFailed) {
    const OperationCase cases[] = {
        {Operation::Open, "open",
         [](FakeSystem& s, File&) {
             std::unique_ptr<File> g;
             return s.open("/d/KUNDEN.DAT", OpenMode::Read, g);
         }},
        {Operation::Read, "read",
         [](FakeSystem&, File& f) {
             char c;
             std::size_t got;
             return f.read(&c, 1, got);
         }},
        {Operation::Write, "write", [](FakeSystem&, File& f) { return f.write("x", 1); }},
        {Operation::Seek, "seek", [](FakeSystem&, File& f) { return f.seek(1); }},
        {Operation::Position, "position",
         [](FakeSystem&, File& f) {
             std::int64_t p;
             return f.position(p);
         }},
        {Operation::Size, "size",
         [](FakeSystem&, File& f) {
             std::int64_t n;
             return f.size(n);
         }},
        {Operation::Truncate, "truncate", [](FakeSystem&, File& f) { return f.truncate(); }},
        {Operation::Flush, "flush", [](FakeSystem&, File& f) { return f.flush(); }},
        {Operation::Close, "close", [](FakeSystem&, File& f) { return f.close(); }},
        {Operation::Erase, "erase", [](FakeSystem& s, File&) { return s.erase("/d/KUNDEN.DAT"); }},
        {Operation::Rename, "rename", [](FakeSystem& s, File&) { return s.rename("/d/KUNDEN.DAT", "/d/x"); }},
        {Operation::CurrentDirectory, "currentDirectory",
         [](FakeSystem& s, File&) {
             std::string cwd;
             return s.currentDirectory(cwd);
         }},
        {Operation::ChangeDirectory, "changeDirectory", [](FakeSystem& s, File&) { return s.changeDirectory("/d"); }},
        {Operation::MakeDirectory, "makeDirectory", [](FakeSystem& s, File&) { return s.makeDirectory("/d/new"); }},
        {Operation::ListDirectory, "listDirectory",
         [](FakeSystem& s, File&) {
             std::vector<DirEntry> e;
             return s.listDirectory("/d", e);
         }},
        {Operation::FreeSpace, "freeSpace",
         [](FakeSystem& s, File&) {
             std::uint64_t a, b;
             return s.freeSpace("/d", a, b);
         }},
        {Operation::Lock, "lock", [](FakeSystem&, File& f) { return f.lock(LockKind::Shared); }},
        {Operation::Lock, "markInUse", [](FakeSystem&, File& f) { return f.markInUse(); }},
        {Operation::Identity, "identity",
         [](FakeSystem& s, File&) {
             FileIdentity id;
             return s.identity("/d/KUNDEN.DAT", id);
         }},
        {Operation::CreateTemporary, "createTemporary",
         [](FakeSystem& s, File&) {
             std::unique_ptr<File> t;
             std::string path;
             return s.createTemporary("/d/KUNDEN.DAT", t, path);
         }},
        {Operation::ClaimLeftover, "claimLeftover",
         [](FakeSystem& s, File&) {
             std::unique_ptr<File> t;
             return s.claimLeftover("/d/other.dat", t);
         }},
        {Operation::SyncDirectory, "syncDirectory", [](FakeSystem& s, File&) { return s.syncDirectory("/d"); }},
        {Operation::SetExecutable, "setExecutable",
         [](FakeSystem& s, File&) { return s.setExecutable("/d/KUNDEN.DAT", true); }},
    };
    for (const OperationCase& c : cases) {
        // A new system for each case, as erase, rename and others change the files the next case
        // needs. It is declared before f, so the open file is destroyed before its system.
        FakeSystem s;
        s.putFile("/d/KUNDEN.DAT", "0123456789");
        s.putFile("/d/other.dat", "");
        std::unique_ptr<File> f;
        ASSERT_EQ(s.open("/d/KUNDEN.DAT", OpenMode::ReadWrite, f), ioOk);
        // Armed only after the open above, which would otherwise use up the rule in the case for
        // Open.
        s.failNext(c.operation, 42);
        EXPECT_EQ(c.call(s, *f), 42) << c.label;
        // Shows that the code came from the rule and that a single call spent it.
        EXPECT_EQ(s.pendingFailures(), 0u) << c.label;
    }
}

TEST_F(FakeFailures, FailNextFiresOnceAndLeavesTheFileAlone) {
    fake.failNext(Operation::Write, ioDiskFull);
    EXPECT_EQ(writeTo("/d/KUNDEN.DAT"), ioDiskFull);
    // Without a byte limit in the rule, a failed write stores nothing.
    EXPECT_EQ(fake.fileBytes("/d/KUNDEN.DAT"), "0123456789");
    EXPECT_EQ(writeTo("/d/KUNDEN.DAT"), ioOk);
    EXPECT_EQ(fake.fileBytes("/d/KUNDEN.DAT"), "x123456789");
    EXPECT_TRUE(log.empty());
}

// The last three numbers of a rule are how often it fires, how many matches it lets pass first and
// how many bytes are still stored.
TEST_F(FakeFailures, AWriteRuleCanStoreTheStartOfTheWriteFirst) {
    // As a disk that fills up: what fits is stored, then the write fails.
    fake.addFailure({Operation::Write, "/d/KUNDEN.DAT", ioDiskFull, 1, 0, 5});
    std::unique_ptr<File> f;
    ASSERT_EQ(fake.open("/d/KUNDEN.DAT", OpenMode::ReadWrite, f), ioOk);
    EXPECT_EQ(f->write("ab", 2), ioOk);
    // The limit of 5 spans both writes: "ab" used two, so "cde" still fits and "fg" is lost.
    EXPECT_EQ(f->write("cdefg", 5), ioDiskFull);
    EXPECT_EQ(fake.fileBytes("/d/KUNDEN.DAT"), "abcde56789");
    std::int64_t at = 0;
    ASSERT_EQ(f->position(at), ioOk);
    // The position moves with what was stored, 2 + 3 = 5, so the next write continues right behind
    // it.
    EXPECT_EQ(at, 5);
    EXPECT_EQ(f->write("h", 1), ioOk);  // it fired once

    // A rule that lets the first matches through.
    fake.addFailure({Operation::Any, "/d/other.dat", ioAccessDenied, 1, 2});
    // The open and the write use up the two matches let through. The implicit close when writeTo
    // returns must not count as a third, or the rule would be spent there.
    EXPECT_EQ(writeTo("/d/other.dat"), ioOk);            // open and write pass
    EXPECT_EQ(writeTo("/d/other.dat"), ioAccessDenied);  // the second open fails
    EXPECT_EQ(fake.pendingFailures(), 0u);
}

TEST_F(FakeFailures, AProgramThatEndsLeavesTheDiskAsItWasAtThatMoment) {
    std::unique_ptr<File> f;
    ASSERT_EQ(fake.open("/d/KUNDEN.DAT", OpenMode::ReadWrite, f), ioOk);
    ASSERT_EQ(f->lock(LockKind::Exclusive), ioOk);
    // The code in the rule is ioOk, yet the write below reports ioGeneralFailure: with endsProcess
    // set the caller gets a failure in any case. The 3 lets "abc" reach the disk first.
    FailureRule kill{Operation::Write, "/d/KUNDEN.DAT", ioOk, 1, 0, 3};
    kill.endsProcess = true;
    fake.addFailure(kill);
    EXPECT_EQ(f->write("abcdef", 6), ioGeneralFailure);
    EXPECT_TRUE(fake.processEnded());
    EXPECT_EQ(fake.fileBytes("/d/KUNDEN.DAT"), "abc3456789");
    // Nothing more happens to the disk.
    EXPECT_NE(fake.erase("/d/other.dat"), ioOk);
    EXPECT_NE(f->truncate(), ioOk);
    // For the ended program the file is not to be found, while fileBytes still shows what lies on
    // the disk.
    EXPECT_FALSE(fake.exists("/d/other.dat"));
    EXPECT_EQ(fake.fileBytes("/d/other.dat"), "");

    // The next program finds it so, and the ended program's locks are gone.
    fake.revive();
    EXPECT_FALSE(fake.processEnded());
    // Handles from before the end stay dead after revive; the next program has to open its files
    // anew.
    EXPECT_EQ(f->write("x", 1), ioInvalidHandle);
    std::unique_ptr<File> g;
    ASSERT_EQ(fake.open("/d/KUNDEN.DAT", OpenMode::ReadWrite, g), ioOk);
    // f held the exclusive lock and has not been destroyed, so this succeeds only because the end
    // of the program dropped the lock.
    EXPECT_EQ(g->lock(LockKind::Exclusive, false), ioOk);
    EXPECT_TRUE(fake.exists("/d/other.dat"));
    // The write above returned ioGeneralFailure, a code that calls the hook when a close is failed
    // with it; an ended program calls no hook.
    EXPECT_TRUE(log.empty());
}

TEST_F(FakeFailures, PathRuleFiresOnlyForThatPathAndItsContents) {
    fake.addFailure({Operation::Write, "/d/KUNDEN.DAT", ioDiskFull, 2});
    // A write to another path passes and uses up nothing, so both firings remain for KUNDEN.DAT.
    EXPECT_EQ(writeTo("/d/other.dat"), ioOk);
    EXPECT_EQ(writeTo("/d/KUNDEN.DAT"), ioDiskFull);
    EXPECT_EQ(fake.pendingFailures(), 1u);
    EXPECT_EQ(writeTo("/d/KUNDEN.DAT"), ioDiskFull);
    EXPECT_EQ(writeTo("/d/KUNDEN.DAT"), ioOk);

    // A directory rule covers what is inside, not a name that merely begins alike.
    fake.putFile("/dx/f", "");
    // A count of -1 keeps the rule armed until clearFailures. "/d" has to match whole path
    // components, as "/dx/f" begins with the same characters.
    fake.addFailure({Operation::Open, "/d", ioAccessDenied, -1});
    EXPECT_EQ(writeTo("/d/other.dat"), ioAccessDenied);
    EXPECT_EQ(writeTo("/d/other.dat"), ioAccessDenied);
    EXPECT_EQ(writeTo("/dx/f"), ioOk);
    EXPECT_EQ(fake.pendingFailures(), 1u);  // "always" never runs out
    fake.clearFailures();
    EXPECT_EQ(writeTo("/d/other.dat"), ioOk);
}

TEST_F(FakeFailures, RelativeRulePathsStartInTheCurrentDirectory) {
    ASSERT_EQ(fake.changeDirectory("/d"), ioOk);
    // The path is made absolute when the rule is added. Resolved only at the erase, after the
    // change to "/", it would mean "/other.dat" and never match.
    fake.addFailure({Operation::Erase, "other.dat", ioAccessDenied, 1});
    ASSERT_EQ(fake.changeDirectory("/"), ioOk);
    EXPECT_EQ(fake.erase("/d/other.dat"), ioAccessDenied);
}

TEST_F(FakeFailures, DeviceCodesCallTheHookBeforeTheCallerSeesThem) {
    fake.addMount("/a", 100, 100);
    fake.putFile("/a/KUNDEN.DAT", "");
    fake.failNext(Operation::Open, ioDriveNotReady);
    std::unique_ptr<File> f;
    // The result is logged after open has returned, so a hook entry in front of it proves that the
    // hook ran first.
    log.push_back("result " + std::to_string(fake.open("/a/KUNDEN.DAT", OpenMode::ReadWrite, f)));

    fake.addFailure({Operation::Write, "/d", ioWriteFault, 1});
    log.push_back("result " + std::to_string(writeTo("/d/KUNDEN.DAT")));
    fake.failNext(Operation::Read, ioAccessDenied);  // not a device error: no hook
    ASSERT_EQ(fake.open("/d/KUNDEN.DAT", OpenMode::Read, f), ioOk);
    char c;
    std::size_t got;
    log.push_back("result " + std::to_string(f->read(&c, 1, got)));

    // The hook gets a number 150 below the result: 152 becomes 2 and 160 becomes 10. The drive is
    // the mount the file lies on, "/a" for the first, and "/" for the second because /d is no
    // mount of its own.
    const std::vector<std::string> expected = {"hook 2 /a", "result 152", "hook 10 /", "result 160", "result 5"};
    EXPECT_EQ(log, expected);
}

// A positional read uses up the rules as a read does, but leaves the hook
// to raiseCriticalError: it may run on another thread.
TEST_F(FakeFailures, ReadAtLeavesTheHookToTheCaller) {
    fake.addMount("/a", 100, 100);
    fake.putFile("/a/KUNDEN.DAT", "0123456789");
    std::unique_ptr<File> f;
    ASSERT_EQ(fake.open("/a/KUNDEN.DAT", OpenMode::Read, f), ioOk);
    char buffer[4];
    std::size_t got = 9;
    // The rule lets one match pass. The first readAt counts as that match, so the second one
    // fails.
    fake.addFailure({Operation::Read, "/a", ioReadFault, 1, 1});  // the second read
    EXPECT_EQ(f->readAt(2, buffer, 4, got), ioOk);
    EXPECT_EQ(std::string(buffer, got), "2345");
    EXPECT_EQ(f->readAt(0, buffer, 4, got), ioReadFault);
    // got held 4 from the read before; a failed positional read sets it back to 0.
    EXPECT_EQ(got, 0u);
    // A drive that is not ready fails reads by itself, without a rule; the only one was spent by
    // the read before.
    fake.setNotReady("/a", true);
    EXPECT_EQ(f->readAt(0, buffer, 4, got), ioDriveNotReady);
    // Two device codes have come back and the hook has stayed silent. Called from a reading
    // thread, it would change log without a lock.
    EXPECT_TRUE(log.empty());
    // The caller passes on the code it got, and the file supplies the drive, which is why the
    // entry names /a.
    f->raiseCriticalError(ioReadFault);
    f->raiseCriticalError(ioAccessDenied);  // no device error: nothing
    EXPECT_EQ(log, std::vector<std::string>{"hook 11 /a"});
    EXPECT_EQ(fake.pendingFailures(), 0u);
}

TEST_F(FakeFailures, RenameRuleMatchesTheTargetToo) {
    fake.addFailure({Operation::Rename, "/d/KUNDEN.DAT", ioAccessDenied, 1});
    // The source does not match the rule, so the failure comes from the target alone, and both
    // files stay as they were.
    EXPECT_EQ(fake.rename("/d/other.dat", "/d/KUNDEN.DAT"), ioAccessDenied);
    EXPECT_EQ(fake.fileBytes("/d/KUNDEN.DAT"), "0123456789");
    EXPECT_TRUE(fake.exists("/d/other.dat"));
}

TEST_F(FakeFailures, FailedCloseStillClosesTheFile) {
    std::unique_ptr<File> f;
    ASSERT_EQ(fake.open("/d/KUNDEN.DAT", OpenMode::Read, f), ioOk);
    fake.failNext(Operation::Close, ioGeneralFailure);
    EXPECT_EQ(f->close(), ioGeneralFailure);
    // The file counts as closed in spite of the error, so repeating the close cannot help: it
    // gives ioFileNotOpen.
    EXPECT_EQ(fake.openFileCount(), 0);
    EXPECT_EQ(f->close(), ioFileNotOpen);
    // One entry for two failed closes, because ioFileNotOpen is no device error.
    EXPECT_EQ(log, std::vector<std::string>{"hook 12 /"});
}

}  // namespace
}  // namespace sys
