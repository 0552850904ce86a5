// The lock file that holds between machines: taking it, waiting for and
// taking over another's, on the fake's machines; the exclusive create it is
// built on, on both systems.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/system/fake/fake_system.h"
#include "platform/system/lockfile.h"
#include "platform/system/replace.h"
#include "tests/system/sandbox.h"

namespace sys {
namespace {

using namespace test;

class CreateNew : public SandboxTest {};

// The first open leaves a one-byte file behind, so the second has a name to collide with. A create
// that truncated instead of refusing would wipe out another holder's text.
TEST_P(CreateNew, MakesANewFileOnlyWhereNoNameStands) {
    std::unique_ptr<File> made, again;
    ASSERT_EQ(sys().open(at("QUILB.DAT.lck"), OpenMode::CreateNew, made), ioOk);
    ASSERT_EQ(made->write("x", 1), ioOk);
    ASSERT_EQ(made->close(), ioOk);
    EXPECT_EQ(sys().open(at("QUILB.DAT.lck"), OpenMode::CreateNew, again), ioFileExists);
    EXPECT_EQ(readFile(at("QUILB.DAT.lck")), "x");
    ASSERT_EQ(sys().makeDirectory(at("sub")), ioOk);
    ASSERT_TRUE(box->makeLink(at("link.lck"), at("sub")));
    EXPECT_EQ(sys().open(at("link.lck"), OpenMode::CreateNew, again), ioFileExists) << "a link is never followed";
}

TEST_P(CreateNew, ThisProcessRunsAndAnEndedOneDoesNot) {
    EXPECT_TRUE(sys().processAlive(sys().processId()));
    // On POSIX, kill() with pid 0 addresses the caller's own process group, so a bare probe would
    // call 0 alive.
    EXPECT_FALSE(sys().processAlive(0));
    EXPECT_FALSE(sys().processAlive(999999999));
    EXPECT_FALSE(sys().machineName().empty());
    EXPECT_FALSE(sys().userName().empty());
}

INSTANTIATE_TEST_SUITE_P(Systems, CreateNew, kBothSystems, SandboxName);

class LockFileTest : public ::testing::Test {
protected:
    // The machine made from fake sees the same files, and its waiting is counted on fake as well;
    // the tests rely on both.
    void SetUp() override {
        fake.putDirectory("/share");
        other = fake.otherMachine("PC2");
    }

    // Builds the text of a lock file as ReadLockHolder reads it: lockText("PC2", 12, 1000) gives
    // machine=PC2, user=anna, pid=12 and time=1000, each line ended by CR LF. The user is fixed.
    std::string lockText(const std::string& machine, std::int64_t pid, std::int64_t since) {
        return "machine=" + machine + "\r\nuser=anna\r\npid=" + std::to_string(pid) +
               "\r\ntime=" + std::to_string(since) + "\r\n";
    }

    FakeSystem fake;
    std::unique_ptr<FakeSystem> other;
    const std::string target = "/share/QUILB.DAT";
    const std::string lockPath = "/share/QUILB.DAT.lck";
};

TEST_F(LockFileTest, IsAFileNamingItsHolderWhileHeld) {
    LockFile lock(fake);
    ASSERT_EQ(lock.acquire(target), ioOk);
    LockHolder holder;
    ASSERT_EQ(ReadLockHolder(fake, lockPath, holder), ioOk);
    EXPECT_EQ(holder.machine, "FAKEPC");
    EXPECT_EQ(holder.user, "tester");
    EXPECT_EQ(holder.pid, fake.processId());
    EXPECT_EQ(holder.since, fake.secondsSince1970());
    EXPECT_EQ(fake.openFileCount(), 0) << "no handle is kept while the lock is held";

    LockFile second(*other);
    EXPECT_EQ(second.acquire(target), ioLockViolation) << "another machine waits, then gives up";
    EXPECT_GE(fake.millisecondsSlept(), kLockWaitMs);
    EXPECT_EQ(second.holder().machine, "FAKEPC");

    lock.release();
    EXPECT_FALSE(fake.exists(lockPath));
    EXPECT_EQ(second.acquire(target), ioOk);
}

// What acquire() makes of a lock file that stands already.
TEST_F(LockFileTest, AnotherLockIsWaitedForTakenOverOrAskedAbout) {
    const std::int64_t now = fake.secondsSince1970();
    // One second past the limit, so the outcome does not hang on whether the limit itself counts
    // as abandoned.
    const std::int64_t old = now - kLockAbandonedAfterSeconds - 1;
    // Of the pids used below, 77 runs on this machine and 55 does not. For the locks of PC2 the
    // age decides, not the pid.
    fake.setProcessRunning(77, true);
    struct Case {
        const char* what;
        std::string text;
        std::int64_t fileAge;  // seconds the lock file's own time lies back
        IoResult expected;
        bool takenOver;
    };
    const Case cases[] = {
        {"another machine's fresh lock", lockText("PC2", 12, now), 0, ioLockViolation, false},
        {"another machine's old lock", lockText("PC2", 12, old), 0, ioLockAbandoned, false},
        {"a lock of this machine whose program ended", lockText("FAKEPC", 55, now), 0, ioOk, true},
        {"a lock of this machine whose program runs", lockText("FAKEPC", 77, now), 0, ioLockViolation, false},
        {"an old lock of this machine whose program ended", lockText("FAKEPC", 55, old), 0, ioOk, true},
        // Its text comes a moment after it is made: one that stays cut
        // short all the while is asked about.
        {"a lock whose text never came", "machi", 0, ioLockAbandoned, false},
        {"an empty lock left long ago", "", kLockAbandonedAfterSeconds + 5, ioLockAbandoned, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is stamped with the clock's time when it is put, so the clock goes back by
        // fileAge, then forward to where it was. With fileAge 0 neither step moves it.
        fake.advanceClock(-c.fileAge);
        fake.putFile(lockPath, c.text);
        fake.advanceClock(c.fileAge);
        LockFile lock(fake);
        EXPECT_EQ(lock.acquire(target), c.expected);
        LockHolder after;
        ASSERT_EQ(ReadLockHolder(fake, lockPath, after), ioOk);
        // Unchanged text and takenOver must be opposites: a refused acquire leaves the other's
        // file byte for byte.
        EXPECT_EQ(after.text == c.text, !c.takenOver) << after.text;
        if (c.takenOver) {
            EXPECT_EQ(after.pid, fake.processId());
        }
        // Removes the file where the lock was won. After a refusal the planted file may still
        // stand, and the erase clears it for the next case.
        lock.release();
        (void)fake.erase(lockPath);  // there may be none
    }
}

TEST_F(LockFileTest, AnAbandonedLockGoesOnlyWhenItIsStillTheOneSeen) {
    fake.putFile(lockPath, lockText("PC2", 12, fake.secondsSince1970() - kLockAbandonedAfterSeconds - 60));
    LockFile lock(fake);
    ASSERT_EQ(lock.acquire(target), ioLockAbandoned);
    const LockHolder seen = lock.holder();
    EXPECT_EQ(seen.machine, "PC2");
    EXPECT_EQ(seen.user, "anna");

    // Meanwhile PC2 took it over itself and holds it anew.
    const std::string fresh = lockText("PC2", 13, fake.secondsSince1970());
    fake.putFile(lockPath, fresh);
    // The file now names pid 13 and a new time, so it differs from what was seen and must stay.
    EXPECT_EQ(BreakAbandonedLock(fake, target, seen), ioLockViolation);
    EXPECT_EQ(fake.fileBytes(lockPath), fresh);

    ASSERT_EQ(lock.acquire(target), ioLockViolation);
    // Putting the seen bytes back makes the file match again, and the same call with the same
    // argument now clears the way.
    fake.putFile(lockPath, seen.text);
    EXPECT_EQ(BreakAbandonedLock(fake, target, seen), ioOk);
    EXPECT_EQ(lock.acquire(target), ioOk);
}

// Two processes of one machine find the same ended lock. Taking over includes a rename of the lock
// file, and a rename goes by name: without a check it would carry off the new lock that meanwhile
// stands there.
TEST_F(LockFileTest, TwoTakingOverOneEndedLockLeaveTheFirstOnesNewLock) {
    fake.putFile(lockPath, lockText("FAKEPC", 55, fake.secondsSince1970()));
    std::unique_ptr<FakeSystem> sameMachine = fake.otherMachine("FAKEPC");
    LockFile first(*sameMachine);
    // The first takes the ended lock over just after this one read it.
    fake.interjectBefore(Operation::Rename, lockPath, [&] { ASSERT_EQ(first.acquire(target), ioOk); });
    // Its acquire() reads the ended lock, then runs the hook just before its rename, so first
    // already holds the lock when the rename comes.
    LockFile second(fake);
    EXPECT_EQ(second.acquire(target), ioLockViolation);
    LockHolder holder;
    ASSERT_EQ(ReadLockHolder(fake, lockPath, holder), ioOk);
    EXPECT_EQ(holder.pid, sameMachine->processId()) << holder.text;
    first.release();
    EXPECT_EQ(second.acquire(target), ioOk);
}

TEST_F(LockFileTest, AHolderThatLetsGoWhileWaitedForPassesItOn) {
    LockFile held(*other);
    ASSERT_EQ(held.acquire(target), ioOk);
    // The outer hook waits for a read of the lock file, which shows that the lock was found held;
    // it then arms the inner one, which releases before the next open. An Open hook set from the
    // start could fire on the first try, before the lock was seen held.
    fake.interjectBefore(Operation::Read, lockPath,
                         [&] { fake.interjectBefore(Operation::Open, lockPath, [&] { held.release(); }); });
    LockFile lock(fake);
    EXPECT_EQ(lock.acquire(target), ioOk);
    EXPECT_LT(fake.millisecondsSlept(), kLockWaitMs);
}

TEST_F(LockFileTest, ARefreshedLockIsNotTakenForAbandoned) {
    LockFile held(*other);
    ASSERT_EQ(held.acquire(target), ioOk);
    // Taken at 0, refreshed at limit - 10, tried at limit + 10: by its first time the lock would
    // be past the limit, by the refreshed one it is 20 seconds old.
    fake.advanceClock(kLockAbandonedAfterSeconds - 10);
    ASSERT_EQ(held.refresh(), ioOk);
    fake.advanceClock(20);
    LockFile lock(fake);
    EXPECT_EQ(lock.acquire(target), ioLockViolation);
}

TEST_F(LockFileTest, ALockThatCannotBeMadeSaysWhy) {
    fake.putDirectory("/share/ro", true);
    LockFile lock(fake);
    EXPECT_EQ(lock.acquire("/share/ro/QUILB.DAT"), ioAccessDenied);
    EXPECT_FALSE(lock.held());

    // A full disk takes the empty file but not its text: it locks all the
    // same, though another machine asks its user after waiting for it.
    fake.setFreeSpace("/share", 0, 1000);
    ASSERT_EQ(lock.acquire(target), ioOk);
    LockFile second(*other);
    // Finding an empty file, second waits for the text, then reports an abandoned lock, with no
    // machine to name.
    EXPECT_EQ(second.acquire(target), ioLockAbandoned);
    EXPECT_GE(fake.millisecondsSlept(), kLockWaitMs);
    EXPECT_TRUE(second.holder().machine.empty());
}

// Notes and lists: their replacement holds the lock file, and on a share
// reads the stored bytes and closes the file at once.
TEST_F(LockFileTest, AReplacementOfASideFileHoldsTheLockAndOnAShareNoHandle) {
    const std::string list = "/share/2011.VGB";
    fake.putFile(list, "entries");
    fake.setShared("/share", true);
    ReplaceLock lock(fake);
    ASSERT_EQ(lock.acquire(list), ioOk);
    EXPECT_TRUE(fake.exists(LockFileName(list)));
    EXPECT_EQ(fake.openFileCount(), 0);
    std::string bytes(20, '\0');
    std::size_t got = 0;
    // No handle is open at this point, so the bytes come from what acquire() stored.
    ASSERT_EQ(lock.file().read(bytes.data(), bytes.size(), got), ioOk);
    EXPECT_EQ(bytes.substr(0, got), "entries");
    ReplaceLock second(*other);
    EXPECT_EQ(second.acquire(list), ioLockViolation);
    lock.release();
    EXPECT_FALSE(fake.exists(LockFileName(list)));

    // Left by another machine long ago: asked about, then after an hour taken away.
    const auto put = [&](std::int64_t age) {
        fake.putFile(LockFileName(list), lockText("PC2", 12, fake.secondsSince1970() - age));
    };
    // Past the first limit but short of the second: the user has to be asked.
    put(kLockAbandonedAfterSeconds + 60);
    EXPECT_EQ(lock.acquire(list), ioLockAbandoned);
    EXPECT_EQ(lock.holder().machine, "PC2");
    // Past the second limit acquire() takes the lock over by itself, with no BreakAbandonedLock
    // call between.
    put(kSideLockTakenAfterSeconds + 60);
    EXPECT_EQ(lock.acquire(list), ioOk);
}

}  // namespace
}  // namespace sys
