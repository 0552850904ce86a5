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
#include <thread>
#include <vector>

#include "platform/system/printer.h"

namespace sys {

// The result of a file operation: a DOS I/O result code (0 is success;
// callers report the rest) or one of the programs' own codes
// (ProgramCode). A type of its own that may not be dropped: every result
// is checked, passed on, or let go with (void) and the reason beside it.
class [[nodiscard]] IoResult {
public:
    constexpr IoResult() = default;
    constexpr IoResult(int code) : code_(code) {}  // NOLINT: every code is a result
    constexpr operator int() const { return code_; }

private:
    int code_ = 0;
};

// DOS I/O result codes.
enum : int {
    ioOk = 0,
    ioFileNotFound = 2,
    ioPathNotFound = 3,
    ioTooManyOpenFiles = 4,
    ioAccessDenied = 5,
    ioInvalidHandle = 6,
    ioInvalidAccess = 12,  // also an invalid argument (a negative seek position)
    ioNotSameDevice = 17,  // rename across filesystems
    // Another program, usually on another machine of a share, has the file
    // open, and the share refuses to remove it or rename over it until it
    // is closed (what Windows shares do).
    ioSharingViolation = 32,
    ioLockViolation = 33,   // another program holds a lock on the file and does not let go
    ioFileExists = 80,      // a new name is taken already (renameNoReplace)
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

// The programs' own results, no DOS codes and no I/O errors: what the
// caller answers with a question rather than an error message. The system
// layer's start at 190; the form store's, the deletion's and the lists'
// (quillbox/store/programcodes.h) at 200.
enum ProgramCode : int {
    // A lock file that stands longer than any write takes (lockfile.h), so
    // its holder has probably ended, perhaps on another machine; the user
    // decides whether it is taken away.
    ioLockAbandoned = 190,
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
    Read,          // existing file, read only
    ReadWrite,     // existing file, read and write (DOS default open mode)
    Create,        // create or truncate, read and write
    OpenOrCreate,  // existing file, or a new empty one; never truncated; read and write
    CreateNew,     // a new empty file, read and write; 80 when the name is taken (also by a link)
};

enum class SeekFrom { Begin, Current, End };

// Which file a name leads to. Two equal identities are one file, whatever
// it is called now; a file replaced by another under its name has a new
// identity.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What a file is now: its identity, size and last change as the
// filesystem reports them.
struct FileStatus {
    FileIdentity identity;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // nanoseconds since 1970 (as fine as the filesystem keeps it)
    bool operator==(const FileStatus&) const = default;
};

enum class LockKind { Shared, Exclusive };

class File {
public:
    virtual ~File() = default;
    // Reads up to `size` bytes; `got` receives the count (0 at the end).
    virtual IoResult read(void* buffer, std::size_t size, std::size_t& got) = 0;
    // Reads up to `size` bytes from byte `offset` on, as read does, but
    // leaves the position alone, so several threads may read one file at
    // once this way (while no other call is made on it). A device-level
    // failure returns its code (150 + the critical-error code) without
    // calling the critical-error hook, which shows a dialog and so belongs
    // to the program's thread: that thread passes the code on to
    // raiseCriticalError.
    virtual IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) = 0;
    // Calls the critical-error hook for a result that readAt returned, as
    // read would have called it; other results do nothing.
    virtual void raiseCriticalError(IoResult result) = 0;
    // Writes all `size` bytes or fails (101 when the disk is full).
    virtual IoResult write(const void* buffer, std::size_t size) = 0;
    virtual IoResult seek(std::int64_t offset, SeekFrom from = SeekFrom::Begin) = 0;
    virtual IoResult position(std::int64_t& offset) = 0;
    virtual IoResult size(std::int64_t& bytes) = 0;
    virtual IoResult truncate() = 0;  // cut the file at the current position
    virtual IoResult flush() = 0;     // push written data to the medium
    virtual IoResult close() = 0;     // further calls return 103

    // Locks on the file's contents. They belong to this open file, not to
    // the program: two open files of one file exclude each other as two
    // programs do, also on other machines over a network share. An
    // exclusive lock excludes every other lock, a shared one only an
    // exclusive one. Locking again changes the kind; unlock() and close()
    // release it. `wait`: give a holder a few seconds to let go; without it
    // the answer comes at once. 33 while another holds a conflicting lock.
    // On a filesystem that keeps no locks at all every lock succeeds.
    virtual IoResult lock(LockKind kind, bool wait = true) = 0;
    virtual IoResult unlock() = 0;
    // Says that this open file uses the file, in a place the content locks
    // never touch, until it is closed; inUseElsewhere() tells whether
    // another open file has said so as well.
    virtual IoResult markInUse() = 0;
    virtual bool inUseElsewhere() = 0;
    virtual IoResult identity(FileIdentity& id) = 0;
    // Identity, size and last change of the open file, as the filesystem
    // (a share's server) has them now, not as a client remembers them. The
    // default has no time (0).
    virtual IoResult status(FileStatus& status);
    // Writes `length` bytes of `source`, from its byte `offset` on, at this
    // file's position, which moves on by what was written. The system
    // copies inside the kernel where it can. 100 when the source ends
    // first; a write failure may leave part of the bytes written.
    virtual IoResult copyFrom(File& source, std::int64_t offset, std::int64_t length);
    // Whether the file is no plain file but a stream (a pipe, a FIFO, a
    // terminal, a device): its bytes come once, in order, through read;
    // its size says nothing about them and readAt does not work.
    virtual bool isStream() { return false; }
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
    // Like rename, but never replaces: 80 when anything (a file, a
    // directory, a link) has the name `to` at that moment. The check and
    // the rename are one step, so a file that appears meanwhile is kept.
    virtual IoResult renameNoReplace(const std::string& from, const std::string& to) = 0;
    virtual bool exists(const std::string& path) = 0;  // a file or directory
    virtual bool isDirectory(const std::string& path) = 0;
    // Whether a file of this name may be written (its own protection, not
    // its directory's); false for a missing file.
    virtual bool isWritable(const std::string& path) = 0;
    // Whether a file may be run as a program, and making it so (or not): a
    // copied program must stay startable.
    virtual bool isExecutable(const std::string& path) = 0;
    virtual IoResult setExecutable(const std::string& path, bool executable) = 0;
    // The identity of the file a name leads to (links followed); 2 or 3
    // when there is none.
    virtual IoResult identity(const std::string& path, FileIdentity& id) = 0;
    // Identity, size and last change of the file a name leads to; 2 or 3
    // when there is none. A share's client may answer this from what it
    // saw before another machine replaced the file (sshfs did, for
    // seconds); File::status of a file opened now is the server's.
    virtual IoResult status(const std::string& path, FileStatus& status) = 0;
    // Whether the filesystem that holds `path` is reached over a network
    // or through a program of its own (NFS, SMB, FUSE clients such as
    // sshfs): there, other machines may use the files, locks of open files
    // need not reach them, and a process number says nothing about theirs.
    virtual bool sharedFilesystem(const std::string& path) = 0;

    // Replacing stored files (replace.h builds the one safe way on these).
    //
    // The file that a new version written under `path` should replace:
    // `path` itself, or where a symbolic link there leads (a chain to its
    // end), so the link stays a link. A link is followed only when whoever
    // made it owns what it leads to or is the running user; another's link
    // to a file not theirs is refused with 5. A link that leads nowhere is
    // itself replaced.
    virtual IoResult writeTarget(const std::string& path, std::string& target) = 0;
    // Creates a new, empty file under a name no file has, in the directory
    // of `beside`: never an existing name, never through a link. It is open
    // for reading and writing and locked exclusively. When `beside` exists,
    // the new file gets its access mode and, where the system allows, its
    // owner and group; otherwise the mode of any new file. The name is one
    // of those isTemporaryName (path.h) knows.
    virtual IoResult createTemporary(const std::string& beside, std::unique_ptr<File>& file, std::string& path) = 0;
    // Opens an existing plain file (not through a link) for reading and
    // writing and locks it exclusively without waiting: a temporary file of
    // a program that has ended. 33 when a running program holds it; 2 when
    // it is gone or is no plain file.
    virtual IoResult claimLeftover(const std::string& path, std::unique_ptr<File>& file) = 0;
    // Pushes the entries of a directory to the medium, so a rename in it
    // survives a power cut.
    virtual IoResult syncDirectory(const std::string& dir) = 0;

    // Directories. Paths use '/'; a directory returned has no trailing '/'
    // except the root.
    virtual IoResult currentDirectory(std::string& path) = 0;
    virtual IoResult changeDirectory(const std::string& path) = 0;
    virtual IoResult makeDirectory(const std::string& path) = 0;
    virtual IoResult listDirectory(const std::string& path, std::vector<DirEntry>& entries) = 0;
    // The absolute, normalised form of a path (relative to the current directory).
    virtual std::string absolutePath(const std::string& path) = 0;
    // The absolute path with every symbolic link in it resolved, so two
    // names of one directory give the same text; the part that does not
    // exist (yet) is kept as given.
    virtual std::string realPath(const std::string& path) = 0;

    // The filesystem that holds a path: its free and total bytes and mount point.
    virtual IoResult freeSpace(const std::string& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes) = 0;
    virtual std::string mountPoint(const std::string& path) = 0;
    // The mount points of the filesystems that can hold files (the "drives"
    // a user may pick), sorted; always includes "/".
    virtual std::vector<std::string> mountPoints() = 0;

    // Clock, environment, process.
    virtual DateTime now() = 0;
    // A steady clock for how long work takes: milliseconds from some fixed
    // moment, never going back (setting the date does not move it).
    virtual std::int64_t milliseconds() = 0;
    // The calendar time in seconds since 1970 (UTC): comparable between the
    // machines of a network, as far as their clocks agree.
    virtual std::int64_t secondsSince1970() = 0;
    // Waits this long (short waits only: the screen does not move meanwhile).
    virtual void sleepMilliseconds(int milliseconds) = 0;
    // Who runs this program, for the lock files that tell other programs,
    // also on other machines, who holds a file: the machine's name, the
    // user's name, this process's number, and whether a process of a
    // number runs on this machine now.
    virtual std::string machineName() = 0;
    virtual std::string userName() = 0;
    virtual std::int64_t processId() = 0;
    virtual bool processAlive(std::int64_t pid) = 0;
    virtual std::string programPath() = 0;  // absolute path of the running executable
    // Variable names are compared without regard to case.
    virtual std::optional<std::string> environment(const std::string& name) = 0;
    virtual std::uint64_t availableMemory() = 0;  // bytes
    // The processors this program may run on now (at least 1).
    virtual int processors() = 0;
    // Lets a thread just started run on those processors but the one the
    // calling thread runs on now, so the two work side by side from the
    // start: the system may otherwise keep a new thread waiting behind the
    // one that started it while another processor is idle (measured: up to
    // 6 ms, longer than the search it was to help with).
    virtual void keepOffThisProcessor(std::thread& thread) = 0;

    // Speaker: a tone (the terminal bell where nothing better exists).
    virtual void beep(int hertz, int milliseconds) = 0;

    // Printer ports 0 (LPT1) and 1 (LPT2); targets and status bytes are
    // described in printer.h. A job is the bytes written between two ends
    // of a job; its first status query or write opens the target. Nothing
    // here waits for a command: a caller that waits keeps the screen alive.
    // The status byte of the port's printer now.
    virtual std::uint8_t printerStatus(int port) = 0;
    // Sends bytes to the port's printer as they are; 0 or the failure (the
    // status then reports kPrinterUnavailable until the job ends). Printer
    // failures do not raise the critical-error hook: the status tells. A
    // command is handed what its input takes now; the rest is kept for it.
    virtual IoResult printerWrite(int port, std::string_view bytes) = 0;
    // Ends the port's job: closes its target. A command is handed the rest
    // of the job, its input is closed, and it must end by itself: this
    // waits for that at most `waitMs` milliseconds and says Running while
    // it has not (call again, or printerCancelJob). Done when nothing was
    // open; Failed when the job or the command failed.
    virtual PrinterJobEnd printerEndJob(int port, int waitMs) = 0;
    // Ends the port's job at once: a command still running is stopped. The
    // job has failed.
    virtual void printerCancelJob(int port) = 0;
    virtual PrinterEncoding printerEncoding(int port) = 0;

    // The program's standard input, opened as a file of its own (closing it
    // leaves standard input open); usually a stream.
    virtual IoResult openStandardInput(std::unique_ptr<File>& file) = 0;
    // Whether the program's standard output is a terminal.
    virtual bool standardOutputIsTerminal() = 0;

    // Device-level errors call this hook first (see CriticalErrorHook).
    virtual void setCriticalErrorHook(CriticalErrorHook hook) = 0;
};

}  // namespace sys
