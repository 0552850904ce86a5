// Files and directories of PosixSystem.
#include "platform/system/posix_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/system/path.h"
#include "platform/system/posix_file.h"
#include "platform/system/posix_mounts.h"

namespace sys {

namespace {

// Turns file and directory requests into Linux calls and their failures into IoResult codes. Most
// methods first make the path absolute, so the call and the error report name the same place,
// whatever relative form came in. Errors go through one PosixErrorReporter, which the opened
// PosixFile objects share. Some cases are decided here before the reporter is asked, such as
// read-only files, names already taken and busy files. Relative paths depend on the current
// directory of the whole process, which changeDirectory() moves.
constexpr mode_t anyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

bool statPath(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// The read-only attribute of a file: no write bit for anybody.
bool isReadOnlyFile(const std::string& path) {
    struct stat st {};
    // A path that cannot be examined counts as not read-only, so that open() can still create the
    // file and erase() gets the real error from unlink.
    return statPath(path, st) && !S_ISDIR(st.st_mode) && (st.st_mode & anyWriteBit) == 0;
}

int openFlags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read: return O_RDONLY;
        case OpenMode::ReadWrite: return O_RDWR;
        case OpenMode::OpenOrCreate: return O_RDWR | O_CREAT;
        case OpenMode::CreateNew: return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
        case OpenMode::Create: break;
    }
    // Create ends up here: an existing file is emptied by the open itself, before any lock can be
    // taken on it.
    return O_RDWR | O_CREAT | O_TRUNC;
}

}  // namespace

PosixSystem::PosixSystem(Speaker speaker)
    : errors_(std::make_shared<PosixErrorReporter>()), speaker_(std::move(speaker)) {}

IoResult PosixSystem::fail(IoDirection direction, const std::string& absolute, bool isDirectory) {
    // errno must still be that of the failed call, so nothing that could change it may come
    // between that call and this one.
    return errors_->report(errno, direction, absolute, isDirectory);
}

IoResult PosixSystem::open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) {
    file.reset();
    const std::string absolute = absolutePath(path);
    // (A new file made here cannot be read-only; on a share the look costs a round trip.)
    if (mode != OpenMode::Read && mode != OpenMode::CreateNew && isReadOnlyFile(absolute)) return ioAccessDenied;

    int fd;
    do {
        // The umask takes its bits from 0666: with 022 a new file gets 0644. O_CLOEXEC keeps the
        // descriptor out of programs started later.
        fd = ::open(absolute.c_str(), openFlags(mode) | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    // A symbolic link at the name counts as taken too, even one that leads nowhere.
    if (fd < 0 && mode == OpenMode::CreateNew && (errno == EEXIST || errno == ELOOP)) return ioFileExists;
    if (fd < 0) return fail(mode == OpenMode::Read ? IoDirection::Read : IoDirection::Write, absolute);

    // Linux opens a directory for reading; DOS refuses it.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return ioAccessDenied;
    }
    // From here on the PosixFile owns fd and closes it.
    file = std::make_unique<PosixFile>(fd, mode, absolute, errors_);
    return ioOk;
}

IoResult PosixSystem::openStandardInput(std::unique_ptr<File>& file) {
    file.reset();
    // A duplicate, so closing the File leaves the program's own descriptor 0 open. Both share one
    // read position.
    const int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return fail(IoDirection::Read, "/dev/stdin");
    file = std::make_unique<PosixFile>(fd, OpenMode::Read, "/dev/stdin", errors_);
    return ioOk;
}

bool PosixSystem::standardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

IoResult PosixSystem::erase(const std::string& path) {
    const std::string absolute = absolutePath(path);
    // unlink asks for write permission on the directory, not on the file, so without this look a
    // read-only file would be deleted.
    if (isReadOnlyFile(absolute)) return ioAccessDenied;
    if (::unlink(absolute.c_str()) != 0)
        return errno == EBUSY ? ioSharingViolation : fail(IoDirection::Write, absolute);
    return ioOk;
}

IoResult PosixSystem::rename(const std::string& from, const std::string& to) {
    const std::string source = absolutePath(from);
    const std::string target = absolutePath(to);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        // Say which of the two paths is missing.
        const int error = errno;
        // A share (SMB) on which another machine has one of them open.
        if (error == EBUSY) return ioSharingViolation;
        // The saved code is reported, as exists() makes a system call that may change errno. With
        // the source present, ENOENT is put down to the target, for instance a missing directory
        // in its path.
        if (error == ENOENT && exists(source)) return errors_->report(error, IoDirection::Write, target);
        return errors_->report(error, IoDirection::Write, source);
    }
    return ioOk;
}

IoResult PosixSystem::renameNoReplace(const std::string& from, const std::string& to) {
    const std::string source = absolutePath(from);
    const std::string target = absolutePath(to);
    // The kernel checks and renames in one step; asking exists() first would leave a gap in which
    // another program could create the target.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return ioOk;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // A filesystem without the no-replace rename: a hard link is never
        // made over an existing name either; the old name then goes.
        if (::link(source.c_str(), target.c_str()) == 0) {
            ::unlink(source.c_str());
            return ioOk;
        }
        // The link's own error replaces the first one, so that a taken name found by link() still
        // ends as ioFileExists below.
        error = errno;
    }
    if (error == EEXIST) return ioFileExists;
    if (error == EBUSY) return ioSharingViolation;
    if (error == ENOENT && exists(source)) return errors_->report(error, IoDirection::Write, target);
    return errors_->report(error, IoDirection::Write, source);
}

bool PosixSystem::exists(const std::string& path) {
    struct stat st {};
    return statPath(absolutePath(path), st);
}

bool PosixSystem::isDirectory(const std::string& path) {
    struct stat st {};
    return statPath(absolutePath(path), st) && S_ISDIR(st.st_mode);
}

bool PosixSystem::isWritable(const std::string& path) {
    const std::string absolute = absolutePath(path);
    struct stat st {};
    // Both tests are needed: access() grants root writing even to a file of mode 0444, while the
    // mode bits say nothing of a read-only mount or of whose file it is.
    return statPath(absolute, st) && (st.st_mode & anyWriteBit) != 0 && ::access(absolute.c_str(), W_OK) == 0;
}

bool PosixSystem::isExecutable(const std::string& path) {
    struct stat st {};
    return statPath(absolutePath(path), st) && S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

// Execute permission follows read permission: whoever may read the file may
// run it, as a freshly built program is set up.
IoResult PosixSystem::setExecutable(const std::string& path, bool executable) {
    const std::string absolute = absolutePath(path);
    struct stat st {};
    if (!statPath(absolute, st)) return fail(IoDirection::Other, absolute);
    // Drops the file type but keeps the set-id and sticky bits, which chmod would otherwise clear.
    mode_t mode = st.st_mode & 07777;
    const mode_t execBits = S_IXUSR | S_IXGRP | S_IXOTH;
    // Switching on turns 0640 into 0750: others cannot read, so they get no execute bit. Switching
    // off clears all three bits, whoever may read.
    if (executable) {
        if (mode & S_IRUSR) mode |= S_IXUSR;
        if (mode & S_IRGRP) mode |= S_IXGRP;
        if (mode & S_IROTH) mode |= S_IXOTH;
    } else {
        mode &= ~execBits;
    }
    if (::chmod(absolute.c_str(), mode) != 0) return fail(IoDirection::Other, absolute);
    return ioOk;
}

IoResult PosixSystem::currentDirectory(std::string& path) {
    std::string buffer(256, '\0');
    // ERANGE means the buffer is too short, so it doubles, 256 to 512 and on; any other error ends
    // the loop.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            path.assign(1, '/');  // a literal here trips a false -Wrestrict of GCC 12 at -O3
            return errors_->report(errno, IoDirection::Other, "/", true);
        }
        buffer.resize(buffer.size() * 2);
    }
    // Copying from c_str() stops at the terminator and leaves the unused rest of the buffer
    // behind.
    path = buffer.c_str();
    return ioOk;
}

IoResult PosixSystem::changeDirectory(const std::string& path) {
    const std::string absolute = absolutePath(path);
    // This moves the whole process: relative paths on every thread resolve from the new directory
    // afterwards.
    if (::chdir(absolute.c_str()) != 0) return fail(IoDirection::Other, absolute, true);
    return ioOk;
}

IoResult PosixSystem::makeDirectory(const std::string& path) {
    const std::string absolute = absolutePath(path);
    if (::mkdir(absolute.c_str(), 0777) != 0) return fail(IoDirection::Write, absolute, true);
    return ioOk;
}

IoResult PosixSystem::listDirectory(const std::string& path, std::vector<DirEntry>& entries) {
    entries.clear();
    const std::string absolute = absolutePath(path);
    DIR* dir = ::opendir(absolute.c_str());
    if (dir == nullptr) return fail(IoDirection::Read, absolute, true);

    // Entries are looked up relative to the open directory, so they are still found if its path is
    // renamed during the listing.
    const int dirFd = ::dirfd(dir);
    IoResult result = ioOk;
    while (true) {
        // readdir returns null both at the end and on failure; only an errno cleared beforehand
        // tells them apart. After a failure the entries gathered so far stay in the list.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (entry == nullptr) {
            if (errno != 0) result = fail(IoDirection::Read, absolute, true);
            break;
        }
        const std::string name = entry->d_name;
        // ".." stays in the list except at the root, which has no parent to go to.
        if (name == "." || (name == ".." && absolute == "/")) continue;

        // Follow symbolic links; one that leads nowhere is listed as what it is.
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, 0) != 0 &&
            ::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;  // vanished while we were listing
        DirEntry item;
        item.name = name;
        item.isDirectory = S_ISDIR(st.st_mode);
        item.size = item.isDirectory ? 0 : static_cast<std::int64_t>(st.st_size);
        item.modified = static_cast<std::int64_t>(st.st_mtime);
        entries.push_back(std::move(item));
    }
    ::closedir(dir);
    return result;
}

std::string PosixSystem::absolutePath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return normalizePath(path, "/");
    std::string cwd;
    // Without a readable current directory, relative paths count from the root, so the result is
    // absolute in any case.
    if (currentDirectory(cwd) != ioOk) cwd = "/";
    return normalizePath(path, cwd);
}

std::string PosixSystem::realPath(const std::string& path) {
    // The longest part that exists is resolved; the rest is added back.
    std::string existing = absolutePath(path);
    std::string rest;
    // If /a links to /x and holds no b, then /a/b/c fails, rest becomes "c", then "b/c"; /a
    // resolves to /x and the result is /x/b/c.
    for (;;) {
        if (char* resolved = ::realpath(existing.c_str(), nullptr)) {
            std::string result = resolved;
            // realpath allocated this string with malloc, so it goes back through free once
            // copied.
            std::free(resolved);
            return rest.empty() ? result : joinPath(result, rest);
        }
        // The root is its own parent: without this exit the loop would not end when even "/"
        // cannot be resolved.
        if (existing == "/") return absolutePath(path);
        const std::string name = fileNameOf(existing);
        rest = rest.empty() ? name : name + "/" + rest;
        existing = directoryOf(existing);
    }
}

IoResult PosixSystem::freeSpace(const std::string& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes) {
    freeBytes = totalBytes = 0;
    // A path that does not exist yet (a target directory to be made) counts
    // for the filesystem of its nearest existing parent.
    std::string probe = absolutePath(path);
    struct statvfs fs {};
    while (::statvfs(probe.c_str(), &fs) != 0) {
        // Only a missing part sends the search one directory up; other errors, such as denied
        // access, are reported for the directory reached so far.
        if ((errno != ENOENT && errno != ENOTDIR) || probe == "/") return fail(IoDirection::Read, probe, true);
        probe = directoryOf(probe);
    }
    // f_bavail leaves out the blocks reserved for root, while the total below includes them. Both
    // count in units of f_frsize: 262144 blocks of 4096 bytes are 1 GiB. Widening before
    // multiplying keeps large disks from overflowing where the fields are 32 bits wide.
    freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    totalBytes = static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize;
    return ioOk;
}

bool PosixSystem::sharedFilesystem(const std::string& path) {
    // The filesystem types (statfs f_type) that reach files other machines
    // use: NFS, SMB (old and new clients), FUSE (sshfs, smbnetfs, gvfs),
    // 9P, AFS, Ceph.
    constexpr std::uint32_t kShared[] = {0x6969,     0x517B,     0xFF534D42, 0xFE534D42,
                                         0x65735546, 0x01021997, 0x5346414F, 0x00C36400};
    std::string probe = absolutePath(path);
    struct statfs fs {};
    while (::statfs(probe.c_str(), &fs) != 0) {
        // A filesystem that cannot be asked counts as not shared.
        if ((errno != ENOENT && errno != ENOTDIR) || probe == "/") return false;
        probe = directoryOf(probe);
    }
    // f_type is signed on common platforms, and a value such as 0xFF534D42 may arrive negative;
    // cut to 32 unsigned bits, it matches the table either way.
    const auto type = static_cast<std::uint32_t>(fs.f_type);
    return std::find(std::begin(kShared), std::end(kShared), type) != std::end(kShared);
}

std::string PosixSystem::mountPoint(const std::string& path) { return mountPointOf(absolutePath(path)); }

// Where the mount table cannot be read the text is empty, and the list holds just "/".
std::vector<std::string> PosixSystem::mountPoints() { return storageMountPoints(readMountinfo()); }

// Files that are already open hold the same reporter, so the hook is set for them as well.
void PosixSystem::setCriticalErrorHook(CriticalErrorHook hook) { errors_->setHook(std::move(hook)); }

}  // namespace sys
