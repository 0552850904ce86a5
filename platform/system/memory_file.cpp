/*
 * Serves reads out of a string of bytes in memory, behind the same interface as a file on disk.
 * read() and seek() share one position, while readAt() neither uses nor moves it. close() only
 * clears a flag: the bytes stay, but later calls answer ioFileNotOpen. SnapshotOf() fills such a
 * file from another one, taking the status first and then as many bytes as it names.
 */
#include "platform/system/memory_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/system/replace.h"

namespace sys {

IoResult MemoryFile::read(void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (!open_) return ioFileNotOpen;
    // The inner min keeps the subtraction from wrapping when seek() has left the position past the
    // end: with 10 bytes and position 15 it gives 10 - 10 = 0, at position 8 at most 2.
    got = std::min(size, bytes_.size() - std::min(position_, bytes_.size()));
    if (got != 0) std::memcpy(buffer, bytes_.data() + position_, got);
    position_ += got;
    return ioOk;
}

IoResult MemoryFile::readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (!open_) return ioFileNotOpen;
    if (stream_ || offset < 0) return ioInvalidAccess;  // a pipe cannot be read at an offset
    const auto from = static_cast<std::size_t>(offset);
    // At or past the end is a success with nothing read.
    if (from >= bytes_.size()) return ioOk;
    got = std::min(size, bytes_.size() - from);
    std::memcpy(buffer, bytes_.data() + from, got);
    return ioOk;
}

IoResult MemoryFile::seek(std::int64_t offset, SeekFrom from) {
    if (!open_) return ioFileNotOpen;
    if (stream_) return ioInvalidAccess;
    std::int64_t base = 0;
    if (from == SeekFrom::Current) base = static_cast<std::int64_t>(position_);
    if (from == SeekFrom::End) base = static_cast<std::int64_t>(bytes_.size());
    // Only a target before the start is refused, and the old position then stays.
    if (base + offset < 0) return ioInvalidAccess;
    position_ = static_cast<std::size_t>(base + offset);
    return ioOk;
}

IoResult MemoryFile::position(std::int64_t& offset) {
    offset = static_cast<std::int64_t>(position_);
    return open_ ? ioOk : ioFileNotOpen;
}

IoResult MemoryFile::size(std::int64_t& bytes) {
    bytes = stream_ ? 0 : static_cast<std::int64_t>(bytes_.size());
    return open_ ? ioOk : ioFileNotOpen;
}

IoResult MemoryFile::close() {
    if (!open_) return ioFileNotOpen;
    open_ = false;
    return ioOk;
}

IoResult MemoryFile::identity(FileIdentity& id) {
    id = status_ ? status_->identity : FileIdentity{};
    return open_ ? ioOk : ioFileNotOpen;
}

IoResult MemoryFile::status(FileStatus& status) {
    if (!status_) return File::status(status);
    status = *status_;
    return open_ ? ioOk : ioFileNotOpen;
}

std::unique_ptr<File> SnapshotOf(File& file) {
    FileStatus status;
    if (file.status(status) != ioOk || status.size < 0) return nullptr;
    std::string bytes(static_cast<std::size_t>(status.size), '\0');
    std::size_t got = 0;
    // A file that shrank since its status was taken gives fewer bytes, and then no snapshot rather
    // than a partial one.
    if (file.readAt(0, bytes.data(), bytes.size(), got) != ioOk || got != bytes.size()) return nullptr;
    return std::make_unique<MemoryFile>(std::move(bytes), status);
}

}  // namespace sys
