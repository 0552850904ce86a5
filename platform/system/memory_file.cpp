#include "platform/system/memory_file.h"

#include <algorithm>
#include <cstring>

namespace sys {

IoResult MemoryFile::read(void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (!open_) return ioFileNotOpen;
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
    id = {};
    return open_ ? ioOk : ioFileNotOpen;
}

}  // namespace sys
