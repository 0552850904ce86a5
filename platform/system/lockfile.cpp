#include "platform/system/lockfile.h"

#include <charconv>
#include <memory>
#include <string_view>

#include "platform/system/retrying.h"

namespace sys {

namespace {

constexpr std::size_t kMaxLockText = 1024;  // what a lock file of ours can hold, and more

std::string field(std::string_view text, std::string_view key) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=')
            return std::string(line.substr(key.size() + 1));
        pos = end + 1;
    }
    return {};
}

bool number(const std::string& text, std::int64_t& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A name, kept to one line and a sane length, so a lock file stays parseable.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '=') c = '_';
    if (text.size() > 100) text.resize(100);
    return text;
}

// Takes the lock at `lockPath` away when it is still exactly `seen`: it is
// moved aside first, under a name only this program uses, so a lock that
// another program made meanwhile is never removed; a different one found
// aside goes back. 0 when the lock is gone, 33 when another holds it.
IoResult takeOver(System& system, const std::string& lockPath, const LockHolder& seen) {
    const std::string aside = lockPath + "." + oneLine(system.machineName()) + "-" + std::to_string(system.processId());
    IoResult io = RenameNoReplaceRetrying(system, lockPath, aside);
    if (io == ioFileNotFound) return ioOk;  // someone else took it away
    if (io == ioFileExists) {
        // Left by this process before (it cannot be running the takeover twice).
        // Where it stays, the rename below fails and says so.
        (void)EraseRetrying(system, aside);
        io = RenameNoReplaceRetrying(system, lockPath, aside);
    }
    if (io != ioOk) return io;
    LockHolder moved;
    if (ReadLockHolder(system, aside, moved) == ioOk && moved.text == seen.text) {
        // The lock is gone from its name; a copy aside stands in nobody's way.
        (void)EraseRetrying(system, aside);
        return ioOk;
    }
    // Another program's fresh lock: it goes back, unless a newer one stands there already.
    // The newer lock stands; a copy aside stands in nobody's way.
    if (RenameNoReplaceRetrying(system, aside, lockPath) != ioOk) (void)EraseRetrying(system, aside);
    return ioLockViolation;
}

}  // namespace

std::string LockFileName(const std::string& target) { return target + ".lck"; }

IoResult ReadLockHolder(System& system, const std::string& lockPath, LockHolder& holder) {
    holder = {};
    std::unique_ptr<File> file;
    if (const IoResult io = system.open(lockPath, OpenMode::Read, file); io != ioOk) return io;
    std::string text(kMaxLockText, '\0');
    std::size_t got = 0;
    const IoResult read = file->read(text.data(), text.size(), got);
    FileStatus status;
    const IoResult stat = file->status(status);
    // Only read.
    (void)file->close();
    if (read != ioOk) return read;
    text.resize(got);
    holder.text = text;
    holder.machine = field(text, "machine");
    holder.user = field(text, "user");
    const bool whole =
        !holder.machine.empty() && number(field(text, "pid"), holder.pid) && number(field(text, "time"), holder.since);
    if (!whole) {
        // Being written this moment, or its holder ended before it wrote:
        // its age is that of the file.
        holder.machine.clear();
        holder.pid = 0;
        holder.since = stat == ioOk ? status.modifiedNs / 1000000000 : system.secondsSince1970();
    }
    return ioOk;
}

std::string OwnHolderText(System& system) {
    return "machine=" + oneLine(system.machineName()) + "\r\nuser=" + oneLine(system.userName()) +
           "\r\npid=" + std::to_string(system.processId()) + "\r\ntime=" + std::to_string(system.secondsSince1970()) +
           "\r\n";
}

IoResult WriteHolderText(System& system, File& file) {
    const std::string text = OwnHolderText(system);
    std::int64_t size = 0;
    IoResult io = file.size(size);
    if (io == ioOk) io = file.seek(0);
    if (io == ioOk) io = file.write(text.data(), text.size());
    // A text written anew may be shorter than the one before.
    if (io == ioOk && size > static_cast<std::int64_t>(text.size())) io = file.truncate();
    return io;
}

IoResult LockFile::writeOwnLock(File& file) { return WriteHolderText(system_, file); }

IoResult LockFile::acquire(const std::string& target) {
    release();
    path_ = LockFileName(target);
    holder_ = {};
    const std::int64_t start = system_.milliseconds();
    int vanished = 0;
    std::string firstText;  // the text of the lock first found
    bool sawText = false;
    for (;;) {
        std::unique_ptr<File> file;
        const IoResult created = system_.open(path_, OpenMode::CreateNew, file);
        if (created == ioOk) {
            // A lock whose text did not fit on a full disk is a lock all the
            // same (others judge it by its file's age), so a form can still
            // be saved in place there. A medium that fails to write fails
            // the lock.
            const IoResult written = writeOwnLock(*file);
            (void)file->close();  // a share removes no file that is open; its text is checked by reading
            if (written != ioOk && written != ioDiskFull) {
                // A lock that stays is judged by its age: the next program takes it over.
                (void)EraseRetrying(system_, path_);
                return written;
            }
            held_ = true;
            return ioOk;
        }
        if (created != ioFileExists) return created;

        LockHolder seen;
        const IoResult read = ReadLockHolder(system_, path_, seen);
        if (read == ioFileNotFound) {
            // Let go just now; again and again only when something odd
            // stands at the name (a link that leads nowhere).
            if (++vanished > 3) {
                if (system_.milliseconds() - start >= kLockWaitMs) return ioLockViolation;
                system_.sleepMilliseconds(kLockPollMs);
            }
            continue;
        }
        if (read != ioOk) return read;
        holder_ = seen;
        if (!seen.machine.empty() && seen.machine == system_.machineName() && seen.pid != system_.processId() &&
            !system_.processAlive(seen.pid)) {
            // Left by a program of this machine that has ended.
            if (const IoResult io = takeOver(system_, path_, seen); io != ioOk && io != ioLockViolation) return io;
            continue;
        }
        if (system_.secondsSince1970() - seen.since > kLockAbandonedAfterSeconds) return ioLockAbandoned;
        if (system_.milliseconds() - start >= kLockWaitMs) {
            // A lock's text follows its making within a moment: one that
            // stays unreadable this long was left by a program that ended
            // in between, which the user is asked about.
            return seen.machine.empty() && firstText == seen.text ? IoResult{ioLockAbandoned}
                                                                  : IoResult{ioLockViolation};
        }
        if (!sawText) {
            firstText = seen.text;
            sawText = true;
        }
        system_.sleepMilliseconds(kLockPollMs);
    }
}

IoResult LockFile::refresh() {
    if (!held_) return ioOk;
    std::unique_ptr<File> file;
    if (const IoResult io = system_.open(path_, OpenMode::ReadWrite, file); io != ioOk) return io;
    const IoResult io = writeOwnLock(*file);
    const IoResult closed = file->close();
    return io != ioOk ? io : closed;
}

void LockFile::release() {
    if (!held_) return;
    held_ = false;
    // A lock that stays is judged by its age: the next program takes it over.
    (void)EraseRetrying(system_, path_);
}

IoResult BreakAbandonedLock(System& system, const std::string& target, const LockHolder& seen) {
    return takeOver(system, LockFileName(target), seen);
}

}  // namespace sys
