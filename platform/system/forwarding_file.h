// A file that passes every call on to another one. Derive from it to watch
// or change one operation (count reads, fail the n-th one) and leave the
// rest as they are.
#pragma once

#include <memory>
#include <utility>

#include "platform/system/system.h"

namespace sys {

class ForwardingFile : public File {
public:
    explicit ForwardingFile(std::unique_ptr<File> inner) : inner_(std::move(inner)) {}

    IoResult read(void* buffer, std::size_t size, std::size_t& got) override { return inner_->read(buffer, size, got); }
    IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override {
        return inner_->readAt(offset, buffer, size, got);
    }
    void raiseCriticalError(IoResult result) override { inner_->raiseCriticalError(result); }
    IoResult write(const void* buffer, std::size_t size) override { return inner_->write(buffer, size); }
    IoResult seek(std::int64_t offset, SeekFrom from) override { return inner_->seek(offset, from); }
    IoResult position(std::int64_t& offset) override { return inner_->position(offset); }
    IoResult size(std::int64_t& bytes) override { return inner_->size(bytes); }
    IoResult truncate() override { return inner_->truncate(); }
    IoResult flush() override { return inner_->flush(); }
    IoResult close() override { return inner_->close(); }
    IoResult lock(LockKind kind, bool wait) override { return inner_->lock(kind, wait); }
    IoResult unlock() override { return inner_->unlock(); }
    IoResult markInUse() override { return inner_->markInUse(); }
    bool inUseElsewhere() override { return inner_->inUseElsewhere(); }
    IoResult identity(FileIdentity& id) override { return inner_->identity(id); }
    IoResult status(FileStatus& status) override { return inner_->status(status); }
    // Through read and write, so a derived file sees every byte.
    IoResult copyFrom(File& source, std::int64_t offset, std::int64_t length) override {
        return File::copyFrom(source, offset, length);
    }

protected:
    File& inner() { return *inner_; }

private:
    std::unique_ptr<File> inner_;
};

}  // namespace sys
