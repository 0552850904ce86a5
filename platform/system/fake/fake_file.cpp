/*
 * Reads, writes and locks one open file whose bytes live in memory. An operation such as read
 * first asks usable whether the handle still counts, then the failure rules, then the drive, and
 * only then touches the bytes. The position belongs to the handle, while bytes, locks and
 * modification time sit in the node, shared by every handle open on it. Growing and shrinking go
 * through resize, which keeps the mount's free space in step. The open counts rise in the
 * constructor and fall once, in close or else in the destructor.
 */
#include "platform/system/fake/fake_file.h"

#include <algorithm>
#include <cstring>

namespace sys {

FakeFile::FakeFile(std::shared_ptr<FakeState> state, std::shared_ptr<FakeNode> node, std::string path, OpenMode mode,
                   int machine)
    : state_(std::move(state)), node_(std::move(node)), path_(std::move(path)), mode_(mode),
      generation_(state_->generation), machine_(machine) {
    ++state_->openFiles;
    ++node_->openHandles;
}

FakeFile::~FakeFile() {
    // close has already given the counts back, so open_ keeps them from falling twice.
    if (open_) {
        --state_->openFiles;
        --node_->openHandles;
    }
    // A lock names its holder by address, so none may stay behind: a later FakeFile at the same
    // address would take it for its own.
    dropLocks(true);
}

// The closed state is tested first, so a file closed before its program ended still answers
// ioFileNotOpen.
IoResult FakeFile::usable() const {
    if (!open_) return ioFileNotOpen;
    if (generation_ != state_->generation) return ioInvalidHandle;
    return ioOk;
}

// With false the in-use mark survives, so lock, unlock and holdExclusive change the contents lock
// alone.
void FakeFile::dropLocks(bool inUseMarkToo) {
    std::erase_if(node_->locks, [&](const FakeLock& l) { return l.holder == this && (inUseMarkToo || !l.inUseMark); });
}

IoResult FakeFile::read(void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Read, path_)) return r;
    if (IoResult r = state_->device(path_, false)) return r;
    const std::string& data = node_->data;
    // The end of the file is success with got 0. A seek may have gone past the end, and without
    // this test the subtraction below would wrap. With 10 bytes, position 8 and size 5, got
    // becomes 2.
    if (static_cast<std::uint64_t>(position_) >= data.size()) return ioOk;
    got = std::min(size, data.size() - static_cast<std::size_t>(position_));
    if (got > 0) std::memcpy(buffer, data.data() + position_, got);
    position_ += static_cast<std::int64_t>(got);
    return ioOk;
}

IoResult FakeFile::readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    // Taken before the rules are asked, because they count down as they are used.
    const std::lock_guard<std::mutex> one(state_->concurrentReads);
    if (IoResult r = usable()) return r;
    // With false neither the hook nor an interjection runs on the reading thread;
    // raiseCriticalError runs the hook afterwards.
    if (IoResult r = state_->injected(Operation::Read, path_, "", false)) return r;
    if (IoResult r = state_->device(path_, false, false)) return r;
    const std::string& data = node_->data;
    // Tested before the cast, which would turn a negative offset into a huge one that passes for
    // the end of the file.
    if (offset < 0) return ioInvalidAccess;
    if (static_cast<std::uint64_t>(offset) >= data.size()) return ioOk;
    got = std::min(size, data.size() - static_cast<std::size_t>(offset));
    if (got > 0) std::memcpy(buffer, data.data() + offset, got);
    return ioOk;
}

void FakeFile::raiseCriticalError(IoResult result) { (void)state_->raise(result, path_); }

// Shrinking gives bytes back to the mount; growing takes what is free and fills with zeros. From
// 10 bytes to 30 with 15 free, the file ends at 25 bytes, nothing is free and the result is
// ioDiskFull.
IoResult FakeFile::resize(std::uint64_t newSize) {
    FakeMount& mount = state_->mountOf(path_);
    std::string& data = node_->data;
    if (newSize <= data.size()) {
        mount.freeBytes += data.size() - newSize;
        data.resize(newSize);
        return ioOk;
    }
    const std::uint64_t growth = newSize - data.size();
    const std::uint64_t granted = std::min(growth, mount.freeBytes);
    mount.freeBytes -= granted;
    data.resize(data.size() + granted, '\0');
    return granted == growth ? ioOk : ioDiskFull;
}

IoResult FakeFile::write(const void* buffer, std::size_t size) {
    if (IoResult r = usable()) return r;
    if (mode_ == OpenMode::Read) return ioAccessDenied;
    std::size_t allowed = 0;
    const IoResult injected = state_->injectedWrite(path_, size, allowed);
    // The drive is asked only if no rule failed the write, so a rule's code is not replaced by the
    // drive's.
    if (injected == ioOk)
        if (IoResult r = state_->device(path_, true)) return r;
    // A write of 0 bytes ends here too, with ioOk and the modification time unchanged.
    if (allowed == 0) return injected;

    // As on a real disk, the bytes that fit are written before the disk is
    // full; a failure rule may store part of the write before it fails.
    const std::uint64_t start = static_cast<std::uint64_t>(position_);
    const std::uint64_t end = start + allowed;
    IoResult result = ioOk;
    if (end > node_->data.size()) result = resize(end);
    // After a seek past the end, a full disk may stop short of start. With 10 bytes, position 20,
    // 5 to write and 6 free, the file grows to 16 and stored is 0.
    const std::uint64_t stored =
        node_->data.size() > start ? std::min<std::uint64_t>(node_->data.size() - start, allowed) : 0;
    if (stored > 0) std::memcpy(node_->data.data() + start, buffer, stored);
    position_ += static_cast<std::int64_t>(stored);
    node_->modified = state_->clock;
    seen();
    return injected != ioOk ? injected : result;
}

IoResult FakeFile::seek(std::int64_t offset, SeekFrom from) {
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Seek, path_)) return r;
    const std::int64_t base = from == SeekFrom::Begin     ? 0
                              : from == SeekFrom::Current ? position_
                                                          : static_cast<std::int64_t>(node_->data.size());
    // Going past the end is allowed; going before the beginning is refused and leaves the position
    // alone.
    if (base + offset < 0) return ioInvalidAccess;
    position_ = base + offset;
    return ioOk;
}

IoResult FakeFile::position(std::int64_t& offset) {
    offset = 0;
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Position, path_)) return r;
    offset = position_;
    return ioOk;
}

IoResult FakeFile::size(std::int64_t& bytes) {
    bytes = 0;
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Size, path_)) return r;
    bytes = static_cast<std::int64_t>(node_->data.size());
    // If machine 0 last saw 100 bytes and machine 1 has since written up to 150, machine 0 still
    // gets 100 until it calls status or changes the file itself.
    if (state_->sizesFromCache && state_->mountOf(path_).shared) {
        // What this machine saw last, else what it sees now.
        bytes = state_->sizeSeen.try_emplace({machine_, node_->id}, bytes).first->second;
    }
    return ioOk;
}

// Cuts the file at the position, or extends it with zeros when the position lies past the end.
IoResult FakeFile::truncate() {
    if (IoResult r = usable()) return r;
    if (mode_ == OpenMode::Read) return ioAccessDenied;
    if (IoResult r = state_->injected(Operation::Truncate, path_)) return r;
    if (IoResult r = state_->device(path_, true)) return r;
    node_->modified = state_->clock;
    const IoResult io = resize(static_cast<std::uint64_t>(position_));
    seen();
    return io;
}

IoResult FakeFile::flush() {
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Flush, path_)) return r;
    return state_->device(path_, false);
}

// Counts and locks are given up before a rule can fail the call, so the file is closed even when
// an error comes back.
IoResult FakeFile::close() {
    if (!open_) return ioFileNotOpen;
    open_ = false;
    --state_->openFiles;
    --node_->openHandles;
    dropLocks(true);
    if (generation_ != state_->generation) return ioInvalidHandle;
    return state_->injected(Operation::Close, path_);
}

IoResult FakeFile::lock(LockKind kind, bool) {
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Lock, path_)) return r;
    for (const FakeLock& other : node_->locks) {
        // Only contents locks of other handles in the running generation on this machine can
        // conflict, and two shared ones do not.
        if (other.holder == this || other.inUseMark || other.generation != state_->generation ||
            other.machine != machine_)
            continue;
        if (kind == LockKind::Exclusive || other.kind == LockKind::Exclusive) return ioLockViolation;
    }
    // The old lock goes only once no conflict is left, so a refused change from shared to
    // exclusive keeps the shared lock.
    dropLocks(false);
    node_->locks.push_back({this, generation_, machine_, false, kind});
    return ioOk;
}

void FakeFile::holdExclusive() {
    dropLocks(false);
    node_->locks.push_back({this, generation_, machine_, false, LockKind::Exclusive});
}

IoResult FakeFile::unlock() {
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Lock, path_)) return r;
    dropLocks(false);
    return ioOk;
}

IoResult FakeFile::markInUse() {
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Lock, path_)) return r;
    for (const FakeLock& mine : node_->locks)
        if (mine.holder == this && mine.inUseMark) return ioOk;
    node_->locks.push_back({this, generation_, machine_, true, LockKind::Shared});
    return ioOk;
}

// Uses up no failure rule; an unusable handle or a dead program simply gives false.
bool FakeFile::inUseElsewhere() {
    if (usable() != ioOk || state_->dead) return false;
    for (const FakeLock& other : node_->locks)
        if (other.holder != this && other.inUseMark && other.generation == state_->generation &&
            other.machine == machine_)
            return true;
    return false;
}

IoResult FakeFile::identity(FileIdentity& id) {
    id = {};
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Identity, path_)) return r;
    // FakeSystem::status builds the identity the same way, so both agree for one node.
    id = {1, node_->id};
    return ioOk;
}

void FakeFile::seen() {
    if (state_->sizesFromCache) state_->sizeSeen[{machine_, node_->id}] = static_cast<std::int64_t>(node_->data.size());
}

IoResult FakeFile::status(FileStatus& status) {
    status = {};
    if (IoResult r = usable()) return r;
    if (IoResult r = state_->injected(Operation::Identity, path_)) return r;
    status.identity = {1, node_->id};
    status.size = static_cast<std::int64_t>(node_->data.size());
    status.modifiedNs = node_->modified * 1000000000;
    seen();
    return ioOk;
}

}  // namespace sys
