// A lock on a stored file that holds between the machines of a network
// share, whether the share passes locks of open files on or not: a small
// file beside the stored one, `<name>.lck`, made with an exclusive create
// (which SMB, NFS from version 3 and SFTP carry out on the server in one
// step), naming the machine, user, process and time of its holder. It is
// held only while a write or a whole-file replacement runs, and removed
// afterwards, so no program holds it while its user thinks.
//
// A lock whose holder cannot be running any more is taken over: at once
// when its machine is this one and its process has ended; after the user
// agreed (BreakAbandonedLock) when it is older than any write takes. The
// takeover moves the lock aside under a name of its own and removes it only
// when it is still the lock that was judged, so two programs taking over at
// once never remove a lock one of them has just made.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"

namespace sys {

// Who holds a lock, as its lock file says.
struct LockHolder {
    std::string machine;  // empty when the lock file could not be read whole
    std::string user;
    std::int64_t pid = 0;
    std::int64_t since = 0;  // seconds since 1970, by the holder's clock (or the lock file's time)
    std::string text;        // the lock file's bytes, to take over exactly this lock
};

// How long acquire() waits for another holder, and after how long a lock
// counts as abandoned. A write holds the lock for milliseconds; a deletion
// of a large file on a slow share for a few minutes, during which it
// renews the lock's time (LockFile::refresh).
constexpr int kLockWaitMs = 5000;
constexpr int kLockPollMs = 100;
constexpr std::int64_t kLockAbandonedAfterSeconds = 10 * 60;

// The lock file of the stored file `target`.
std::string LockFileName(const std::string& target);

class LockFile {
public:
    explicit LockFile(System& system) : system_(system) {}
    ~LockFile() { release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock of `target` (a path with its links resolved, so every
    // name of one file has one lock), waiting up to kLockWaitMs for another
    // holder to let go. 0 when held; 33 when a running program still holds
    // it; ioLockAbandoned when it is older than kLockAbandonedAfterSeconds,
    // or when its text stayed unreadable all the while (a program ended
    // between making it and writing it) (the caller asks its user, then
    // BreakAbandonedLock); the code of the create otherwise (5 in a directory that takes no new files, ...).
    // holder() tells who stood in the way.
    IoResult acquire(const std::string& target);
    bool held() const { return held_; }
    const LockHolder& holder() const { return holder_; }
    // Writes the time anew, so a long piece of work is not taken for
    // abandoned. Nothing when not held.
    IoResult refresh();
    // Removes the lock file (retried briefly where a share refuses).
    void release();

private:
    IoResult writeOwnLock(File& file);

    System& system_;
    std::string path_;
    bool held_ = false;
    LockHolder holder_;
};

// The text of a lock file (or presence entry) naming this program, and
// writing it over `file` from its start.
std::string OwnHolderText(System& system);
IoResult WriteHolderText(System& system, File& file);

// What the lock file at `lockPath` says now: 0 and the holder, 2 when there
// is none, or the code of reading it.
IoResult ReadLockHolder(System& system, const std::string& lockPath, LockHolder& holder);

// Removes the lock of `target` that acquire() found abandoned, when it is
// still exactly that lock (`seen`); the user agreed. 0 when it is gone,
// 33 when another program holds the lock by now.
IoResult BreakAbandonedLock(System& system, const std::string& target, const LockHolder& seen);

}  // namespace sys
