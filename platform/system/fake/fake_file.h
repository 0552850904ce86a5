// An open file of FakeSystem.
#pragma once

#include <memory>
#include <string>

#include "platform/system/fake/fake_state.h"
#include "platform/system/system.h"

namespace sys {

class FakeFile final : public File {
public:
    FakeFile(std::shared_ptr<FakeState> state, std::shared_ptr<FakeNode> node, std::string path, OpenMode mode,
             int machine = 0);
    ~FakeFile() override;
    FakeFile(const FakeFile&) = delete;
    FakeFile& operator=(const FakeFile&) = delete;

    IoResult read(void* buffer, std::size_t size, std::size_t& got) override;
    // A copy in a buffer of the file's own, read (and failing) as read does.
    // Checks the failure rules as read does, one reader at a time.
    IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override;
    void raiseCriticalError(IoResult result) override;
    IoResult write(const void* buffer, std::size_t size) override;
    IoResult seek(std::int64_t offset, SeekFrom from) override;
    IoResult position(std::int64_t& offset) override;
    IoResult size(std::int64_t& bytes) override;
    IoResult truncate() override;
    IoResult flush() override;
    IoResult close() override;
    IoResult lock(LockKind kind, bool wait) override;  // never waits: the fake has no other program to wait for
    IoResult unlock() override;
    IoResult markInUse() override;
    bool inUseElsewhere() override;
    IoResult identity(FileIdentity& id) override;
    IoResult status(FileStatus& status) override;

    // Takes the exclusive lock without the failure rules (a new temporary file).
    void holdExclusive();

private:
    // 103 once closed, 6 when the program that opened it has ended.
    IoResult usable() const;
    void dropLocks(bool inUseMarkToo);
    // Resizes the file to newSize as far as the free space allows; 101 if not all of it.
    IoResult resize(std::uint64_t newSize);
    // This machine has seen the file's size as it is now (setSizesFromCache).
    void seen();

    std::shared_ptr<FakeState> state_;
    std::shared_ptr<FakeNode> node_;
    std::string path_;  // absolute, as opened
    OpenMode mode_;
    std::int64_t position_ = 0;
    bool open_ = true;
    std::uint64_t generation_;  // of the program that opened it
    int machine_;               // of the program that opened it
};

}  // namespace sys
