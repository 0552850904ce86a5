#include "platform/system/replace.h"

#include <charconv>
#include <vector>

#include "platform/system/path.h"
#include "platform/system/retrying.h"

namespace sys {

namespace {

constexpr std::string_view kStagedSuffix = ".$$$";

std::string hex(std::uint64_t value) {
    // A 64-bit value needs at most 16 hex digits, so to_chars cannot run out of room.
    char digits[17];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return std::string(digits, end);
}

// Accepts the text only if all of it is one hex number that fits 64 bits: "1f" gives 31, while
// "1g" gives false although value has become 1 by then.
bool parseHex(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return error == std::errc() && end == text.data() + text.size();
}

// Removes a file this program holds open and locked: the name goes first,
// while no other program can claim it, then the handle.
void eraseHeld(System& system, std::unique_ptr<File>& file, const std::string& path) {
    const IoResult erased = system.erase(path);
    // The name is gone already: the handle holds nothing to keep.
    if (file) (void)file->close();
    file.reset();
    // A share that refuses to remove an open file takes it now.
    // What stays is a leftover the next write here removes (RemoveLeftovers).
    if (erased != ioOk) (void)EraseRetrying(system, path);
}

// Renames a new version over `target`. A share that refuses to rename a
// file that is open gets it closed (`file`, the new version's handle) and
// is asked again while another machine still has the target open. Where
// the filesystem is a share the handle is closed before the first try: a
// FUSE SMB client was seen to remove the target first and then fail to
// rename the open new version, which left neither under the name.
IoResult renameOver(System& system, std::unique_ptr<File>& file, const std::string& from, const std::string& target,
                    bool replace, bool shared) {
    if (shared && file) {
        // Its data were pushed to the medium before the rename.
        (void)file->close();
        file.reset();
    }
    IoResult io = replace ? system.rename(from, target) : system.renameNoReplace(from, target);
    if (io != ioSharingViolation) return io;
    if (file) (void)file->close();
    file.reset();
    return replace ? RenameRetrying(system, from, target) : RenameNoReplaceRetrying(system, from, target);
}

// After a rename over `target` failed: whether the name lost its old
// version on the way (a share whose rename is no single step), so the new
// version, still under `temporary`, is all there is.
bool targetLost(System& system, const std::string& target, const std::string& temporary) {
    return !system.exists(target) && system.exists(temporary);
}

}  // namespace

FileReplacement::~FileReplacement() { abandon(); }

IoResult FileReplacement::begin(const std::string& path) {
    abandon();
    if (const IoResult io = system_.writeTarget(path, target_); io != ioOk) return io;
    if (system_.isDirectory(target_)) return ioAccessDenied;
    // The rename would get round the protection of a file that may not be written.
    if (system_.exists(target_) && !system_.isWritable(target_)) return ioAccessDenied;
    RemoveLeftovers(system_, directoryOf(target_));
    if (const IoResult io = system_.createTemporary(target_, file_, temporary_); io != ioOk) return io;
    shared_ = system_.sharedFilesystem(target_);
    targetExisted_ = system_.exists(target_);
    phase_ = Phase::Writing;
    return ioOk;
}

IoResult FileReplacement::commit(Commit how) {
    if (phase_ != Phase::Writing) return ioFileNotOpen;
    IoResult io = file_->flush();
    if (io == ioOk) io = renameOver(system_, file_, temporary_, target_, how == Commit::Replace, shared_);
    if (io != ioOk && how == Commit::Replace && targetExisted_ && targetLost(system_, target_, temporary_)) {
        // Never removed now: it is the only version left. Tried once more,
        // else kept for the user under its temporary name.
        // Pushed to the medium already.
        if (file_) (void)file_->close();
        file_.reset();
        io = RenameRetrying(system_, temporary_, target_);
        if (io != ioOk) {
            phase_ = Phase::Idle;
            return io;
        }
    }
    if (io != ioOk) {
        abandon();
        return io;
    }
    phase_ = Phase::Committed;
    // Closed for the rename: the committed file is opened again, as release() hands it on.
    if (!file_ && system_.open(target_, OpenMode::ReadWrite, file_) == ioOk)
        (void)file_->lock(LockKind::Exclusive, false);
    // The rename is done and every program sees the new version. Should the
    // directory fail to reach the medium, nothing can undo the rename, so
    // the save stands and only a power cut now could bring the old one back.
    (void)system_.syncDirectory(directoryOf(target_));
    return ioOk;
}

std::unique_ptr<File> FileReplacement::release() {
    if (phase_ != Phase::Committed || !file_) return nullptr;
    phase_ = Phase::Idle;
    return std::move(file_);
}

void FileReplacement::abandon() {
    if (phase_ == Phase::Writing || phase_ == Phase::Staged) {
        if (file_) {
            eraseHeld(system_, file_, temporary_);
        } else {
            // What stays is a leftover the next write here removes (RemoveLeftovers).
            (void)EraseRetrying(system_, temporary_);
        }
    }
    // The version given up: nothing of it is kept.
    if (file_) (void)file_->close();
    file_.reset();
    phase_ = Phase::Idle;
}

IoResult FileReplacement::stage(std::uint64_t conditionInode, std::int64_t conditionSize) {
    if (phase_ != Phase::Writing) return ioFileNotOpen;
    const std::string staged = joinPath(directoryOf(target_), StagedName(target_, conditionInode, conditionSize));
    IoResult io = file_->flush();
    if (io == ioOk) io = renameOver(system_, file_, temporary_, staged, true, shared_);
    if (io != ioOk) {
        abandon();
        return io;
    }
    temporary_ = staged;
    phase_ = Phase::Staged;
    // Staged before the other file changes, also across a power cut.
    if (io = system_.syncDirectory(directoryOf(target_)); io != ioOk) abandon();
    return io;
}

IoResult FileReplacement::commitStaged() {
    if (phase_ != Phase::Staged) return ioFileNotOpen;
    if (const IoResult io = renameOver(system_, file_, temporary_, target_, true, shared_); io != ioOk)
        return io;  // stays staged
    phase_ = Phase::Committed;
    // The rename stands (see commit()).
    (void)system_.syncDirectory(directoryOf(target_));
    return ioOk;
}

void FileReplacement::leaveStaged() {
    if (phase_ != Phase::Staged) return;
    // Pushed to the medium when it was staged.
    if (file_) (void)file_->close();
    file_.reset();
    phase_ = Phase::Idle;
}

IoResult ReplaceLock::acquire(const std::string& path) {
    release();
    if (const IoResult io = system_.writeTarget(path, target_); io != ioOk) return io;
    if (system_.exists(target_) && !system_.isWritable(target_)) return ioAccessDenied;
    IoResult locked = lockFile_.acquire(target_);
    if (locked == ioLockAbandoned &&
        system_.secondsSince1970() - lockFile_.holder().since > kSideLockTakenAfterSeconds &&
        BreakAbandonedLock(system_, target_, lockFile_.holder()) == ioOk)
        locked = lockFile_.acquire(target_);
    if (locked != ioOk) return locked;
    made_ = !system_.exists(target_);
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::unique_ptr<File> file;
        if (const IoResult io = system_.open(target_, OpenMode::OpenOrCreate, file); io != ioOk) return fail(io);
        if (const IoResult io = file->lock(LockKind::Exclusive); io != ioOk) return fail(io);
        FileIdentity held, named;
        if (file->identity(held) == ioOk && system_.identity(target_, named) == ioOk && held == named) {
            file_ = std::move(file);
            // On a share a file that is open cannot be replaced, and the
            // lock of the open file reaches no other machine anyway: what
            // is stored is read now and the file closed.
            if (system_.sharedFilesystem(target_)) {
                std::unique_ptr<File> snapshot = SnapshotOf(*file_);
                if (!snapshot) return fail(ioDiskReadError);
                // Only read.
                (void)file_->close();
                file_ = std::move(snapshot);
            }
            return ioOk;
        }
    }
    return fail(ioLockViolation);
}

IoResult ReplaceLock::fail(IoResult io) {
    release();
    return io;
}

void ReplaceLock::releaseFile() {
    std::int64_t size = -1;
    FileIdentity held, named;
    // Only the empty file made here, not a new version put in its place.
    if (made_ && file_->size(size) == ioOk && size == 0 && file_->identity(held) == ioOk &&
        system_.identity(target_, named) == ioOk && held == named) {
        // Empty: nothing to lose.
        (void)file_->close();
        // Left behind, the empty file holds what the name held before: nothing.
        (void)EraseRetrying(system_, target_);
    }
    // The lock's handle: what was written through it was checked then.
    (void)file_->close();
    file_.reset();
}

void ReplaceLock::release() {
    if (file_) releaseFile();
    lockFile_.release();
}

// When a write fails, the destructor erases the temporary and the target keeps its old contents.
// Empty bytes skip the write and commit an empty file.
IoResult ReplaceFileContents(System& system, const std::string& path, std::string_view bytes) {
    FileReplacement replacement(system);
    if (const IoResult io = replacement.begin(path); io != ioOk) return io;
    if (!bytes.empty())
        if (const IoResult io = replacement.file().write(bytes.data(), bytes.size()); io != ioOk) return io;
    return replacement.commit();
}

void RemoveLeftovers(System& system, const std::string& dir) {
    std::vector<DirEntry> entries;
    if (system.listDirectory(dir, entries) != ioOk) return;
    // On a share the lock of an open file need not reach the machine that
    // holds it, so a lock that can be had proves nothing there: only a
    // file nobody has changed for long is taken for a leftover.
    const bool shared = system.sharedFilesystem(dir);
    const std::int64_t now = system.secondsSince1970();
    for (const DirEntry& entry : entries) {
        if (entry.isDirectory || !isTemporaryName(entry.name)) continue;
        if (shared && now - entry.modified < kLeftoverOnShareSeconds) continue;
        const std::string path = joinPath(dir, entry.name);
        std::unique_ptr<File> leftover;
        if (system.claimLeftover(path, leftover) == ioOk) eraseHeld(system, leftover, path);
    }
}

IoResult TryCreateBeside(System& system, const std::string& path) {
    RemoveLeftovers(system, directoryOf(system.absolutePath(path)));
    std::unique_ptr<File> file;
    std::string temporary;
    if (const IoResult io = system.createTemporary(path, file, temporary); io != ioOk) return io;
    // Closed first: a share removes no file that is open.
    const IoResult closed = file->close();
    const IoResult erased = EraseRetrying(system, temporary);
    return erased != ioOk ? erased : closed;
}

// REPORT.TXT with inode 255 and size 4096 gives REPORT.TXT.ff-1000.$$$.
std::string StagedName(const std::string& target, std::uint64_t conditionInode, std::int64_t conditionSize) {
    return fileNameOf(target) + "." + hex(conditionInode) + "-" + hex(static_cast<std::uint64_t>(conditionSize)) +
           std::string(kStagedSuffix);
}

IoResult CompleteStagedReplacements(System& system, const std::string& target, std::uint64_t currentInode,
                                    std::int64_t currentSize) {
    const std::string dir = directoryOf(target);
    const std::string prefix = fileNameOf(target) + ".";
    std::vector<DirEntry> entries;
    if (system.listDirectory(dir, entries) != ioOk) return ioOk;  // nothing can be staged where nothing is seen
    IoResult result = ioOk;
    for (const DirEntry& entry : entries) {
        const std::string_view name = entry.name;
        if (entry.isDirectory || name.size() <= prefix.size() + kStagedSuffix.size() ||
            name.substr(0, prefix.size()) != prefix || name.substr(name.size() - kStagedSuffix.size()) != kStagedSuffix)
            continue;
        const std::string_view condition =
            name.substr(prefix.size(), name.size() - prefix.size() - kStagedSuffix.size());
        const std::size_t dash = condition.find('-');
        std::uint64_t inode = 0, size = 0;
        if (dash == std::string_view::npos || !parseHex(condition.substr(0, dash), inode) ||
            !parseHex(condition.substr(dash + 1), size))
            continue;
        const std::string path = joinPath(dir, entry.name);
        std::unique_ptr<File> staged;
        if (system.claimLeftover(path, staged) != ioOk) continue;  // its program is still at work
        if (inode == currentInode && static_cast<std::int64_t>(size) == currentSize) {
            // Closed first: a share renames no file that is open.
            // Pushed to the medium when it was staged.
            (void)staged->close();
            if (const IoResult io = RenameRetrying(system, path, target); io != ioOk) {
                result = io;
            } else {
                // The rename stands; only a power cut could still undo it.
                (void)system.syncDirectory(dir);
            }
        } else {
            eraseHeld(system, staged, path);
        }
    }
    return result;
}

}  // namespace sys
