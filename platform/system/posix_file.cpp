#include "platform/system/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace sys {

namespace {

// Open file description locks (F_OFD_*): they belong to the open file, not
// to the process, so two opens in one program exclude each other, and the
// kernel carries them to the server of an NFS or SMB mount. The contents
// lock covers every byte a form file can have; the in-use marks sit at one
// byte beyond, where no contents lock reaches.
constexpr off_t kInUseByte = off_t{1} << 62;
constexpr int kLockWaitMs = 5000;
constexpr int kLockPollMs = 20;

struct flock lockRange(short type, off_t start, off_t length) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    return range;
}

bool heldElsewhere(int error) { return error == EAGAIN || error == EACCES; }

// A filesystem that keeps no locks (a share mounted without a lock
// service): the program works on without them, as it must still be able
// to save there; the checks before each save still find another's change.
bool noLocksHere(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

void pause(int milliseconds) {
    const struct timespec delay { 0, static_cast<long>(milliseconds) * 1000000L };
    ::nanosleep(&delay, nullptr);
}

}  // namespace

PosixFile::PosixFile(int fd, OpenMode mode, std::string path, std::shared_ptr<PosixErrorReporter> errors)
    : fd_(fd), mode_(mode), path_(std::move(path)), errors_(std::move(errors)) {}

PosixFile::~PosixFile() {
    if (fd_ >= 0) ::close(fd_);
}

IoResult PosixFile::fail(IoDirection direction) const { return errors_->report(errno, direction, path_); }

IoResult PosixFile::read(void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (fd_ < 0) return ioFileNotOpen;
    auto* bytes = static_cast<char*>(buffer);
    while (got < size) {
        const ssize_t n = ::read(fd_, bytes + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(IoDirection::Read);
        }
        if (n == 0) break;  // end of file
        got += static_cast<std::size_t>(n);
    }
    return ioOk;
}

// pread: the kernel takes the offset from the call, not from the open
// file, so reads on several threads do not move each other's place. Only
// the code is mapped here; the hook is the caller's (raiseCriticalError).
// The file is read, never mapped: a mapped page of a file that another
// program cuts short (a backup copied over it with cp, say) ends the
// program with SIGBUS when touched, and whatever the user had typed is
// lost; a read of such a file only comes up short, which the caller reports.
IoResult PosixFile::readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (fd_ < 0) return ioFileNotOpen;
    auto* bytes = static_cast<char*>(buffer);
    while (got < size) {
        const ssize_t n =
            ::pread(fd_, bytes + got, size - got, static_cast<off_t>(offset + static_cast<std::int64_t>(got)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return mapErrno(errno, IoDirection::Read).result;
        }
        if (n == 0) break;  // end of file
        got += static_cast<std::size_t>(n);
    }
    return ioOk;
}

void PosixFile::raiseCriticalError(IoResult result) { errors_->raise(result, path_); }

IoResult PosixFile::write(const void* buffer, std::size_t size) {
    if (fd_ < 0) return ioFileNotOpen;
    if (mode_ == OpenMode::Read) return ioAccessDenied;  // as DOS answers a write to a read-only handle
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(IoDirection::Write);
        }
        // A write that stores nothing without an error: nothing more fits.
        if (n == 0) return ioDiskFull;
        done += static_cast<std::size_t>(n);
    }
    return ioOk;
}

IoResult PosixFile::seek(std::int64_t offset, SeekFrom from) {
    if (fd_ < 0) return ioFileNotOpen;
    const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    if (::lseek(fd_, static_cast<off_t>(offset), whence) < 0) return fail(IoDirection::Other);
    return ioOk;
}

IoResult PosixFile::position(std::int64_t& offset) {
    offset = 0;
    if (fd_ < 0) return ioFileNotOpen;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return fail(IoDirection::Other);
    offset = at;
    return ioOk;
}

IoResult PosixFile::size(std::int64_t& bytes) {
    bytes = 0;
    if (fd_ < 0) return ioFileNotOpen;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return fail(IoDirection::Other);
    bytes = st.st_size;
    return ioOk;
}

bool PosixFile::isStream() {
    struct stat st {};
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 && !S_ISREG(st.st_mode);
}

IoResult PosixFile::truncate() {
    if (fd_ < 0) return ioFileNotOpen;
    if (mode_ == OpenMode::Read) return ioAccessDenied;
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return fail(IoDirection::Other);
    while (::ftruncate(fd_, at) != 0) {
        if (errno != EINTR) return fail(IoDirection::Write);
    }
    return ioOk;
}

IoResult PosixFile::flush() {
    if (fd_ < 0) return ioFileNotOpen;
    while (::fsync(fd_) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL || errno == EROFS) return ioOk;  // a pipe or device that keeps nothing to flush
        return fail(IoDirection::Write);
    }
    return ioOk;
}

IoResult PosixFile::close() {
    if (fd_ < 0) return ioFileNotOpen;
    const int fd = fd_;
    fd_ = -1;
    // Linux releases the descriptor even when close reports EINTR: never retry.
    if (::close(fd) != 0 && errno != EINTR) return fail(IoDirection::Write);
    return ioOk;
}

IoResult PosixFile::lock(LockKind kind, bool wait) {
    if (fd_ < 0) return ioFileNotOpen;
    struct flock range = lockRange(kind == LockKind::Exclusive ? F_WRLCK : F_RDLCK, 0, kInUseByte);
    for (int waited = 0;;) {
        if (::fcntl(fd_, F_OFD_SETLK, &range) == 0) return ioOk;
        if (errno == EINTR) continue;
        if (noLocksHere(errno)) return ioOk;
        if (!heldElsewhere(errno)) return fail(IoDirection::Other);
        if (!wait || waited >= kLockWaitMs) return ioLockViolation;
        pause(kLockPollMs);
        waited += kLockPollMs;
    }
}

IoResult PosixFile::unlock() {
    if (fd_ < 0) return ioFileNotOpen;
    struct flock range = lockRange(F_UNLCK, 0, kInUseByte);
    while (::fcntl(fd_, F_OFD_SETLK, &range) != 0) {
        if (noLocksHere(errno)) return ioOk;
        if (errno != EINTR) return fail(IoDirection::Other);
    }
    return ioOk;
}

IoResult PosixFile::markInUse() {
    if (fd_ < 0) return ioFileNotOpen;
    struct flock range = lockRange(F_RDLCK, kInUseByte, 1);
    while (::fcntl(fd_, F_OFD_SETLK, &range) != 0) {
        if (noLocksHere(errno)) return ioOk;
        if (errno != EINTR) return heldElsewhere(errno) ? ioLockViolation : fail(IoDirection::Other);
    }
    return ioOk;
}

bool PosixFile::inUseElsewhere() {
    if (fd_ < 0) return false;
    // Would an exclusive lock on the mark conflict? Only another open
    // file's mark can be in its way.
    struct flock range = lockRange(F_WRLCK, kInUseByte, 1);
    if (::fcntl(fd_, F_OFD_GETLK, &range) != 0) return false;
    return range.l_type != F_UNLCK;
}

IoResult PosixFile::identity(FileIdentity& id) {
    id = {};
    if (fd_ < 0) return ioFileNotOpen;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return fail(IoDirection::Other);
    id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return ioOk;
}

IoResult PosixFile::status(FileStatus& status) {
    status = {};
    if (fd_ < 0) return ioFileNotOpen;
    // Asked of the server itself: a share's client answers fstat from what
    // it saw up to a second or more ago, when another machine may have
    // appended since.
    struct statx st {};
    if (::statx(fd_, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_INO | STATX_SIZE | STATX_MTIME, &st) != 0)
        return fail(IoDirection::Other);
    status.identity = {static_cast<std::uint64_t>(::makedev(st.stx_dev_major, st.stx_dev_minor)),
                       static_cast<std::uint64_t>(st.stx_ino)};
    status.size = static_cast<std::int64_t>(st.stx_size);
    status.modifiedNs = static_cast<std::int64_t>(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec;
    return ioOk;
}

// copy_file_range lets the kernel (or the server of a network share) move
// the bytes without passing them through this program, as cp does; where
// it cannot (other filesystems, old kernels), the bytes go through memory.
IoResult PosixFile::copyFrom(File& source, std::int64_t offset, std::int64_t length) {
    auto* from = dynamic_cast<PosixFile*>(&source);
    if (fd_ < 0) return ioFileNotOpen;
    if (mode_ == OpenMode::Read) return ioAccessDenied;
    if (from == nullptr || from->fd_ < 0) return File::copyFrom(source, offset, length);
    off_t in = static_cast<off_t>(offset);
    const off_t outStart = ::lseek(fd_, 0, SEEK_CUR);
    const std::int64_t total = length;
    while (length > 0) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::int64_t>(length, std::int64_t{1} << 30));
        const ssize_t n = ::copy_file_range(from->fd_, &in, fd_, nullptr, piece, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF)
                return File::copyFrom(source, in, length);
            return fail(IoDirection::Write);
        }
        if (n == 0) return ioDiskReadError;  // the source ended early
        length -= n;
    }
    // A copy is pushed to the medium before it is used (flush()): start
    // writing it out now, while the caller copies on, rather than all at
    // once in the flush. Only a hint; the flush still waits for it all.
    if (outStart >= 0) ::sync_file_range(fd_, outStart, static_cast<off_t>(total), SYNC_FILE_RANGE_WRITE);
    return ioOk;
}

}  // namespace sys
