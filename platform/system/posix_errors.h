// errno to DOS I/O result codes, and the reporter that raises the
// critical-error hook for device-level errors before the code goes back to
// the caller.
#pragma once

#include <memory>
#include <string>

#include "platform/system/system.h"

namespace sys {

// What the failed call was doing; EIO means a write fault, a read fault or a
// general failure accordingly.
enum class IoDirection { Other, Read, Write };

struct ErrnoMapping {
    IoResult result = ioOk;
    bool critical = false;  // true iff result is 150 + a critical-error code raised through the hook
};

// The table (see posix_errors.cpp). ENOENT maps to 2; the caller turns it
// into 3 when a directory part of the path is missing.
ErrnoMapping mapErrno(int error, IoDirection direction);

// Shared by PosixSystem and its open files, so a file keeps working (and
// reporting) whatever happens to the system object.
class PosixErrorReporter {
public:
    void setHook(CriticalErrorHook hook) { hook_ = std::move(hook); }

    // The result for `error` from an operation on absolutePath. A device-level
    // error calls the hook with its critical-error code and the mount point
    // of absolutePath first. `isDirectory`: the path names a directory, so a
    // missing one is "path not found" (3); a missing file is 2, or 3 when its
    // directory is missing.
    IoResult report(int error, IoDirection direction, const std::string& absolutePath, bool isDirectory = false);
    // Calls the hook for a critical result (150 + code) that was mapped
    // without it (a read on another thread); other results do nothing.
    void raise(IoResult result, const std::string& absolutePath);

private:
    CriticalErrorHook hook_;
};

}  // namespace sys
