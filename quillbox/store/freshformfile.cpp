/*
 * Gives a write its own handle on the form file, in a fixed order: the lock file, the open by
 * name, the lock on the handle, and the status last, so that size and identity are read once other
 * lock takers are shut out. open() succeeds even when the name leads to another file, so
 * replaced() has to be asked separately. A store without a system lends its own handle instead,
 * which is unlocked at the end but not closed.
 */
#include "quillbox/store/freshformfile.h"

#include "quillbox/store/formfile.h"
#include "quillbox/store/programcodes.h"

sys::IoResult FreshFormFile::open() {
    if (store_.FormFileSystem == nullptr) {
        // Set up without a system: the open file is all there is.
        file_ = store_.FormFile.get();
        ofd_ = file_->lock(sys::LockKind::Exclusive);
        if (ofd_ != sys::ioOk) return ofd_;
        return file_->size(size_);
    }
    sys::System& system = *store_.FormFileSystem;
    const std::string name = path();
    std::string target;
    if (const sys::IoResult io = system.writeTarget(name, target); io != sys::ioOk) return io;
    lock_.emplace(system);
    if (const sys::IoResult io = lock_->acquire(target); io != sys::ioOk) {
        store_.LockInTheWay = lock_->holder();
        return io;
    }
    if (const sys::IoResult io = system.open(name, sys::OpenMode::ReadWrite, owned_); io != sys::ioOk)
        return io == sys::ioFileNotFound || io == sys::ioPathNotFound ? sys::IoResult{ioFormFileReplaced} : io;
    file_ = owned_.get();
    // Where the locks of open files work they also keep out programs
    // that know no lock files.
    ofd_ = file_->lock(sys::LockKind::Exclusive);
    if (ofd_ != sys::ioOk) return ofd_;
    sys::FileStatus status;
    if (const sys::IoResult io = file_->status(status); io != sys::ioOk) return io;
    replaced_ = !(status.identity == store_.FormFileIdentity);
    identity_ = status.identity;
    size_ = status.size;
    return sys::ioOk;
}

void FreshFormFile::adoptReplacement() {
    if (!replaced_ || store_.FormFileSystem == nullptr) return;
    sys::System& system = *store_.FormFileSystem;
    const std::string name = path();
    const std::int32_t position = store_.FormPosition;
    std::unique_ptr<sys::File> reopened;
    // Opened before the old file is closed: if this fails, the store keeps the form file it had.
    if (system.open(name, sys::OpenMode::ReadWrite, reopened) != sys::ioOk) return;
    CloseFormFile(store_);
    AdoptFormFile(store_, name, std::move(reopened), &system);
    store_.FormPosition = position;
}

void FreshFormFile::noteSeen() {
    sys::FileStatus status;
    if (file_->status(status) == sys::ioOk) store_.FormFileSeen = status;
}

sys::IoResult FreshFormFile::refreshLock() { return lock_ ? lock_->refresh() : sys::ioOk; }

// The file is closed before the lock file is released, so the next holder finds this write
// finished. A second call, as from the destructor, finds nothing left and returns ioOk.
sys::IoResult FreshFormFile::close() {
    const sys::IoResult io = closeFile();
    if (lock_) lock_->release();
    lock_.reset();
    return io;
}

sys::IoResult FreshFormFile::closeFile() {
    sys::IoResult io = sys::ioOk;
    // The close below lets go of the lock of the open file anyway.
    if (file_ != nullptr && ofd_ == sys::ioOk) (void)file_->unlock();
    if (owned_) io = owned_->close();
    owned_.reset();
    file_ = nullptr;
    return io;
}
