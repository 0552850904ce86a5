// An open POSIX file behind the File interface.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/system/posix_errors.h"
#include "platform/system/system.h"

namespace sys {

class PosixFile final : public File {
public:
    // Takes over fd; path is the absolute path it was opened by (for the
    // critical-error hook's mount point).
    PosixFile(int fd, OpenMode mode, std::string path, std::shared_ptr<PosixErrorReporter> errors);
    ~PosixFile() override;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    IoResult read(void* buffer, std::size_t size, std::size_t& got) override;
    IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override;
    void raiseCriticalError(IoResult result) override;
    IoResult write(const void* buffer, std::size_t size) override;
    IoResult seek(std::int64_t offset, SeekFrom from) override;
    IoResult position(std::int64_t& offset) override;
    IoResult size(std::int64_t& bytes) override;
    IoResult truncate() override;
    IoResult flush() override;
    IoResult close() override;
    IoResult lock(LockKind kind, bool wait) override;
    IoResult unlock() override;
    IoResult markInUse() override;
    bool inUseElsewhere() override;
    IoResult identity(FileIdentity& id) override;
    IoResult status(FileStatus& status) override;
    IoResult copyFrom(File& source, std::int64_t offset, std::int64_t length) override;
    bool isStream() override;  // anything but a plain file

private:
    IoResult fail(IoDirection direction) const;

    int fd_;  // -1 once closed
    OpenMode mode_;
    std::string path_;
    std::shared_ptr<PosixErrorReporter> errors_;
};

}  // namespace sys
