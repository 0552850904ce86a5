// A file whose bytes are held in memory, for reading only: what was read
// from a stream, kept so that it can be read again at any offset, or what a
// file held when it was read once (SnapshotOf), to read after the file
// itself was closed. Writing and truncating are refused with 5; locks
// always succeed, as nobody else can reach the bytes.
#pragma once

#include <optional>
#include <string>

#include "platform/system/system.h"

namespace sys {

class MemoryFile final : public File {
public:
    // `stream`: the file stands for a pipe, as the test double's standard
    // input does: isStream() is true, its size reads 0 and readAt fails.
    explicit MemoryFile(std::string bytes, bool stream = false) : bytes_(std::move(bytes)), stream_(stream) {}
    // The bytes a file held, with its identity, size and time then.
    MemoryFile(std::string bytes, const FileStatus& status)
        : bytes_(std::move(bytes)), stream_(false), status_(status) {}

    IoResult read(void* buffer, std::size_t size, std::size_t& got) override;
    IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override;
    void raiseCriticalError(IoResult) override {}
    IoResult write(const void*, std::size_t) override { return open_ ? ioAccessDenied : ioFileNotOpen; }
    IoResult seek(std::int64_t offset, SeekFrom from) override;
    IoResult position(std::int64_t& offset) override;
    IoResult size(std::int64_t& bytes) override;
    IoResult truncate() override { return open_ ? ioAccessDenied : ioFileNotOpen; }
    IoResult flush() override { return open_ ? ioOk : ioFileNotOpen; }
    IoResult close() override;
    IoResult lock(LockKind, bool) override { return open_ ? ioOk : ioFileNotOpen; }
    IoResult unlock() override { return open_ ? ioOk : ioFileNotOpen; }
    IoResult markInUse() override { return open_ ? ioOk : ioFileNotOpen; }
    bool inUseElsewhere() override { return false; }
    IoResult identity(FileIdentity& id) override;  // the file's it was read from, else all zero
    IoResult status(FileStatus& status) override;
    bool isStream() override { return stream_; }

private:
    std::string bytes_;
    bool stream_;
    std::optional<FileStatus> status_;  // of the file it was read from
    std::size_t position_ = 0;
    bool open_ = true;
};

}  // namespace sys
