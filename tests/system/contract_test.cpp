// The same behaviour checked on the real system (in a temporary directory)
// and on the fake, so that program tests on the fake see what users see.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/system/posix_system.h"
#include "tests/system/sandbox.h"

namespace sys {
namespace {

using namespace test;

// Runs one set of expectations about files, directories and paths against each system in
// kBothSystems, so the code under test must give the same result codes and the same contents on
// all of them. A test reaches its system through sys() and names its files with at(). It writes
// through one call and checks through another, for instance a File write followed by readFile.
// Calls answer with an IoResult and hand their data back through reference parameters, so a
// failing call is tested both for its code and for what it left in those parameters. ASSERT stands
// mostly where later lines need the result, such as an open File.
class Contract : public SandboxTest {
protected:
    // A listing promises no order, so the names are sorted before they are returned. The check is
    // an EXPECT because ASSERT macros only work in functions returning void; after a failed
    // listing the test goes on with whatever names arrived.
    std::vector<std::string> names(const std::string& path) {
        std::vector<DirEntry> entries;
        EXPECT_EQ(sys().listDirectory(path, entries), ioOk);
        std::vector<std::string> result;
        for (const DirEntry& e : entries) result.push_back(e.name);
        std::sort(result.begin(), result.end());
        return result;
    }
};

// Reading and writing share one position. The 11 bytes written leave it at 11, and without the
// seek the first read would start at the end of the file.
TEST_P(Contract, WriteSeekReadAndSize) {
    std::unique_ptr<File> f;
    ASSERT_EQ(sys().open(at("f.dat"), OpenMode::Create, f), ioOk);
    ASSERT_EQ(f->write("hello world", 11), ioOk);
    std::int64_t pos = -1, size = -1;
    EXPECT_EQ(f->position(pos), ioOk);
    EXPECT_EQ(pos, 11);

    char buffer[16] = {};
    std::size_t got = 0;
    ASSERT_EQ(f->seek(6), ioOk);
    ASSERT_EQ(f->read(buffer, 5, got), ioOk);
    EXPECT_EQ(std::string(buffer, got), "world");

    // From the end of 11 bytes, -5 leads to 6 and -2 from there to 4. The read asks for 16 bytes
    // and gets the 7 that remain.
    ASSERT_EQ(f->seek(-5, SeekFrom::End), ioOk);
    ASSERT_EQ(f->seek(-2, SeekFrom::Current), ioOk);
    ASSERT_EQ(f->read(buffer, 16, got), ioOk);
    EXPECT_EQ(std::string(buffer, got), "o world");  // a short read at the end
    // The end of the file is no error: the result is ioOk and only the count of 0 tells the caller
    // to stop.
    ASSERT_EQ(f->read(buffer, 16, got), ioOk);
    EXPECT_EQ(got, 0u);

    EXPECT_EQ(f->size(size), ioOk);
    EXPECT_EQ(size, 11);
    // A target before the start is refused, and the file stays usable: the flush and the close
    // after it still succeed.
    EXPECT_EQ(f->seek(-1), ioInvalidAccess);
    EXPECT_EQ(f->flush(), ioOk);
    EXPECT_EQ(f->close(), ioOk);
}

// Positional reads on several threads at once: each gets its own bytes, a
// short read at the end, nothing past it, and the position stays.
TEST_P(Contract, ReadAtLeavesThePositionAndServesThreadsAtOnce) {
    // 32 pieces of 3000 bytes cover 96000, while the text ends a little past 95000. The last piece
    // therefore starts at 93000 and gets only some 2000 bytes. The running number makes the pieces
    // differ, so bytes read from a wrong offset are noticed.
    std::string bytes;
    for (int i = 0; bytes.size() < 95000; ++i) bytes += "Formular " + std::to_string(i) + ";";  // the last piece short
    std::unique_ptr<File> f;
    ASSERT_EQ(sys().open(at("f.dat"), OpenMode::Create, f), ioOk);
    ASSERT_EQ(f->write(bytes.data(), bytes.size()), ioOk);
    ASSERT_EQ(f->seek(7), ioOk);

    constexpr std::size_t kThreads = 4, kPiece = 3000;
    std::vector<std::string> pieces(kThreads * 8);
    // Starting from a failure code, a read that never ran cannot pass for a good one.
    std::vector<IoResult> results(pieces.size(), ioGeneralFailure);
    std::vector<std::thread> threads;
    // Thread t takes pieces t, t + 4, t + 8 and so on, so neighbouring offsets are read by
    // different threads. Each index belongs to one thread and both vectors already have their full
    // size, so the threads need no lock among themselves; growing a vector here would break that.
    for (std::size_t t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = t; i < pieces.size(); i += kThreads) {
                std::string piece(kPiece, '?');
                std::size_t got = 0;
                results[i] = f->readAt(static_cast<std::int64_t>(i * kPiece), piece.data(), kPiece, got);
                pieces[i] = piece.substr(0, got);
            }
        });
    // The results may only be looked at after the join, and a std::thread destroyed while still
    // joinable would end the program.
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(results[i], ioOk);
        EXPECT_EQ(pieces[i], bytes.substr(i * kPiece, kPiece)) << "piece " << i;
    }

    char buffer[16];
    std::size_t got = 99;
    ASSERT_EQ(f->readAt(static_cast<std::int64_t>(bytes.size()) - 3, buffer, sizeof buffer, got), ioOk);
    EXPECT_EQ(std::string(buffer, got), bytes.substr(bytes.size() - 3));
    // A start beyond the end is no error either. got still holds 3 from the read before, so the 0
    // has to come from this call.
    ASSERT_EQ(f->readAt(static_cast<std::int64_t>(bytes.size()) + 10, buffer, sizeof buffer, got), ioOk);
    EXPECT_EQ(got, 0u);
    // The position is still the 7 set before the threads started, and an ordinary read carries on
    // from there.
    std::int64_t pos = -1;
    EXPECT_EQ(f->position(pos), ioOk);
    EXPECT_EQ(pos, 7);
    ASSERT_EQ(f->read(buffer, 4, got), ioOk);
    EXPECT_EQ(std::string(buffer, got), bytes.substr(7, 4));
    EXPECT_EQ(f->close(), ioOk);
    EXPECT_EQ(f->readAt(0, buffer, 1, got), ioFileNotOpen);
}

TEST_P(Contract, AtLeastOneProcessor) { EXPECT_GE(sys().processors(), 1); }

TEST_P(Contract, WritingPastTheEndFillsTheGapWithZeros) {
    std::unique_ptr<File> f;
    ASSERT_EQ(sys().open(at("gap"), OpenMode::Create, f), ioOk);
    // Seeking beyond the end is allowed; the write at 3 then makes the file 4 bytes long.
    ASSERT_EQ(f->seek(3), ioOk);
    ASSERT_EQ(f->write("x", 1), ioOk);
    ASSERT_EQ(f->close(), ioOk);
    // The length is given because a string built from the bare literal would end at its first zero
    // byte and be empty.
    EXPECT_EQ(readFile(at("gap")), std::string("\0\0\0x", 4));
}

TEST_P(Contract, OpenModes) {
    writeFile(at("f"), "abcdef");

    std::unique_ptr<File> f;
    ASSERT_EQ(sys().open(at("f"), OpenMode::ReadWrite, f), ioOk);  // keeps the contents
    ASSERT_EQ(f->seek(2), ioOk);
    // truncate takes no length but cuts at the position. The write moves that from 2 to 4, so the
    // cut has to come after it.
    ASSERT_EQ(f->write("XY", 2), ioOk);
    ASSERT_EQ(f->truncate(), ioOk);  // cut after "abXY"
    ASSERT_EQ(f->close(), ioOk);
    EXPECT_EQ(readFile(at("f")), "abXY");

    // The file took writes a moment ago, so the refusals below come from the mode of this open and
    // not from the file's permissions.
    ASSERT_EQ(sys().open(at("f"), OpenMode::Read, f), ioOk);
    EXPECT_EQ(f->write("z", 1), ioAccessDenied);
    EXPECT_EQ(f->truncate(), ioAccessDenied);
    ASSERT_EQ(f->close(), ioOk);

    ASSERT_EQ(sys().open(at("f"), OpenMode::OpenOrCreate, f), ioOk);  // keeps the contents
    ASSERT_EQ(f->close(), ioOk);
    EXPECT_EQ(readFile(at("f")), "abXY");
    ASSERT_EQ(sys().open(at("new"), OpenMode::OpenOrCreate, f), ioOk);  // or makes the file
    ASSERT_EQ(f->write("n", 1), ioOk);
    ASSERT_EQ(f->close(), ioOk);
    EXPECT_EQ(readFile(at("new")), "n");

    ASSERT_EQ(sys().open(at("f"), OpenMode::Create, f), ioOk);  // truncates
    ASSERT_EQ(f->close(), ioOk);
    EXPECT_EQ(readFile(at("f")), "");
}

TEST_P(Contract, OpenFailures) {
    EXPECT_EQ(sys().makeDirectory(at("sub")), sys::ioOk);
    struct Case {
        std::string path;
        OpenMode mode;
        IoResult expected;
    };
    // The code tells how far the path led: a missing last name gives ioFileNotFound, a missing
    // directory above it ioPathNotFound, even when creating, and a directory in place of a file
    // ioAccessDenied in each mode tried.
    const Case cases[] = {
        {at("none"), OpenMode::Read, ioFileNotFound},       {at("none"), OpenMode::ReadWrite, ioFileNotFound},
        {at("nodir/none"), OpenMode::Read, ioPathNotFound}, {at("nodir/none"), OpenMode::Create, ioPathNotFound},
        {at("sub"), OpenMode::Read, ioAccessDenied},        {at("sub"), OpenMode::ReadWrite, ioAccessDenied},
        {at("sub"), OpenMode::Create, ioAccessDenied},
    };
    for (const Case& c : cases) {
        // A new pointer for each case, so a File left by an earlier one cannot blur the check that
        // a failed open hands out nothing.
        std::unique_ptr<File> f;
        EXPECT_EQ(sys().open(c.path, c.mode, f), c.expected) << c.path << " mode " << static_cast<int>(c.mode);
        EXPECT_EQ(f, nullptr);
    }
}

TEST_P(Contract, EveryCallAfterCloseGives103) {
    std::unique_ptr<File> f;
    ASSERT_EQ(sys().open(at("f"), OpenMode::Create, f), ioOk);
    ASSERT_EQ(f->close(), ioOk);

    char buffer[4];
    // Starts at a value other than 0, so the check below shows that a refused read sets the count
    // too.
    std::size_t got = 99;
    std::int64_t value = 99;
    // close gives up the file but not the object, which f still owns. A second close is therefore
    // a defined call with an error code, as are the calls after it.
    EXPECT_EQ(f->close(), ioFileNotOpen);
    EXPECT_EQ(f->read(buffer, 4, got), ioFileNotOpen);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(f->write("x", 1), ioFileNotOpen);
    EXPECT_EQ(f->seek(0), ioFileNotOpen);
    EXPECT_EQ(f->position(value), ioFileNotOpen);
    EXPECT_EQ(f->size(value), ioFileNotOpen);
    EXPECT_EQ(f->truncate(), ioFileNotOpen);
    EXPECT_EQ(f->flush(), ioFileNotOpen);
}

TEST_P(Contract, ReadOnlyFileRefusesWritingAndErasing) {
    writeFile(at("ro.dat"), "keep");
    // Has to follow writeFile, since the file could not be filled once it is read-only.
    box->makeReadOnly(at("ro.dat"));
    writeFile(at("rw.dat"), "");

    std::unique_ptr<File> f;
    EXPECT_EQ(sys().open(at("ro.dat"), OpenMode::ReadWrite, f), ioAccessDenied);
    EXPECT_EQ(sys().open(at("ro.dat"), OpenMode::Create, f), ioAccessDenied);
    // POSIX lets a file be removed if its directory is writable, whatever the file's own mode
    // says. The refusal is a rule that the system class has to enforce itself.
    EXPECT_EQ(sys().erase(at("ro.dat")), ioAccessDenied);
    EXPECT_EQ(readFile(at("ro.dat")), "keep");
    EXPECT_FALSE(sys().isWritable(at("ro.dat")));
    EXPECT_TRUE(sys().isWritable(at("rw.dat")));
    EXPECT_FALSE(sys().isWritable(at("none")));
}

TEST_P(Contract, ExecutePermissionCanBeGivenAndTaken) {
    writeFile(at("prog"), "program");
    EXPECT_FALSE(sys().isExecutable(at("prog")));
    EXPECT_EQ(sys().setExecutable(at("prog"), true), ioOk);
    EXPECT_TRUE(sys().isExecutable(at("prog")));
    EXPECT_EQ(readFile(at("prog")), "program");
    EXPECT_EQ(sys().setExecutable(at("prog"), false), ioOk);
    EXPECT_FALSE(sys().isExecutable(at("prog")));
    EXPECT_FALSE(sys().isExecutable(at("none")));
    EXPECT_NE(sys().setExecutable(at("none"), true), ioOk);
    // On POSIX directories carry execute bits too, where they permit searching, so looking at the
    // bits alone would give the wrong answer here.
    EXPECT_FALSE(sys().isExecutable(box->root())) << "a directory is not a program";
}

TEST_P(Contract, RenameReplacesAnExistingFile) {
    writeFile(at("new.$$$"), "new");
    writeFile(at("old.dat"), "old");
    ASSERT_EQ(sys().rename(at("new.$$$"), at("old.dat")), ioOk);
    EXPECT_EQ(readFile(at("old.dat")), "new");
    EXPECT_FALSE(sys().exists(at("new.$$$")));

    EXPECT_EQ(sys().rename(at("none"), at("x")), ioFileNotFound);
    // A missing directory gives ioPathNotFound on either side of the rename.
    EXPECT_EQ(sys().rename(at("nodir/none"), at("x")), ioPathNotFound);
    EXPECT_EQ(sys().rename(at("old.dat"), at("nodir/x")), ioPathNotFound);
    ASSERT_EQ(sys().makeDirectory(at("sub")), ioOk);
    // A file cannot take the place of a directory. The refused rename leaves old.dat where it was,
    // which the next rename relies on.
    EXPECT_EQ(sys().rename(at("old.dat"), at("sub")), ioAccessDenied);
    ASSERT_EQ(sys().rename(at("old.dat"), at("sub/moved")), ioOk);
    EXPECT_EQ(readFile(at("sub/moved")), "new");
}

TEST_P(Contract, RenameNoReplaceNeverTakesAnExistingName) {
    writeFile(at("new.$$$"), "new");
    writeFile(at("old.dat"), "old");
    ASSERT_EQ(sys().makeDirectory(at("sub")), ioOk);
    EXPECT_EQ(sys().renameNoReplace(at("new.$$$"), at("old.dat")), ioFileExists);
    // A directory occupies its name just as a file does. After both refusals source and target
    // still have their old contents.
    EXPECT_EQ(sys().renameNoReplace(at("new.$$$"), at("sub")), ioFileExists);
    EXPECT_EQ(readFile(at("old.dat")), "old");
    EXPECT_EQ(readFile(at("new.$$$")), "new");

    ASSERT_EQ(sys().renameNoReplace(at("new.$$$"), at("free.dat")), ioOk);
    EXPECT_EQ(readFile(at("free.dat")), "new");
    EXPECT_FALSE(sys().exists(at("new.$$$")));
    EXPECT_EQ(sys().renameNoReplace(at("none"), at("x")), ioFileNotFound);
    EXPECT_EQ(sys().renameNoReplace(at("free.dat"), at("nodir/x")), ioPathNotFound);
}

TEST_P(Contract, Erase) {
    writeFile(at("f"), "x");
    ASSERT_EQ(sys().makeDirectory(at("sub")), ioOk);
    EXPECT_EQ(sys().erase(at("f")), ioOk);
    EXPECT_FALSE(sys().exists(at("f")));
    EXPECT_EQ(sys().erase(at("f")), ioFileNotFound);
    EXPECT_EQ(sys().erase(at("nodir/f")), ioPathNotFound);
    EXPECT_EQ(sys().erase(at("sub")), ioAccessDenied);
}

TEST_P(Contract, Directories) {
    EXPECT_EQ(sys().makeDirectory(at("a")), ioOk);
    // Making a directory that exists is an error, so callers who only want it to be there must
    // allow for this code.
    EXPECT_EQ(sys().makeDirectory(at("a")), ioAccessDenied);
    EXPECT_EQ(sys().makeDirectory(at("x/y")), ioPathNotFound);
    EXPECT_TRUE(sys().isDirectory(at("a")));
    EXPECT_TRUE(sys().exists(at("a")));
    writeFile(at("file"), "");
    EXPECT_FALSE(sys().isDirectory(at("file")));
    EXPECT_TRUE(sys().exists(at("file")));
    EXPECT_FALSE(sys().exists(at("none")));

    EXPECT_EQ(sys().changeDirectory(at("none")), ioPathNotFound);
    EXPECT_EQ(sys().changeDirectory(at("file")), ioPathNotFound);
    ASSERT_EQ(sys().changeDirectory(at("a")), ioOk);
    std::string cwd;
    ASSERT_EQ(sys().currentDirectory(cwd), ioOk);
    // The current directory must be spelled just as absolutePath spells it, since the two are
    // compared as plain strings.
    EXPECT_EQ(cwd, sys().absolutePath(at("a")));

    // Relative paths now start in "a".
    writeFile("rel.dat", "r");
    EXPECT_EQ(readFile(at("a/rel.dat")), "r");
    // From inside "a" the path goes up, back into "a", and drops the ".", which leaves rel.dat
    // directly under the current directory.
    EXPECT_EQ(sys().absolutePath("../a/./rel.dat"), cwd + "/rel.dat");
    ASSERT_EQ(sys().changeDirectory(".."), ioOk);
    ASSERT_EQ(sys().currentDirectory(cwd), ioOk);
    EXPECT_EQ(cwd, sys().absolutePath(dir));
}

TEST_P(Contract, ListDirectory) {
    writeFile(at("one.dat"), "12345");
    ASSERT_EQ(sys().makeDirectory(at("sub")), ioOk);
    writeFile(at("sub/inner"), "");

    std::vector<DirEntry> entries;
    ASSERT_EQ(sys().listDirectory(dir, entries), ioOk);
    // The three are one.dat, sub and "..": the listing leaves out "." and does not descend to
    // sub/inner.
    ASSERT_EQ(entries.size(), 3u);
    for (const DirEntry& e : entries) {
        if (e.name == "one.dat") {
            EXPECT_FALSE(e.isDirectory);
            EXPECT_EQ(e.size, 5);
            EXPECT_GT(e.modified, 0);
        } else {
            EXPECT_TRUE(e.name == "sub" || e.name == "..") << e.name;
            EXPECT_TRUE(e.isDirectory) << e.name;
        }
    }
    // The root has nothing above it, so there even ".." is left out.
    const std::vector<std::string> root = names("/");
    EXPECT_EQ(std::count(root.begin(), root.end(), ".."), 0);
    EXPECT_EQ(std::count(root.begin(), root.end(), "."), 0);

    // entries still holds the three from above, so finding it empty shows that a failed listing
    // clears it.
    EXPECT_EQ(sys().listDirectory(at("none"), entries), ioPathNotFound);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(sys().listDirectory(at("one.dat"), entries), ioPathNotFound);
}

TEST_P(Contract, FreeSpaceAndMountPoint) {
    std::uint64_t freeBytes = 0, totalBytes = 0;
    ASSERT_EQ(sys().freeSpace(dir, freeBytes, totalBytes), ioOk);
    EXPECT_GT(totalBytes, 0u);
    EXPECT_LE(freeBytes, totalBytes);
    // A directory still to be made counts for the filesystem it will be on.
    std::uint64_t freeLater = 0, totalLater = 0;
    ASSERT_EQ(sys().freeSpace(at("not/yet"), freeLater, totalLater), ioOk);
    EXPECT_EQ(totalLater, totalBytes);

    const std::string mount = sys().mountPoint(dir);
    // rfind with start 0 can only match at the very beginning, so this tests that the mount point
    // is a prefix of the path.
    EXPECT_EQ(sys().absolutePath(dir).rfind(mount, 0), 0u) << mount;
    const std::vector<std::string> drives = sys().mountPoints();
    EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
}

TEST_P(Contract, RealPathSeesThroughALinkToADirectory) {
    ASSERT_EQ(sys().makeDirectory(at("quelle")), ioOk);
    ASSERT_TRUE(box->makeLink(at("verweis"), at("quelle")));
    // Taken through realPath rather than from at(), because the sandbox directory may itself lie
    // below a link.
    const std::string real = sys().realPath(at("quelle"));
    EXPECT_EQ(sys().realPath(at("verweis")), real);
    EXPECT_TRUE(sys().isDirectory(at("verweis")));
    // Below the link, also where nothing exists yet.
    EXPECT_EQ(sys().realPath(at("verweis/neu/tief")), real + "/neu/tief");
    // Stepping back out of quelle leads to the link beside it, which is then followed to quelle
    // again.
    EXPECT_EQ(sys().realPath(at("quelle/../verweis")), real);
}

// The TEST_P bodies above run only through this line, once for each value of kBothSystems, with
// SandboxName naming the runs.
INSTANTIATE_TEST_SUITE_P(Systems, Contract, kBothSystems, SandboxName);

}  // namespace
}  // namespace sys
