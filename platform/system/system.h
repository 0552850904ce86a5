// The operating system as the programs see it: files with numeric I/O result
// codes in DOS terms, directories, free space, clock, environment, memory,
// the speaker and the device-error hook.
//
// One interface; PosixSystem is the real implementation, FakeSystem the test
// double. Nothing above this layer calls the operating system directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/printer.h"

namespace sys {

// DOS I/O result codes. 0 is success; callers report the rest.
using IoResult = int;
enum : IoResult {
    ioOk = 0,
    ioFileNotFound = 2,
    ioPathNotFound = 3,
    ioTooManyOpenFiles = 4,
    ioAccessDenied = 5,
    ioInvalidHandle = 6,
    ioInvalidAccess = 12,  // also an invalid argument (a negative seek position)
    ioNotSameDevice = 17,  // rename across filesystems
    ioDiskReadError = 100,  // read past the end of a file
    ioDiskFull = 101,
    ioFileNotOpen = 103,
    ioWriteProtected = 150,  // 150 + critical-error code 0
    ioDriveNotReady = 152,   // 150 + 2
    ioCrcError = 154,        // 150 + 4 (data error)
    ioUnknownMedia = 157,    // 150 + 7
    ioWriteFault = 160,      // 150 + 10
    ioReadFault = 161,       // 150 + 11
    ioGeneralFailure = 162,  // 150 + 12
};

// Critical-error codes as DOS hands them to its critical-error handler.
enum CriticalError : int {
    ceWriteProtected = 0,
    ceDriveNotReady = 2,
    ceDataError = 4,
    ceUnknownMedia = 7,
    ceWriteFault = 10,
    ceReadFault = 11,
    ceGeneralFailure = 12,
};

// Called for a device-level error before the operation returns
// 150 + code to its caller. `drive` names the filesystem (its mount point).
using CriticalErrorHook = std::function<void(int code, const std::string& drive)>;

// Whether a result came from a critical error (150 + a critical-error code).
inline bool isCriticalResult(IoResult result) { return result >= 150 && result <= 162; }

enum class OpenMode {
    Read,       // existing file, read only
    ReadWrite,  // existing file, read and write (DOS default open mode)
    Create,     // create or truncate, read and write
};

enum class SeekFrom { Begin, Current, End };

class File {
public:
    virtual ~File() = default;
    // Reads up to `size` bytes; `got` receives the count (0 at the end).
    virtual IoResult read(void* buffer, std::size_t size, std::size_t& got) = 0;
    // Writes all `size` bytes or fails (101 when the disk is full).
    virtual IoResult write(const void* buffer, std::size_t size) = 0;
    virtual IoResult seek(std::int64_t offset, SeekFrom from = SeekFrom::Begin) = 0;
    virtual IoResult position(std::int64_t& offset) = 0;
    virtual IoResult size(std::int64_t& bytes) = 0;
    virtual IoResult truncate() = 0;  // cut the file at the current position
    virtual IoResult flush() = 0;     // push written data to the medium
    virtual IoResult close() = 0;     // further calls return 103
};

struct DirEntry {
    std::string name;  // without directory
    bool isDirectory = false;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // seconds since 1970
};

struct DateTime {
    int year = 1980, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0;  // 0 = Sunday
};

class System {
public:
    virtual ~System() = default;

    // Files.
    virtual IoResult open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) = 0;
    virtual IoResult erase(const std::string& path) = 0;
    virtual IoResult rename(const std::string& from, const std::string& to) = 0;
    virtual bool exists(const std::string& path) = 0;      // a file or directory
    virtual bool isDirectory(const std::string& path) = 0;
    // Whether a file of this name may be written (its own protection, not
    // its directory's); false for a missing file.
    virtual bool isWritable(const std::string& path) = 0;
    // Whether a file may be run as a program, and making it so (or not): a
    // copied program must stay startable.
    virtual bool isExecutable(const std::string& path) = 0;
    virtual IoResult setExecutable(const std::string& path, bool executable) = 0;

    // Directories. Paths use '/'; a directory returned has no trailing '/'
    // except the root.
    virtual IoResult currentDirectory(std::string& path) = 0;
    virtual IoResult changeDirectory(const std::string& path) = 0;
    virtual IoResult makeDirectory(const std::string& path) = 0;
    virtual IoResult listDirectory(const std::string& path, std::vector<DirEntry>& entries) = 0;
    // The absolute, normalised form of a path (relative to the current directory).
    virtual std::string absolutePath(const std::string& path) = 0;

    // The filesystem that holds a path: its free and total bytes and mount point.
    virtual IoResult freeSpace(const std::string& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes) = 0;
    virtual std::string mountPoint(const std::string& path) = 0;
    // The mount points of the filesystems that can hold files (the "drives"
    // a user may pick), sorted; always includes "/".
    virtual std::vector<std::string> mountPoints() = 0;

    // Clock, environment, process.
    virtual DateTime now() = 0;
    virtual std::string programPath() = 0;  // absolute path of the running executable
    // Variable names are compared without regard to case.
    virtual std::optional<std::string> environment(const std::string& name) = 0;
    virtual std::uint64_t availableMemory() = 0;  // bytes

    // Speaker: a tone (the terminal bell where nothing better exists).
    virtual void beep(int hertz, int milliseconds) = 0;

    // Printer ports 0 (LPT1) and 1 (LPT2); targets and status bytes are
    // described in printer.h. A job is the bytes written between two calls
    // of printerEndJob; its first status query or write opens the target.
    // The status byte of the port's printer now.
    virtual std::uint8_t printerStatus(int port) = 0;
    // Sends bytes to the port's printer as they are; 0 or the failure (the
    // status then reports kPrinterUnavailable until the job ends). Printer
    // failures do not raise the critical-error hook: the status tells.
    virtual IoResult printerWrite(int port, std::string_view bytes) = 0;
    // Ends the port's job: closes its target; for a command, waits for it
    // and fails when it failed. 0 when nothing was open.
    virtual IoResult printerEndJob(int port) = 0;
    virtual PrinterEncoding printerEncoding(int port) = 0;

    // Device-level errors call this hook first (see CriticalErrorHook).
    virtual void setCriticalErrorHook(CriticalErrorHook hook) = 0;
};

}  // namespace sys
