#include "platform/system/posix_errors.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/system/path.h"
#include "platform/system/posix_mounts.h"

namespace sys {

// errno                               result  critical-error code (hook)
// ENOENT                                   2  -  (3 if a directory on the way is missing)
// ENOTDIR, ENAMETOOLONG, ELOOP             3  -
// EMFILE, ENFILE                           4  -
// EACCES, EPERM, EISDIR, EEXIST,
//   ENOTEMPTY, EBUSY, ETXTBSY              5  -  (what DOS says for a protected,
//                                                 existing or busy entry)
// EBADF                                    6  -
// EINVAL                                  12  -
// EXDEV                                   17  -
// ENOSPC, EDQUOT, EFBIG                  101  -
// EROFS                                  150  0 write-protected
// ENXIO, ENODEV, ENOMEDIUM, ETIMEDOUT,
//   EHOSTDOWN, ENOLINK                   152  2 not ready (also a network
//                                                 filesystem that does not answer)
// EBADMSG, EUCLEAN                       154  4 data error (checksum or
//                                                 structure errors of the filesystem)
// EMEDIUMTYPE                            157  7 unknown medium
// EIO, EREMOTEIO: writing                160  10 write fault
//                 reading                161  11 read fault
//                 otherwise              162  12 general failure
// ESTALE                                 162  12 general failure
// anything else                          162  -  (not from a device: no hook)
ErrnoMapping mapErrno(int error, IoDirection direction) {
    switch (error) {
        case 0: return {ioOk, false};
        case ENOENT: return {ioFileNotFound, false};
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return {ioPathNotFound, false};
        case EMFILE:
        case ENFILE: return {ioTooManyOpenFiles, false};
        case EACCES:
        case EPERM:
        case EISDIR:
        case EEXIST:
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY: return {ioAccessDenied, false};
        case EBADF: return {ioInvalidHandle, false};
        case EINVAL: return {ioInvalidAccess, false};
        case EXDEV: return {ioNotSameDevice, false};
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return {ioDiskFull, false};
        case EROFS: return {ioWriteProtected, true};
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
        case ETIMEDOUT:
        case EHOSTDOWN:
        case ENOLINK: return {ioDriveNotReady, true};
        case EBADMSG:
        case EUCLEAN: return {ioCrcError, true};
        case EMEDIUMTYPE: return {ioUnknownMedia, true};
        case EIO:
        case EREMOTEIO:
            switch (direction) {
                case IoDirection::Write: return {ioWriteFault, true};
                case IoDirection::Read: return {ioReadFault, true};
                case IoDirection::Other: break;
            }
            return {ioGeneralFailure, true};
        case ESTALE: return {ioGeneralFailure, true};
        default: return {ioGeneralFailure, false};
    }
}

namespace {

bool isExistingDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

IoResult PosixErrorReporter::report(int error, IoDirection direction, const std::string& absolutePath,
                                    bool isDirectory) {
    ErrnoMapping mapping = mapErrno(error, direction);
    if (mapping.result == ioFileNotFound && (isDirectory || !isExistingDirectory(directoryOf(absolutePath))))
        mapping.result = ioPathNotFound;
    if (mapping.critical && hook_) hook_(mapping.result - 150, mountPointOf(absolutePath));
    return mapping.result;
}

void PosixErrorReporter::raise(IoResult result, const std::string& absolutePath) {
    if (isCriticalResult(result) && hook_) hook_(result - 150, mountPointOf(absolutePath));
}

}  // namespace sys
