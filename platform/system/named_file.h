// A file reached through its name whenever it is used: opened on the first
// call after park(), which closes it again. A program keeps such a file
// while its user works rather than an open handle, where an open handle
// gets in others' way: a Windows share neither removes nor renames over a
// file that any machine has open, and a share's client may answer reads
// through an old handle from what it saw long ago. Each reopen takes the
// file the name leads to now.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/system/system.h"

namespace sys {

class NamedFile final : public File {
public:
    // `open` (may be null) is the file already open under `path`.
    NamedFile(System& system, std::string path, OpenMode mode, std::unique_ptr<File> open);
    ~NamedFile() override;

    // Closes the handle, and with it any lock; the next call opens the
    // name anew. Not while another thread reads through this file.
    void park();
    bool parked() const { return inner_ == nullptr; }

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

private:
    // The open handle, opened now when parked; null with `io` its failure.
    File* handle(IoResult& io);

    System& system_;
    std::string path_;
    OpenMode mode_;
    std::mutex opening_;  // readAt may come from several threads at once
    std::unique_ptr<File> inner_;
    std::int64_t position_ = 0;  // kept across a park
    bool closed_ = false;
};

}  // namespace sys
