#include "platform/system/presence.h"

#include <memory>

#include "platform/system/path.h"
#include "platform/system/retrying.h"

namespace sys {

namespace {

constexpr std::string_view kEntrySuffix = ".use";

// A machine's name as a part of a file name.
std::string namePart(const std::string& text) {
    std::string part;
    for (const char c : text)
        part += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ? c : '_';
    return part.substr(0, 40);
}

}  // namespace

IoResult Presence::announce(const std::string& target) {
    withdraw();
    target_ = target;
    const std::string stem =
        target + "." + namePart(system_.machineName()) + "-" + std::to_string(system_.processId()) + "-";
    IoResult io = ioAccessDenied;
    for (int n = 0; n < 1000; ++n) {
        const std::string name = stem + std::to_string(n) + std::string(kEntrySuffix);
        std::unique_ptr<File> file;
        io = system_.open(name, OpenMode::CreateNew, file);
        if (io == ioFileExists) continue;
        if (io != ioOk) return io;
        io = WriteHolderText(system_, *file);
        // The text's write was checked; an entry stands by its name and age.
        (void)file->close();
        entry_ = name;
        renewed_ = system_.secondsSince1970();
        return io;
    }
    return io;
}

void Presence::renew() {
    if (entry_.empty() || system_.secondsSince1970() - renewed_ < kPresenceRenewSeconds) return;
    renewed_ = system_.secondsSince1970();
    std::unique_ptr<File> file;
    // Another program took it for litter: it is left anew.
    if (system_.open(entry_, OpenMode::ReadWrite, file) != ioOk) {
        const std::string target = target_;
        entry_.clear();
        (void)announce(target);  // not left anew: the next renewal tries again
        return;
    }
    // An entry whose time could not be renewed ages out: it is written anew at the next renewal.
    (void)WriteHolderText(system_, *file);
    (void)file->close();
}

void Presence::withdraw() {
    if (entry_.empty()) return;
    // An entry left behind ages out; the others clear it.
    (void)EraseRetrying(system_, entry_);
    entry_.clear();
}

std::vector<LockHolder> Presence::others() {
    std::vector<LockHolder> found;
    if (target_.empty()) return found;
    const std::string dir = directoryOf(target_);
    const std::string prefix = fileNameOf(target_) + ".";
    std::vector<DirEntry> entries;
    if (system_.listDirectory(dir, entries) != ioOk) return found;
    const std::string machine = system_.machineName();
    const std::int64_t now = system_.secondsSince1970();
    for (const DirEntry& entry : entries) {
        const std::string_view name = entry.name;
        if (entry.isDirectory || name.size() <= prefix.size() + kEntrySuffix.size() ||
            name.substr(0, prefix.size()) != prefix || name.substr(name.size() - kEntrySuffix.size()) != kEntrySuffix)
            continue;
        const std::string path = joinPath(dir, entry.name);
        if (path == entry_) continue;
        LockHolder holder;
        if (ReadLockHolder(system_, path, holder) != ioOk) continue;
        bool live;
        if (holder.machine.empty()) {
            live = now - holder.since <= kPresenceExpirySeconds;  // being written
        } else if (holder.machine == machine) {
            live = holder.pid == system_.processId() || system_.processAlive(holder.pid);
        } else {
            live = now - holder.since <= kPresenceExpirySeconds;
        }
        if (live) {
            found.push_back(holder);
        } else if (holder.machine == machine || now - holder.since > kPresenceLitterSeconds) {
            (void)system_.erase(path);  // what an ended program left; tried again at the next look
        }
    }
    return found;
}

}  // namespace sys
