// The one way a stored file is written as a whole: a new version is written
// completely under a temporary name beside the file and then takes the
// file's place in one rename, so at every moment the name holds either the
// old version or the new one, whatever fails or ends the program.
//
//   1. The file to replace is found (a symbolic link is followed, so the
//      link stays; System::writeTarget). One that may not be written is
//      refused with 5 before anything is written.
//   2. Temporary files in its directory that no running program holds are
//      removed (RemoveLeftovers).
//   3. The temporary file is created under a unique name, exclusively, never
//      through a link, with the mode, owner and group of the file it
//      replaces, and locked while it exists (System::createTemporary).
//   4. The caller writes it through file().
//   5. commit(): the data are pushed to the medium, the temporary file is
//      renamed over the target, and the directory is pushed to the medium,
//      so the rename survives a power cut.
//
// Two files that must change together (a form file and its notes) use
// stage(): the second file's new version waits under a name that says which
// version of the first file it belongs to, and CompleteStagedReplacements
// puts it in place, or removes it, after a program ended between the steps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/lockfile.h"
#include "platform/system/system.h"

namespace sys {

class FileReplacement {
public:
    explicit FileReplacement(System& system) : system_(system) {}
    ~FileReplacement();  // abandon()
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Steps 1 to 3 for the file at `path` (which need not exist yet).
    IoResult begin(const std::string& path);
    // The new version, open for reading and writing (only after begin()
    // succeeded, until release()).
    File& file() { return *file_; }
    const std::string& target() const { return target_; }        // the file replaced, links resolved
    const std::string& temporary() const { return temporary_; }  // where the new version is now

    // Step 5. On a failure before the rename, the temporary file is removed
    // and the target is as it was. The new file stays open (it is the
    // target now) and locked exclusively until release() or destruction.
    // NewFileOnly makes a new file and nothing else: when a file of the
    // name exists by the time of the rename, it stays as it is and the
    // commit fails with 80 (System::renameNoReplace).
    enum class Commit { Replace, NewFileOnly };
    IoResult commit(Commit how = Commit::Replace);
    // After commit(): the open new file, still locked; nothing afterwards.
    std::unique_ptr<File> release();
    // Removes the temporary (or staged) file; the target stays as it was.
    void abandon();

    // In place of commit(): pushes the new version to the medium and
    // renames it to the staged name for `condition`, the identity and
    // size the other file will have once it is replaced. The staged file
    // stays locked, so no other program takes it for a leftover.
    IoResult stage(std::uint64_t conditionInode, std::int64_t conditionSize);
    // After stage() and after the other file was replaced: renames the
    // staged file over the target and pushes the directory to the medium.
    IoResult commitStaged();
    // After stage(): lets go of the staged file without removing it, for
    // CompleteStagedReplacements to put in place (the other file has been
    // replaced, but this rename failed).
    void leaveStaged();

private:
    enum class Phase { Idle, Writing, Staged, Committed };

    System& system_;
    Phase phase_ = Phase::Idle;
    std::unique_ptr<File> file_;
    std::string target_;
    std::string temporary_;       // the temporary or the staged name
    bool shared_ = false;         // the target lies on a share (System::sharedFilesystem)
    bool targetExisted_ = false;  // there was a file to replace at begin()
};

// A lock file of a notes or list file older than this is taken away
// without asking: such a file is replaced in milliseconds, and nobody is
// there to ask where its lock stands in the way (the form file's own lock
// is asked about after kLockAbandonedAfterSeconds).
constexpr std::int64_t kSideLockTakenAfterSeconds = 60 * 60;

// Holds the file a name leads to exclusively while it is read and replaced,
// so two programs never interleave their read-and-replace of one file. The
// file is opened (an empty one is made when there is none), locked, and
// the name checked to still lead to the locked file: when another program
// replaced it meanwhile, the new one is taken. Released when destroyed.
class ReplaceLock {
public:
    explicit ReplaceLock(System& system) : system_(system) {}
    ~ReplaceLock() { release(); }
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

    // Takes the file's lock file first (lockfile.h: it holds between
    // machines), then the lock of the open file where locks work. On a
    // share the file's contents are read at once and the file closed, so
    // nothing open stands in the way of its replacement; file() then reads
    // those bytes.
    // 5 for a file that may not be written, 33 when another program does
    // not let go within a few seconds, ioLockAbandoned for a lock file
    // left long ago (holder() says whose) but less than
    // kSideLockTakenAfterSeconds, after which it is taken away.
    IoResult acquire(const std::string& path);
    const LockHolder& holder() const { return lockFile_.holder(); }
    // The locked file as it is now (for reading what is stored).
    File& file() { return *file_; }
    // Releases the lock. An empty file that acquire() made is removed, so a
    // save that failed leaves no file behind that was not there.
    void release();

private:
    IoResult fail(IoResult io);  // releases, returns io
    void releaseFile();

    System& system_;
    LockFile lockFile_{system_};
    std::unique_ptr<File> file_;
    std::string target_;
    bool made_ = false;  // there was no file before acquire()
};

// A file that reads as `file` reads now, from memory (all of it read at
// once); null when it cannot be read whole.
std::unique_ptr<File> SnapshotOf(File& file);

// Writes `bytes` as the new version of the file at `path` (FileReplacement).
IoResult ReplaceFileContents(System& system, const std::string& path, std::string_view bytes);

// How long a temporary file on a share stays unchanged before it counts
// as left behind: a running copy writes it all the time.
constexpr std::int64_t kLeftoverOnShareSeconds = 2 * 60 * 60;

// Removes the program's temporary files (isTemporaryName) in `dir` that no
// running program holds: what a program that was ended left behind. On a
// share (System::sharedFilesystem), where the lock of another machine's
// open file may not be seen, only those unchanged for
// kLeftoverOnShareSeconds. A name that is a link, a directory or anything
// but a plain file is left alone.
void RemoveLeftovers(System& system, const std::string& dir);

// Whether a new file can be made beside `path`: a temporary file is created
// there the safe way, closed and removed. The code of the first failing step.
IoResult TryCreateBeside(System& system, const std::string& path);

// The name a staged new version of `target` waits under.
std::string StagedName(const std::string& target, std::uint64_t conditionInode, std::int64_t conditionSize);

// Finishes what a program that ended between the two renames of a
// two-file change left: a staged version of `target` whose condition is
// `current` (the other file's inode and size now) is renamed over
// `target`; one with another condition never took effect and is removed.
// Staged files that a running program holds are left alone. ioOk, or the
// code of a rename that failed.
IoResult CompleteStagedReplacements(System& system, const std::string& target, std::uint64_t currentInode,
                                    std::int64_t currentSize);

}  // namespace sys
