// The form file as a write finds it: its lock file taken (a lock that
// holds between machines), the file opened afresh by its name and locked
// for the write, its status asked of the filesystem itself. A share's
// client may answer reads through a handle kept since loading, and the
// size and time of a file, from what it saw a while ago; what is checked
// before a write comes from here, and the write goes through this handle.
// Every write of the form file (a record written or appended, a deletion)
// opens it so.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/lockfile.h"
#include "platform/system/system.h"
#include "quillbox/store/formstore.h"

class FreshFormFile {
public:
    explicit FreshFormFile(FormStore& store) : store_(store) {}
    ~FreshFormFile() { (void)close(); }  // after a failure already returned
    FreshFormFile(const FreshFormFile&) = delete;
    FreshFormFile& operator=(const FreshFormFile&) = delete;

    // Takes the lock file (a holder in the way is kept as
    // FormStore::LockInTheWay), opens the file by its name (a name that
    // leads nowhere now: ioFormFileReplaced) and locks it. Set up without
    // a system, the open form file is all there is and is locked itself.
    sys::IoResult open();
    // The name leads to another file than the one opened (a deletion or a
    // copy elsewhere replaced it; sshfs keeps the number, most others do
    // not).
    bool replaced() const { return replaced_; }
    // After a write into the file that replaced the one opened: it is the
    // form file from now on.
    void adoptReplacement();
    bool isOpen() const { return file_ != nullptr; }
    sys::File& file() { return *file_; }
    std::int64_t size() const { return size_; }
    const sys::FileIdentity& identity() const { return identity_; }
    // The system the file lives on (null for a store set up without one).
    sys::System* system() const { return store_.FormFileSystem; }
    std::string path() const { return store_.FormFileDir + store_.FormFileName; }
    // After this program's own write: the file as it is now is no change
    // made elsewhere (TakeFormFileChange).
    void noteSeen();
    // Writes the lock's time anew, for work that holds it for minutes.
    sys::IoResult refreshLock();
    // Closes the fresh handle (a share reports a failed write only here)
    // and lets go of the locks.
    sys::IoResult close();
    // Closes the fresh handle and keeps the lock file.
    sys::IoResult closeFile();

private:
    FormStore& store_;
    std::optional<sys::LockFile> lock_;
    std::unique_ptr<sys::File> owned_;
    sys::File* file_ = nullptr;
    sys::IoResult ofd_ = sys::ioFileNotOpen;
    std::int64_t size_ = 0;
    sys::FileIdentity identity_;
    bool replaced_ = false;
};
