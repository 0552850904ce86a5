// The inside of FakeSystem, shared with its open files so that a file may
// outlive the system object, and an erased file stays readable through a
// handle that is still open (as on Linux).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/fake/fake_system.h"

namespace sys {

// A lock of an open FakeFile on a node.
struct FakeLock {
    const void* holder = nullptr;  // the FakeFile
    std::uint64_t generation = 0;  // of the program that holds it
    int machine = 0;               // locks hold only between files of one machine, as on a share
    bool inUseMark = false;        // markInUse, else a contents lock
    LockKind kind = LockKind::Shared;
};

struct FakeNode {
    bool isDirectory = false;
    bool readOnly = false;
    bool executable = false;                                    // files only
    std::string data;                                           // files only
    std::map<std::string, std::shared_ptr<FakeNode>> children;  // directories only
    std::int64_t modified = 0;
    std::uint64_t serial = 0;  // creation order, the order of listings
    std::uint64_t id = 0;      // the identity: never changes, never reused
    std::vector<FakeLock> locks;
    int openHandles = 0;  // files open on it now, on every machine
};

struct FakeMount {
    std::string point;
    std::uint64_t freeBytes = 0;
    std::uint64_t totalBytes = 0;
    bool writeProtected = false;
    bool notReady = false;
    bool shared = false;      // a network share (System::sharedFilesystem)
    bool reportsSize = true;  // false: freeSpace says 0 of 0 while writes find room
};

// A program running on one of the machines that share the filesystem.
struct FakeProcess {
    int machine = 0;
    std::int64_t pid = 0;
    std::uint64_t generation = 0;  // ends with its generation, unless it outlives every revive()
    bool outlivesRevive = false;
};

// Something another program does just before an operation of this one.
struct FakeInterjection {
    Operation operation = Operation::Open;
    std::string path;  // empty: any path; else this path and everything below it
    std::function<void()> action;
};

// One printer port: the status bytes it plays and what it was sent.
struct FakePrinter {
    std::vector<std::uint8_t> statuses{kPrinterReady};  // never empty; the last one stays
    std::size_t nextStatus = 0;
    int statusQueries = 0;
    std::string printed;
    PrinterEncoding encoding = PrinterEncoding::Cp437;
    bool writesFail = false;
    PrinterJobEnd jobEnd = PrinterJobEnd::Done;  // for the next job only
    int jobsEnded = 0;
    int jobsCancelled = 0;
};

struct FakeState {
    FakeState();

    std::shared_ptr<FakeNode> root;
    std::string cwd = "/";
    std::vector<FakeMount> mounts;  // mounts[0] is "/"
    // A failure rule and the bytes of matching writes it has let through.
    struct ActiveRule {
        FailureRule rule;
        std::uint64_t written = 0;
    };
    std::vector<ActiveRule> rules;
    CriticalErrorHook hook;
    std::int64_t clock = 0;     // seconds since 1970, local time
    std::int64_t steadyMs = 0;  // the steady clock
    std::string programPath = "/app/quillbox";
    std::uint64_t memory = 64u << 20;
    int processors = 1;
    std::atomic<int> threadsKeptOff{0};
    std::vector<std::pair<std::string, std::string>> environment;  // in the order set
    std::vector<BeepRecord> beeps;
    std::string standardInput;  // what a pipe into the program holds
    bool standardOutputTerminal = false;
    int openFiles = 0;
    int maxOpenFiles = 20;
    std::uint64_t nextSerial = 1;
    std::uint64_t nextId = 1;
    std::uint64_t temporaryCount = 0;  // for the names of temporary files
    bool dead = false;                 // a rule ended the program
    std::uint64_t generation = 0;      // of the running program: revive() starts the next
    std::array<FakePrinter, kPrinterPortCount> printers;
    std::vector<std::pair<std::string, std::string>> links;  // absolute link -> absolute target
    // Windows share rules: a file open anywhere cannot be erased or renamed
    // over, and is not renamed itself (32).
    bool refusesRemovingOpenFiles = false;
    // A rename over a file removes that file first, then moves the source
    // (and may fail then), as a FUSE SMB client does.
    bool renameRemovesTargetFirst = false;
    // Each machine's client answers File::size on a share from the size it
    // last saw (asked with File::status, or after its own writes), as
    // FUSE clients answer fstat: machine and file id -> that size.
    bool sizesFromCache = false;
    std::map<std::pair<int, std::uint64_t>, std::int64_t> sizeSeen;
    std::vector<FakeProcess> processes;
    std::int64_t nextPid = 4242;
    std::vector<std::string> machines{"FAKEPC"};  // machine numbers are indexes
    std::int64_t sleptMs = 0;                     // sleepMilliseconds, of every machine
    std::vector<FakeInterjection> interjections;

    // Runs (once) the first interjection waiting for this operation and path.
    void interject(Operation operation, const std::string& absolute);

    std::string absolute(const std::string& path) const;
    std::shared_ptr<FakeNode> lookup(const std::string& absolute) const;  // nullptr if missing
    // The directory that holds (or would hold) absolute; nullptr if missing or a file.
    std::shared_ptr<FakeNode> parentOf(const std::string& absolute) const;
    std::shared_ptr<FakeNode> newNode(bool isDirectory);
    // mkdir -p without any checks; nullptr if a file is in the way.
    std::shared_ptr<FakeNode> makeDirectories(const std::string& absolute);
    FakeMount& mountOf(const std::string& absolute);

    // 2 for a missing entry in an existing directory, else 3.
    IoResult missing(const std::string& absolute) const;
    // Calls the hook for a critical result, then returns it. Each check
    // below that raises takes `callHook`: false for a read on another
    // thread, whose caller raises the code later on the program's thread.
    IoResult raise(IoResult code, const std::string& absolute, bool callHook = true);
    // The code of the first failure rule for this operation and path (or
    // second path), used up by one; 0 if none applies.
    IoResult injected(Operation operation, const std::string& absolute, const std::string& other = "",
                      bool callHook = true);
    // The same for a write of `size` bytes; `stored` receives how many of
    // them to store before the code is returned (all of them for ioOk).
    IoResult injectedWrite(const std::string& absolute, std::size_t size, std::size_t& stored);
    // 152 for a not-ready drive; 150 for writing to a write-protected one.
    IoResult device(const std::string& absolute, bool writing, bool callHook = true);

    // Held by reads that may come from several threads at once (readAt):
    // they use up failure rules like any other call.
    std::mutex concurrentReads;

private:
    bool applies(const FailureRule& rule, Operation operation, const std::string& absolute,
                 const std::string& other) const;
    IoResult fire(FailureRule& rule, const std::string& absolute, bool callHook);
};

}  // namespace sys
