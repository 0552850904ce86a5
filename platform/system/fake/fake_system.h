// The test double of the system: an in-memory filesystem with DOS result
// codes like PosixSystem's, a settable clock, free space, memory, program
// path and environment, recorded beeps, and failures on demand.
//
// The filesystem starts with the root "/", the empty directory "/app" (where
// programPath() "/app/quillbox" points) and "/" as the current directory.
// Paths are '/'-separated, absolute or relative to the current directory,
// and case-sensitive. Mounts split the tree into "drives" with their own free
// space; a mount can be write-protected or not ready, which gives 150 or 152
// after the critical-error hook, as a read-only or missing medium does.
//
// Everything behaves like PosixSystem where the two can be compared (see
// tests/system/contract_test.cpp): a read-only file refuses ReadWrite, Create
// and erase with 5; a read-only directory refuses new entries, erase and
// rename in it with 5; listDirectory is unsorted (creation order).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"

namespace sys {

// What a failure rule applies to.
enum class Operation {
    Open,  // every open mode
    Read,
    Write,
    Seek,
    Position,
    Size,
    Truncate,
    Flush,
    Close,  // the file is closed all the same
    Erase,
    Rename,  // matches either path
    CurrentDirectory,
    ChangeDirectory,
    MakeDirectory,
    ListDirectory,
    FreeSpace,
    Lock,      // lock, unlock and markInUse of a file
    Identity,  // of a path or of a file
    CreateTemporary,
    ClaimLeftover,
    SyncDirectory,
    SetExecutable,
    Any,  // every operation above
};

struct FailureRule {
    Operation operation = Operation::Open;
    std::string path;                  // empty: any path; else this path and everything below it
    IoResult code = ioGeneralFailure;  // 150..162 call the critical-error hook first
    int times = 1;                     // how often it fires; negative: every time
    int skip = 0;                      // matching operations let through before it fires
    // Writes only: the rule fires on the write that goes past this many
    // bytes of matching writes, after storing the bytes up to it, as a disk
    // that fills up stores what fits. 0: the write fails as a whole.
    std::uint64_t afterBytes = 0;
    // The program ends here (killed, or the power went): the operation is
    // not done (a write stores its bytes up to afterBytes), and every later
    // call fails with 162 until revive().
    bool endsProcess = false;
};

struct BeepRecord {
    int hertz = 0;
    int milliseconds = 0;
    bool operator==(const BeepRecord&) const = default;
};

struct FakeState;

class FakeSystem final : public System {
public:
    FakeSystem();
    ~FakeSystem() override;
    // Another machine on the same filesystem, as on a network share: the
    // files are the same, but locks of open files hold only between the
    // files of one machine, and each machine runs programs of its own. The
    // clock, failure rules and everything else are shared.
    std::unique_ptr<FakeSystem> otherMachine(const std::string& name);
    FakeSystem(const FakeSystem&) = delete;
    FakeSystem& operator=(const FakeSystem&) = delete;

    // --- System ---
    IoResult open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) override;
    IoResult erase(const std::string& path) override;
    IoResult rename(const std::string& from, const std::string& to) override;
    IoResult renameNoReplace(const std::string& from, const std::string& to) override;
    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    bool isWritable(const std::string& path) override;
    bool isExecutable(const std::string& path) override;
    IoResult setExecutable(const std::string& path, bool executable) override;
    IoResult currentDirectory(std::string& path) override;
    IoResult changeDirectory(const std::string& path) override;
    IoResult makeDirectory(const std::string& path) override;
    IoResult listDirectory(const std::string& path, std::vector<DirEntry>& entries) override;
    std::string absolutePath(const std::string& path) override;
    std::string realPath(const std::string& path) override;
    IoResult freeSpace(const std::string& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes) override;
    std::string mountPoint(const std::string& path) override;
    std::vector<std::string> mountPoints() override;  // those added with addMount, and "/"
    DateTime now() override;
    std::int64_t milliseconds() override;  // moves only when told
    std::string programPath() override;
    std::optional<std::string> environment(const std::string& name) override;
    std::uint64_t availableMemory() override;
    int processors() override;
    void keepOffThisProcessor(std::thread& thread) override;  // only counted
    void beep(int hertz, int milliseconds) override;
    std::uint8_t printerStatus(int port) override;
    IoResult printerWrite(int port, std::string_view bytes) override;
    PrinterJobEnd printerEndJob(int port, int waitMs) override;
    void printerCancelJob(int port) override;
    PrinterEncoding printerEncoding(int port) override;
    void setCriticalErrorHook(CriticalErrorHook hook) override;
    // A pipe that holds what setStandardInput gave (nothing at the start).
    IoResult openStandardInput(std::unique_ptr<File>& file) override;
    bool standardOutputIsTerminal() override;  // as setStandardOutputTerminal says; false at the start
    IoResult identity(const std::string& path, FileIdentity& id) override;
    // Modification times are whole seconds, as many shares keep them.
    IoResult status(const std::string& path, FileStatus& status) override;
    bool sharedFilesystem(const std::string& path) override;  // setShared
    std::int64_t secondsSince1970() override;                 // the clock of now()
    void sleepMilliseconds(int milliseconds) override;        // moves both clocks on, waits for nothing
    std::string machineName() override;                       // "FAKEPC", or that of otherMachine
    std::string userName() override;                          // "tester"
    std::int64_t processId() override;                        // a new one after revive()
    bool processAlive(std::int64_t pid) override;             // a program of this machine
    IoResult writeTarget(const std::string& path, std::string& target) override;  // no links here: the path
    // Names qb000001.$$$, qb000002.$$$, ... (the next free one).
    IoResult createTemporary(const std::string& beside, std::unique_ptr<File>& file, std::string& path) override;
    IoResult claimLeftover(const std::string& path, std::unique_ptr<File>& file) override;
    IoResult syncDirectory(const std::string& dir) override;

    // --- Set-up and inspection. These bypass failure rules, protection and
    // free-space accounting. ---

    // Creates or replaces a file with these raw bytes; missing parent
    // directories are made. False if a file stands where a directory should
    // be, or a directory where the file should be.
    bool putFile(const std::string& path, std::string_view bytes, bool readOnly = false);
    bool putDirectory(const std::string& path, bool readOnly = false);  // with missing parents
    // The raw bytes of a file; nullopt for a missing file or a directory.
    std::optional<std::string> fileBytes(const std::string& path) const;
    // Sets the read-only flag of a file or directory; false if it is missing.
    bool setReadOnly(const std::string& path, bool readOnly);
    // A symbolic link at `link` to the existing directory `target` (both
    // absolute): the directory is reached under both names, and realPath
    // gives the target's. False if the target is missing, no directory, or
    // something stands at `link`.
    bool putLink(const std::string& link, const std::string& target);

    // --- Drives ---

    // Makes `point` (created if missing) the mount point of a filesystem;
    // "/" is one from the start, with 100 MiB free of 1 GiB.
    // False if a file stands in the way.
    bool addMount(const std::string& point, std::uint64_t freeBytes, std::uint64_t totalBytes);
    // Of the filesystem that holds path. Writes through files use up the free
    // space (101 once it is gone); truncating and erasing give it back.
    void setFreeSpace(const std::string& path, std::uint64_t freeBytes, std::uint64_t totalBytes);
    void setWriteProtected(const std::string& path, bool on);  // writes give 150
    void setNotReady(const std::string& path, bool on);        // every access gives 152
    void setShared(const std::string& path, bool on);          // a network share
    // A share that reports neither free nor total space (0 of 0) and still
    // takes every write.
    void setReportsNoSize(const std::string& path);
    // Windows share rules on every drive: a file that any machine has open
    // cannot be erased or renamed over, nor renamed (32), until it is closed.
    void setRefusesRemovingOpenFiles(bool on);
    // A rename over a file that is no single step: the file there is
    // removed first, then the source moved, which the Windows share rules
    // may still refuse (a FUSE SMB client does so).
    void setRenameRemovesTargetFirst(bool on);
    // File::size of a file on a share answers, on each machine, the size
    // that machine last saw of it (by File::status or its own writes), not
    // what another machine made of it since; File::status asks the truth.
    void setSizesFromCache(bool on);

    // --- Clock, process ---

    // Starts at 1995-03-15 10:30:00; dayOfWeek is computed.
    void setNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    void advanceClock(std::int64_t seconds);    // the steady clock too
    void advanceMilliseconds(std::int64_t ms);  // the steady clock alone
    void setProgramPath(std::string path);
    void setAvailableMemory(std::uint64_t bytes);  // 64 MiB at the start
    void setProcessors(int count);                 // 1 at the start
    int threadsKeptOff() const;                    // calls of keepOffThisProcessor
    void setEnvironment(const std::string& name, const std::string& value);
    void unsetEnvironment(const std::string& name);
    void setStandardInput(std::string bytes);
    void setStandardOutputTerminal(bool terminal);
    // A program of process number `pid` on this machine, running or ended
    // (not the program under test; it outlives revive()).
    void setProcessRunning(std::int64_t pid, bool running);
    std::int64_t millisecondsSlept() const;  // by sleepMilliseconds on every machine

    // --- Printers (ports 0 and 1; printer_fake.cpp) ---

    // The status bytes the port reports, one per printerStatus call; the last
    // one stays. Each port starts with {kPrinterReady}. An empty list is
    // taken as {kPrinterReady}.
    void setPrinterStatuses(int port, std::vector<std::uint8_t> statuses);
    void setPrinterEncoding(int port, PrinterEncoding encoding);  // Cp437 at the start
    // While on, writes to the port fail with 160 and send nothing.
    void setPrinterWritesFail(int port, bool on);
    // How the port's next job ends: Failed (a spooler that failed), or
    // Running, which stays until printerCancelJob (a command that never
    // ends), which then makes it Failed.
    void setPrinterJobEnd(int port, PrinterJobEnd end);
    // Every byte written to the port, across jobs.
    const std::string& printed(int port) const;
    void clearPrinted(int port);
    int printerStatusQueries(int port) const;
    int printerJobsEnded(int port) const;  // jobs ended, also by a cancel
    int printerJobsCancelled(int port) const;

    // --- Failures ---

    void failNext(Operation operation, IoResult code) { addFailure({operation, "", code, 1}); }
    // Relative rule paths are taken from the current directory now.
    void addFailure(FailureRule rule);
    void clearFailures();
    std::size_t pendingFailures() const;  // rules that can still fire

    // Whether a rule with endsProcess has fired (and revive() not run since).
    bool processEnded() const;
    // A new program starts on what the ended one left on disk: calls work
    // again, and the files the old one had open, with their locks, are gone
    // (their handles fail with 6). Failure rules stay.
    void revive();

    // Another program's doing between two calls of this one: `action` runs
    // once, just before the next operation of that kind on `path` (or
    // below it; any path when empty), before failure rules are looked at.
    // Reads at an offset (readAt) run none.
    void interjectBefore(Operation operation, const std::string& path, std::function<void()> action);

    // --- Observation ---

    const std::vector<BeepRecord>& beeps() const;
    void clearBeeps();
    int openFileCount() const;        // files opened and not yet closed
    void setMaxOpenFiles(int count);  // beyond it open gives 4; 20 at the start, as DOS
    bool hasCriticalErrorHook() const;

private:
    FakeSystem(std::shared_ptr<FakeState> state, int machine);
    IoResult moveEntry(const std::string& from, const std::string& to, bool mayReplace);

    std::shared_ptr<FakeState> state_;
    int machine_ = 0;  // index into FakeState::machines
    std::int64_t pid_ = 0;
    std::uint64_t pidGeneration_ = 0;  // the program generation pid_ belongs to
};

}  // namespace sys
