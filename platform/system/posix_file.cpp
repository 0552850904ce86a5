#include "platform/system/posix_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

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

}  // namespace sys
