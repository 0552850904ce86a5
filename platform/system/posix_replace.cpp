// The pieces of PosixSystem that replacing a stored file is built on:
// identities, following links for writing, exclusive temporary files with
// the replaced file's mode and owner, claiming leftovers, directory sync.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/system/path.h"
#include "platform/system/posix_file.h"
#include "platform/system/posix_system.h"

namespace sys {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit for a path

int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A name no one can guess: "qb", six letters or digits, ".$$$" (an 8.3
// name, so it also fits a share that only keeps short names).
std::string randomTemporaryName() {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string tag;
    std::uniform_int_distribution<int> pick(0, 35);
    for (int i = 0; i < 6; ++i) tag += kAlphabet[pick(generator)];
    return temporaryFileName(tag);
}

// Whether `path` still names the open file `fd` (nobody removed or replaced
// the name in between), without following a link at the name.
bool nameStillLeadsTo(const std::string& path, int fd) {
    struct stat byName {
    }, byHandle{};
    return ::lstat(path.c_str(), &byName) == 0 && ::fstat(fd, &byHandle) == 0 && byName.st_dev == byHandle.st_dev &&
           byName.st_ino == byHandle.st_ino;
}

}  // namespace

IoResult PosixSystem::identity(const std::string& path, FileIdentity& id) {
    id = {};
    const std::string absolute = absolutePath(path);
    struct stat st {};
    if (::stat(absolute.c_str(), &st) != 0) return fail(IoDirection::Other, absolute);
    id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return ioOk;
}

IoResult PosixSystem::status(const std::string& path, FileStatus& status) {
    status = {};
    const std::string absolute = absolutePath(path);
    // Asked of a share's server, not answered from what its client saw last.
    struct statx st {};
    if (::statx(AT_FDCWD, absolute.c_str(), AT_STATX_FORCE_SYNC, STATX_INO | STATX_SIZE | STATX_MTIME, &st) != 0)
        return fail(IoDirection::Other, absolute);
    status.identity = {static_cast<std::uint64_t>(::makedev(st.stx_dev_major, st.stx_dev_minor)),
                       static_cast<std::uint64_t>(st.stx_ino)};
    status.size = static_cast<std::int64_t>(st.stx_size);
    status.modifiedNs = static_cast<std::int64_t>(st.stx_mtime.tv_sec) * 1000000000 + st.stx_mtime.tv_nsec;
    return ioOk;
}

IoResult PosixSystem::writeTarget(const std::string& path, std::string& target) {
    target = absolutePath(path);
    struct stat end {};
    if (::stat(target.c_str(), &end) != 0) return ioOk;  // nothing there, or a link that leads nowhere
    const uid_t self = ::geteuid();
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) return fail(IoDirection::Other, target);
        if (!S_ISLNK(st.st_mode)) return ioOk;
        // Someone else's link to a file that is not theirs: following it
        // would let them choose what this program overwrites.
        if (st.st_uid != self && st.st_uid != end.st_uid) return ioAccessDenied;
        std::string link(4096, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return fail(IoDirection::Other, target);
        link.resize(static_cast<std::size_t>(n));
        target = normalizePath(link, directoryOf(target));
    }
    return ioPathNotFound;  // a loop: as ELOOP
}

IoResult PosixSystem::createTemporary(const std::string& beside, std::unique_ptr<File>& file, std::string& path) {
    file.reset();
    path.clear();
    const std::string model = absolutePath(beside);
    const std::string dir = directoryOf(model);
    struct stat modelStat {};
    const bool hasModel = ::stat(model.c_str(), &modelStat) == 0 && S_ISREG(modelStat.st_mode);

    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = joinPath(dir, randomTemporaryName());
        // The mode of a new file comes from the umask; a copy of an
        // existing file starts closed to everyone and gets its mode below,
        // before it holds any data.
        const int fd = openRetrying(candidate, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, hasModel ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail(IoDirection::Write, candidate);
        }
        if (hasModel) {
            // The owner first: changing it may clear set-id bits that the
            // mode then sets again. Only root may give a file away; a
            // group of our own is allowed to anyone.
            if (::fchown(fd, modelStat.st_uid, modelStat.st_gid) != 0)
                (void)::fchown(fd, static_cast<uid_t>(-1), modelStat.st_gid);
            (void)::fchmod(fd, modelStat.st_mode & 07777);
        }
        auto created = std::make_unique<PosixFile>(fd, OpenMode::Create, candidate, errors_);
        // A program sweeping leftovers may have caught the name before our
        // lock: then it is gone, and another name is taken.
        if (created->lock(LockKind::Exclusive, false) != ioOk || !nameStillLeadsTo(candidate, fd)) continue;
        file = std::move(created);
        path = candidate;
        return ioOk;
    }
    return ioAccessDenied;
}

IoResult PosixSystem::claimLeftover(const std::string& path, std::unique_ptr<File>& file) {
    file.reset();
    const std::string absolute = absolutePath(path);
    // Never through a link, and never waiting on a pipe someone put there.
    const int fd = openRetrying(absolute, O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == ELOOP ? ioFileNotFound : fail(IoDirection::Other, absolute);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ioFileNotFound;
    }
    auto claimed = std::make_unique<PosixFile>(fd, OpenMode::ReadWrite, absolute, errors_);
    if (const IoResult io = claimed->lock(LockKind::Exclusive, false); io != ioOk) return io;
    if (!nameStillLeadsTo(absolute, fd)) return ioFileNotFound;
    file = std::move(claimed);
    return ioOk;
}

IoResult PosixSystem::syncDirectory(const std::string& dir) {
    const std::string absolute = absolutePath(dir);
    const int fd = openRetrying(absolute, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return fail(IoDirection::Other, absolute, true);
    IoResult result = ioOk;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // Filesystems that keep nothing to push answer EINVAL.
        if (errno != EINVAL) result = fail(IoDirection::Write, absolute, true);
        break;
    }
    ::close(fd);
    return result;
}

}  // namespace sys
