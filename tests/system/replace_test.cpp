// Replacing stored files, on the real system and on the fake alike: unique
// temporary files that are locked while they live, locks between two open
// files, identities, the replacement itself, leftovers and staged versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "tests/system/sandbox.h"

namespace sys {
namespace {

using namespace test;

// Each test runs once for every system in kBothSystems and touches only files below dir, so the
// same expectations hold the real system and the fake to one behaviour.
class Replace : public SandboxTest {
protected:
    // The ASSERT macros need a function returning void, so a failed open is only recorded here and
    // the test goes on with whatever open left in f, possibly null.
    std::unique_ptr<File> openFile(const std::string& path) {
        std::unique_ptr<File> f;
        EXPECT_EQ(sys().open(path, OpenMode::ReadWrite, f), ioOk) << path;
        return f;
    }

    // Sorted, so that comparisons do not depend on the order in which a system lists its entries.
    // Temporary files show up here too, which is how the tests notice one left behind.
    std::vector<std::string> names() {
        std::vector<DirEntry> entries;
        EXPECT_EQ(sys().listDirectory(dir, entries), ioOk);
        std::vector<std::string> result;
        for (const DirEntry& e : entries)
            if (e.name != "..") result.push_back(e.name);
        std::sort(result.begin(), result.end());
        return result;
    }
};

TEST_P(Replace, TemporaryFilesHaveNewNamesAndAreHeldWhileOpen) {
    writeFile(at("KUNDEN.DAT"), "forms");
    std::unique_ptr<File> first, second;
    std::string firstPath, secondPath;
    ASSERT_EQ(sys().createTemporary(at("KUNDEN.DAT"), first, firstPath), ioOk);
    // The first file is still open and has the same target, so this call has to find another name
    // rather than reuse or fail on the first.
    ASSERT_EQ(sys().createTemporary(at("KUNDEN.DAT"), second, secondPath), ioOk);
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(directoryOf(firstPath), sys().absolutePath(dir));
    EXPECT_TRUE(isTemporaryName(fileNameOf(firstPath))) << firstPath;
    EXPECT_EQ(readFile(firstPath), "");

    std::unique_ptr<File> claimed;
    // An open temporary file counts as held even against the program that made it. Closing it ends
    // the hold but leaves the file in place, so the next claim succeeds.
    EXPECT_EQ(sys().claimLeftover(firstPath, claimed), ioLockViolation);
    ASSERT_EQ(first->close(), ioOk);
    EXPECT_EQ(sys().claimLeftover(firstPath, claimed), ioOk);
    EXPECT_EQ(sys().claimLeftover(at("missing"), claimed), ioFileNotFound);
}

TEST_P(Replace, LocksOfTwoOpenFilesExcludeEachOther) {
    writeFile(at("KUNDEN.DAT"), "forms");
    // Two handles within one process have to conflict just as two programs would. Locks that
    // belong to the process, such as classic POSIX record locks, would let every request below
    // through.
    std::unique_ptr<File> a = openFile(at("KUNDEN.DAT")), b = openFile(at("KUNDEN.DAT"));
    ASSERT_EQ(a->lock(LockKind::Exclusive, false), ioOk);
    EXPECT_EQ(b->lock(LockKind::Shared, false), ioLockViolation);
    ASSERT_EQ(a->lock(LockKind::Shared, false), ioOk);  // a lock changes its kind
    EXPECT_EQ(b->lock(LockKind::Shared, false), ioOk);
    // Both handles now hold shared locks, so neither can become exclusive. Closing b gives up its
    // lock, after which the same request succeeds.
    EXPECT_EQ(a->lock(LockKind::Exclusive, false), ioLockViolation);
    ASSERT_EQ(b->close(), ioOk);
    EXPECT_EQ(a->lock(LockKind::Exclusive, false), ioOk);

    // The in-use marks are apart from the contents locks.
    std::unique_ptr<File> c = openFile(at("KUNDEN.DAT"));
    // a still holds its exclusive lock and c is open, yet neither counts as use: only markInUse
    // does. The mark is also granted in spite of that lock.
    EXPECT_FALSE(a->inUseElsewhere());
    ASSERT_EQ(c->markInUse(), ioOk);
    EXPECT_TRUE(a->inUseElsewhere());
    // A handle does not see its own mark, and a never set one.
    EXPECT_FALSE(c->inUseElsewhere());
    // The contents lock must go first, or it would refuse the one c asks for next.
    ASSERT_EQ(a->unlock(), ioOk);
    EXPECT_EQ(c->lock(LockKind::Exclusive, false), ioOk);
    ASSERT_EQ(c->close(), ioOk);
    EXPECT_FALSE(a->inUseElsewhere());
}

TEST_P(Replace, IdentityBelongsToTheFileNotToTheName) {
    writeFile(at("KUNDEN.DAT"), "old");
    std::unique_ptr<File> open = openFile(at("KUNDEN.DAT"));
    FileIdentity byHandle, byName;
    ASSERT_EQ(open->identity(byHandle), ioOk);
    ASSERT_EQ(sys().identity(at("KUNDEN.DAT"), byName), ioOk);
    EXPECT_EQ(byHandle, byName);

    // A rename moves the name only, so the handle opened before it still matches the file under
    // its new name.
    ASSERT_EQ(sys().rename(at("KUNDEN.DAT"), at("ALT.DAT")), ioOk);
    ASSERT_EQ(sys().identity(at("ALT.DAT"), byName), ioOk);
    EXPECT_EQ(byHandle, byName);
    EXPECT_EQ(sys().identity(at("KUNDEN.DAT"), byName), ioFileNotFound);

    // The old handle stays open across the replacement. On a POSIX system this keeps the old inode
    // in existence, so its number cannot be given to the new file and make the two identities
    // equal by chance.
    ASSERT_EQ(ReplaceFileContents(sys(), at("ALT.DAT"), "new"), ioOk);
    ASSERT_EQ(sys().identity(at("ALT.DAT"), byName), ioOk);
    EXPECT_NE(byHandle, byName);
}

TEST_P(Replace, TheTargetHoldsTheOldVersionUntilTheCommit) {
    writeFile(at("KUNDEN.DAT"), "old");
    {
        // Leaving this block without a commit destroys the replacement, which has to take its
        // temporary file with it and leave the target alone.
        FileReplacement abandoned(sys());
        ASSERT_EQ(abandoned.begin(at("KUNDEN.DAT")), ioOk);
        ASSERT_EQ(abandoned.file().write("never", 5), ioOk);
        EXPECT_EQ(readFile(at("KUNDEN.DAT")), "old");
    }
    EXPECT_EQ(names(), std::vector<std::string>{"KUNDEN.DAT"});

    FileReplacement replacement(sys());
    ASSERT_EQ(replacement.begin(at("KUNDEN.DAT")), ioOk);
    ASSERT_EQ(replacement.file().write("new!", 4), ioOk);
    EXPECT_EQ(readFile(at("KUNDEN.DAT")), "old");
    ASSERT_EQ(replacement.commit(), ioOk);
    EXPECT_EQ(readFile(at("KUNDEN.DAT")), "new!");
    EXPECT_EQ(names(), std::vector<std::string>{"KUNDEN.DAT"});

    // The committed file is the target itself, still open.
    std::unique_ptr<File> file = replacement.release();
    ASSERT_NE(file, nullptr);
    FileIdentity byHandle, byName;
    ASSERT_EQ(file->identity(byHandle), ioOk);
    ASSERT_EQ(sys().identity(at("KUNDEN.DAT"), byName), ioOk);
    EXPECT_EQ(byHandle, byName);

    // A new file comes into being the same way.
    ASSERT_EQ(ReplaceFileContents(sys(), at("NEU.DAT"), ""), ioOk);
    EXPECT_EQ(readFile(at("NEU.DAT")), "");
}

TEST_P(Replace, ANewFileOnlyCommitKeepsAFileThatAppearedMeanwhile) {
    FileReplacement replacement(sys());
    ASSERT_EQ(replacement.begin(at("NEU.DAT")), ioOk);
    ASSERT_EQ(replacement.file().write("mine", 4), ioOk);
    // The file appears after begin, so a check made there would miss it; the commit itself has to
    // refuse.
    writeFile(at("NEU.DAT"), "theirs");  // another program was quicker
    EXPECT_EQ(replacement.commit(FileReplacement::Commit::NewFileOnly), ioFileExists);
    EXPECT_EQ(readFile(at("NEU.DAT")), "theirs");
    EXPECT_EQ(names(), std::vector<std::string>{"NEU.DAT"});  // the temporary file is gone

    FileReplacement second(sys());
    ASSERT_EQ(second.begin(at("ANDERS.DAT")), ioOk);
    ASSERT_EQ(second.file().write("mine", 4), ioOk);
    ASSERT_EQ(second.commit(FileReplacement::Commit::NewFileOnly), ioOk);
    EXPECT_EQ(readFile(at("ANDERS.DAT")), "mine");
}

TEST_P(Replace, AFileThatMayNotBeWrittenIsNotReplaced) {
    writeFile(at("KUNDEN.DAT"), "old");
    // On POSIX a rename asks for write permission on the directory, not on the file it replaces.
    // The refusal therefore has to come from looking at the target itself.
    box->makeReadOnly(at("KUNDEN.DAT"));
    EXPECT_EQ(ReplaceFileContents(sys(), at("KUNDEN.DAT"), "new"), ioAccessDenied);
    EXPECT_EQ(readFile(at("KUNDEN.DAT")), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"KUNDEN.DAT"});
}

TEST_P(Replace, OnlyLeftoversNoProgramHoldsAreRemoved) {
    writeFile(at("KUNDEN.DAT"), "forms");
    writeFile(at("$DUMMY$.$$$"), "left by an older version");
    writeFile(at("mine.$$$"), "not ours");
    // Resembles a temporary name without being one, so the sweep must match more than the prefix
    // or the ending.
    writeFile(at("qbx.$$$"), "not ours either");
    std::unique_ptr<File> held, ended;
    std::string heldPath, endedPath;
    ASSERT_EQ(sys().createTemporary(at("KUNDEN.DAT"), held, heldPath), ioOk);
    ASSERT_EQ(sys().createTemporary(at("KUNDEN.DAT"), ended, endedPath), ioOk);
    ASSERT_EQ(ended->write("half", 4), ioOk);
    // Closed but not removed, as after a program that ended half way: nothing holds it, so the
    // sweep takes it although it has contents.
    ASSERT_EQ(ended->close(), ioOk);

    RemoveLeftovers(sys(), dir);
    std::vector<std::string> expected{"KUNDEN.DAT", fileNameOf(heldPath), "mine.$$$", "qbx.$$$"};
    // The generated name of the held file may sort anywhere among the others, so the expected list
    // is sorted the same way as names().
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);

    // The write test clears them too, and leaves nothing of its own.
    ASSERT_EQ(held->close(), ioOk);
    ASSERT_EQ(TryCreateBeside(sys(), at("KUNDEN.DAT")), ioOk);
    EXPECT_EQ(names(), (std::vector<std::string>{"KUNDEN.DAT", "mine.$$$", "qbx.$$$"}));
}

TEST_P(Replace, AStagedVersionTakesEffectOnlyForItsCondition) {
    // What a program leaves when it ends between staging and the last rename.
    auto leaveStaged = [&](const std::string& bytes, std::uint64_t inode, std::int64_t size) {
        std::unique_ptr<File> f;
        std::string path;
        // A failed ASSERT in here leaves only the lambda, not the test.
        ASSERT_EQ(sys().createTemporary(at("KUNDEN.not"), f, path), ioOk);
        ASSERT_EQ(f->write(bytes.data(), bytes.size()), ioOk);
        ASSERT_EQ(f->close(), ioOk);
        // The condition is kept in the file's name, which is built from the target, the inode and
        // the size.
        ASSERT_EQ(sys().rename(path, at(StagedName(at("KUNDEN.not"), inode, size))), ioOk);
    };
    writeFile(at("KUNDEN.not"), "old notes");
    leaveStaged("stale notes", 0x51, 2167);
    leaveStaged("new notes", 0x52, 4334);
    // Only the version staged for 0x52 and 4334 matches and becomes the target. The one for 0x51
    // and 2167 is removed without taking effect, so a single name remains.
    ASSERT_EQ(CompleteStagedReplacements(sys(), at("KUNDEN.not"), 0x52, 4334), ioOk);
    EXPECT_EQ(readFile(at("KUNDEN.not")), "new notes");
    EXPECT_EQ(names(), std::vector<std::string>{"KUNDEN.not"});

    // One that a running program holds is its business.
    FileReplacement running(sys());
    ASSERT_EQ(running.begin(at("KUNDEN.not")), ioOk);
    ASSERT_EQ(running.file().write("later", 5), ioOk);
    ASSERT_EQ(running.stage(0x53, 0), ioOk);
    // The condition matches this time, but the staged file is still held by running, so it is
    // passed over without an error. Its owner does the last step with commitStaged.
    ASSERT_EQ(CompleteStagedReplacements(sys(), at("KUNDEN.not"), 0x53, 0), ioOk);
    EXPECT_EQ(readFile(at("KUNDEN.not")), "new notes");
    ASSERT_EQ(running.commitStaged(), ioOk);
    EXPECT_EQ(readFile(at("KUNDEN.not")), "later");
    EXPECT_EQ(names(), std::vector<std::string>{"KUNDEN.not"});
}

TEST_P(Replace, CopyFromAppendsARangeOfAnotherFile) {
    writeFile(at("source"), "0123456789");
    std::unique_ptr<File> source = openFile(at("source"));
    std::unique_ptr<File> target;
    ASSERT_EQ(sys().open(at("target"), OpenMode::Create, target), ioOk);
    ASSERT_EQ(target->write("ab", 2), ioOk);
    // Offset 3 and length 4 give "3456", and the next call adds "0" from offset 0, so "ab" grows
    // to "ab34560".
    ASSERT_EQ(target->copyFrom(*source, 3, 4), ioOk);
    ASSERT_EQ(target->copyFrom(*source, 0, 1), ioOk);
    // Bytes 8 to 12 are asked for, but the source ends after byte 9; a short range is an error,
    // not a shorter copy.
    EXPECT_EQ(target->copyFrom(*source, 8, 5), ioDiskReadError);
    ASSERT_EQ(target->close(), ioOk);
    // Only the first seven bytes are compared, which leaves open whether the failed copy appended
    // the two bytes it could read.
    EXPECT_EQ(readFile(at("target")).substr(0, 7), "ab34560");
}

INSTANTIATE_TEST_SUITE_P(Systems, Replace, kBothSystems, SandboxName);

}  // namespace
}  // namespace sys
