// SnapshotOf: a file's bytes as they were read once, behind the File
// interface, for reading what a file held after the file itself was closed.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/system/replace.h"

namespace sys {

namespace {

// Holds its own copy of the bytes, so nothing here touches the original file. Locks therefore
// succeed without doing anything, while write and truncate are refused with 5.
class SnapshotFile final : public File {
public:
    SnapshotFile(std::string bytes, FileStatus status) : bytes_(std::move(bytes)), status_(status) {}

    IoResult read(void* buffer, std::size_t size, std::size_t& got) override {
        // Leaves the closed check and the clipping at the end to readAt; the position moves only
        // by what was really copied.
        if (IoResult io = readAt(position_, buffer, size, got); io != ioOk) return io;
        position_ += static_cast<std::int64_t>(got);
        return ioOk;
    }
    IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override {
        got = 0;
        if (closed_) return ioFileNotOpen;
        // Must come before the unsigned comparison below, where -1 would become a huge number and
        // pass for the end of the file.
        if (offset < 0) return ioInvalidAccess;
        if (static_cast<std::uint64_t>(offset) >= bytes_.size()) return ioOk;
        // Clips to what is left: with 10 bytes, 5 asked for at offset 8 give 2.
        got = std::min(size, bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(buffer, bytes_.data() + offset, got);
        return ioOk;
    }
    // Nothing to raise: readAt here returns only 0, 12 or 103, never a device error.
    void raiseCriticalError(IoResult) override {}
    IoResult write(const void*, std::size_t) override { return ioAccessDenied; }
    IoResult seek(std::int64_t offset, SeekFrom from) override {
        if (closed_) return ioFileNotOpen;
        const std::int64_t base = from == SeekFrom::Begin     ? 0
                                  : from == SeekFrom::Current ? position_
                                                              : static_cast<std::int64_t>(bytes_.size());
        // Only a place before the start is refused. With 10 bytes, -4 from the end gives 6; a
        // place past the end is accepted, and reads there get 0 bytes.
        if (base + offset < 0) return ioInvalidAccess;
        position_ = base + offset;
        return ioOk;
    }
    IoResult position(std::int64_t& offset) override {
        offset = position_;
        return closed_ ? ioFileNotOpen : ioOk;
    }
    IoResult size(std::int64_t& bytes) override {
        bytes = static_cast<std::int64_t>(bytes_.size());
        return closed_ ? ioFileNotOpen : ioOk;
    }
    IoResult truncate() override { return ioAccessDenied; }
    IoResult flush() override { return ioOk; }
    IoResult close() override {
        if (closed_) return ioFileNotOpen;
        closed_ = true;
        return ioOk;
    }
    IoResult lock(LockKind, bool) override { return ioOk; }
    IoResult unlock() override { return ioOk; }
    IoResult markInUse() override { return ioOk; }
    bool inUseElsewhere() override { return false; }
    IoResult identity(FileIdentity& id) override {
        id = status_.identity;
        return closed_ ? ioFileNotOpen : ioOk;
    }
    // Reports the original's identity, size and time as SnapshotOf saw them, even if the name
    // leads to another file by now.
    IoResult status(FileStatus& status) override {
        status = status_;
        return closed_ ? ioFileNotOpen : ioOk;
    }

private:
    std::string bytes_;
    FileStatus status_;
    std::int64_t position_ = 0;
    bool closed_ = false;
};

}  // namespace

std::unique_ptr<File> SnapshotOf(File& file) {
    FileStatus status;
    if (file.status(status) != ioOk || status.size < 0) return nullptr;
    std::string bytes(static_cast<std::size_t>(status.size), '\0');
    std::size_t got = 0;
    // readAt leaves the caller's position in the file alone. A count below the size taken above,
    // as when the file shrank in between, gives null rather than a snapshot padded with zero
    // bytes.
    if (file.readAt(0, bytes.data(), bytes.size(), got) != ioOk || got != bytes.size()) return nullptr;
    return std::make_unique<SnapshotFile>(std::move(bytes), status);
}

}  // namespace sys
