/*
 * Passes file calls on to an inner handle that handle() opens when there is none. park() drops
 * that handle but keeps the position, so the next call reopens the name and goes on from there;
 * close() is final, and handle() refuses from then on. The mutex covers opening, parking and
 * closing, but not the use of the pointer handle() returns, so neither park() nor close() may run
 * while another thread is still inside a call.
 */
#include "platform/system/named_file.h"

namespace sys {

NamedFile::NamedFile(System& system, std::string path, OpenMode mode, std::unique_ptr<File> open)
    : system_(system), path_(std::move(path)), mode_(mode), inner_(std::move(open)) {
    // A file handed over already open keeps its place; if it cannot tell it, a later reopen starts
    // at 0.
    if (inner_ && inner_->position(position_) != ioOk) position_ = 0;
}

NamedFile::~NamedFile() { park(); }

void NamedFile::park() {
    // Works on inner_ directly, because position() would go through handle() and lock this mutex a
    // second time. After close() or an earlier park there is no handle left, so the destructor can
    // call this in any state.
    const std::lock_guard<std::mutex> one(opening_);
    if (!inner_) return;
    // A position that cannot be asked stays as last kept.
    (void)inner_->position(position_);
    // Parked between accesses: every write was checked when it was made.
    (void)inner_->close();
    inner_.reset();
}

File* NamedFile::handle(IoResult& io) {
    io = ioOk;
    if (closed_) {
        io = ioFileNotOpen;
        return nullptr;
    }
    const std::lock_guard<std::mutex> one(opening_);
    // Tested under the mutex, so of two threads reading after a park one opens the name and the
    // other finds its handle.
    if (!inner_) {
        std::unique_ptr<File> file;
        if (io = system_.open(path_, mode_, file); io != ioOk) return nullptr;
        // Parked at 512, the new handle is moved to 512 before inner_ takes it. If that fails, the
        // local handle is dropped and the file stays parked, so the next call tries again.
        if (const IoResult seek = position_ != 0 ? file->seek(position_) : IoResult{ioOk}; seek != ioOk) {
            io = seek;
            return nullptr;
        }
        inner_ = std::move(file);
    }
    return inner_.get();
}

IoResult NamedFile::read(void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    IoResult io;
    File* file = handle(io);
    return file ? file->read(buffer, size, got) : io;
}

IoResult NamedFile::readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    IoResult io;
    File* file = handle(io);
    // The mutex is free again by now, so reads from several threads do not wait for each other
    // here.
    return file ? file->readAt(offset, buffer, size, got) : io;
}

void NamedFile::raiseCriticalError(IoResult result) {
    IoResult io;
    if (File* file = handle(io)) file->raiseCriticalError(result);
}

IoResult NamedFile::write(const void* buffer, std::size_t size) {
    IoResult io;
    File* file = handle(io);
    return file ? file->write(buffer, size) : io;
}

IoResult NamedFile::seek(std::int64_t offset, SeekFrom from) {
    IoResult io;
    File* file = handle(io);
    return file ? file->seek(offset, from) : io;
}

IoResult NamedFile::position(std::int64_t& offset) {
    IoResult io;
    File* file = handle(io);
    return file ? file->position(offset) : io;
}

// Asked of the filesystem itself: a share's client may answer fstat from
// what it saw before another machine appended.
IoResult NamedFile::size(std::int64_t& bytes) {
    bytes = 0;
    IoResult io;
    File* file = handle(io);
    if (!file) return io;
    FileStatus status;
    if (io = file->status(status); io != ioOk) return io;
    bytes = status.size;
    return ioOk;
}

IoResult NamedFile::truncate() {
    IoResult io;
    File* file = handle(io);
    return file ? file->truncate() : io;
}

IoResult NamedFile::flush() {
    IoResult io;
    File* file = handle(io);
    return file ? file->flush() : io;
}

IoResult NamedFile::close() {
    if (closed_) return ioFileNotOpen;
    const std::lock_guard<std::mutex> one(opening_);
    closed_ = true;
    // A parked file closes without its name being opened again.
    if (!inner_) return ioOk;
    const IoResult io = inner_->close();
    inner_.reset();
    return io;
}

IoResult NamedFile::lock(LockKind kind, bool wait) {
    IoResult io;
    File* file = handle(io);
    return file ? file->lock(kind, wait) : io;
}

IoResult NamedFile::unlock() {
    IoResult io;
    File* file = handle(io);
    return file ? file->unlock() : io;
}

IoResult NamedFile::markInUse() {
    IoResult io;
    File* file = handle(io);
    return file ? file->markInUse() : io;
}

bool NamedFile::inUseElsewhere() {
    IoResult io;
    File* file = handle(io);
    // Also false when the name cannot be opened; the code in io is not passed on.
    return file && file->inUseElsewhere();
}

IoResult NamedFile::identity(FileIdentity& id) {
    id = {};
    IoResult io;
    File* file = handle(io);
    return file ? file->identity(id) : io;
}

IoResult NamedFile::status(FileStatus& status) {
    status = {};
    IoResult io;
    File* file = handle(io);
    return file ? file->status(status) : io;
}

IoResult NamedFile::copyFrom(File& source, std::int64_t offset, std::int64_t length) {
    IoResult io;
    File* file = handle(io);
    // Only the target is reopened here; the source is handed on as it is.
    return file ? file->copyFrom(source, offset, length) : io;
}

}  // namespace sys
