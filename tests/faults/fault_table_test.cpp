// One table: every write path of the programs (write_paths.h) under every
// kind of fault, on the fake system. Whatever happens, every stored file
// the path changes is afterwards byte for byte its old version or its new
// one, all of them together; a path that says it failed changed nothing,
// one that says it succeeded changed everything; and after a program that
// ended part way, the next start finds old or new and no leftover that it
// cannot clear.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/system/lockfile.h"
#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "tests/faults/write_paths.h"

namespace faults_test {
namespace {

using sys::FailureRule;
using sys::Operation;

std::vector<std::string> snapshot(sys::FakeSystem& system, const WritePath& path) {
    std::vector<std::string> files;
    for (const std::string& file : path.files) files.push_back(system.fileBytes(file).value_or("<missing>"));
    return files;
}

// The files before and after a run without a fault.
struct Versions {
    std::vector<std::string> before, after;
    // What the files hold now, in words: "old", "new", or neither (with the
    // size), so a failure says what went wrong without printing the bytes.
    std::string state(const std::vector<std::string>& now) const {
        std::string words;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!words.empty()) words += ' ';
            words += now[i] == before[i]  ? "old"
                     : now[i] == after[i] ? "new"
                                          : "neither(" + std::to_string(now[i].size()) + ")";
        }
        return words;
    }
    std::string all(const char* word) const {
        std::string words;
        for (std::size_t i = 0; i < before.size(); ++i) words += (i ? " " : "") + std::string(word);
        return words;
    }
};

Versions versionsOf(const WritePath& path) {
    sys::FakeSystem system;
    path.arrange(system, "");
    Versions v;
    v.before = snapshot(system, path);
    EXPECT_TRUE(path.run(system, "")) << path.name << ": fails without a fault";
    v.after = snapshot(system, path);
    for (std::size_t i = 0; i < v.before.size(); ++i)
        EXPECT_NE(v.before[i], v.after[i]) << path.name << ": " << path.files[i] << " does not change";
    return v;
}

// Nothing the programs leave in their directories but their files: the
// next write there clears what an ended program left.
void expectNoLeftovers(sys::FakeSystem& system) {
    for (const std::string& dir : WriteDirectories()) {
        sys::RemoveLeftovers(system, dir);
        std::vector<sys::DirEntry> entries;
        system.listDirectory(dir, entries);
        for (const sys::DirEntry& e : entries)
            EXPECT_FALSE(e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".$$$") << dir << "/" << e.name;
    }
}

// The next program can take the lock file of every stored file of the
// path, also after one that ended holding it, and nothing of it is left
// afterwards. A program that ended between making its lock file and
// writing its name into it leaves a lock that names nobody: that one
// counts by its age, so the next program may take it after the abandon
// limit, once its user agreed.
void expectLocksFree(sys::FakeSystem& system, const WritePath& path) {
    for (const std::string& file : path.files) {
        sys::LockFile lock(system);
        sys::IoResult io = lock.acquire(file);
        if (io == sys::ioLockViolation) {
            EXPECT_EQ(system.fileBytes(sys::LockFileName(file)).value_or("?"), "")
                << file << ": a lock naming its holder stays taken after the holder ended";
            system.advanceClock(sys::kLockAbandonedAfterSeconds + 1);
            io = lock.acquire(file);
            EXPECT_EQ(io, sys::ioLockAbandoned) << file;
            EXPECT_EQ(sys::BreakAbandonedLock(system, file, lock.holder()), sys::ioOk) << file;
            io = lock.acquire(file);
        }
        EXPECT_EQ(io, sys::ioOk) << file << ": its lock file stays taken";
        lock.release();
        EXPECT_FALSE(system.exists(sys::LockFileName(file))) << file;
    }
    for (const std::string& dir : WriteDirectories()) {
        std::vector<sys::DirEntry> entries;
        system.listDirectory(dir, entries);
        for (const sys::DirEntry& e : entries)
            EXPECT_EQ(e.name.find(".lck"), std::string::npos) << dir << "/" << e.name << " is left";
    }
}

struct Fault {
    const char* name;
    std::function<void(sys::FakeSystem&)> arm;
};

FailureRule writeRule(sys::IoResult code, int times, std::uint64_t afterBytes) {
    return {Operation::Write, "", code, times, 0, afterBytes};
}

const std::vector<Fault>& faults() {
    static const std::vector<Fault> all = {
        {"disk full from the start", [](sys::FakeSystem& s) { s.addFailure(writeRule(sys::ioDiskFull, -1, 0)); }},
        {"disk full after 100 bytes", [](sys::FakeSystem& s) { s.addFailure(writeRule(sys::ioDiskFull, -1, 100)); }},
        {"disk full after 3000 bytes", [](sys::FakeSystem& s) { s.addFailure(writeRule(sys::ioDiskFull, -1, 3000)); }},
        {"disk full after 20000 bytes",
         [](sys::FakeSystem& s) { s.addFailure(writeRule(sys::ioDiskFull, -1, 20000)); }},
        {"I/O error after 1500 bytes", [](sys::FakeSystem& s) { s.addFailure(writeRule(sys::ioWriteFault, 1, 1500)); }},
        {"I/O error pushing data to the medium",
         [](sys::FakeSystem& s) {
             s.addFailure({Operation::Flush, "", sys::ioWriteFault, 1});
         }},
        {"I/O error renaming",
         [](sys::FakeSystem& s) {
             s.addFailure({Operation::Rename, "", sys::ioGeneralFailure, 1});
         }},
        {"read-only filesystem", [](sys::FakeSystem& s) { s.setWriteProtected("/", true); }},
    };
    return all;
}

TEST(FaultTable, AfterEveryFaultEachPathLeavesTheOldOrTheNewVersionAndSaysWhich) {
    int cases = 0;
    for (const WritePath& path : WritePaths()) {
        const Versions v = versionsOf(path);
        for (const Fault& fault : faults()) {
            SCOPED_TRACE(std::string(path.name) + " / " + fault.name);
            sys::FakeSystem system;
            path.arrange(system, "");
            fault.arm(system);
            const bool succeeded = path.run(system, "");
            system.clearFailures();
            system.setWriteProtected("/", false);
            EXPECT_EQ(v.state(snapshot(system, path)), v.all(succeeded ? "new" : "old"));
            path.recover(system, "");
            EXPECT_EQ(v.state(snapshot(system, path)), v.all(succeeded ? "new" : "old")) << "after the next start";
            expectNoLeftovers(system);
            ++cases;
        }
    }
    RecordProperty("cases", cases);
}

// The program ends (killed, or the power goes) before each operation of the
// path in turn, and part way through a write: the next program finds the
// old or the new version of all files together.
TEST(FaultTable, AProgramEndingAtAnyStepLeavesTheOldOrTheNewVersion) {
    int cases = 0;
    for (const WritePath& path : WritePaths()) {
        const Versions v = versionsOf(path);
        std::vector<FailureRule> endings;
        for (std::uint64_t bytes : {1u, 1000u, 2200u, 10000u}) {
            FailureRule rule = writeRule(sys::ioOk, 1, bytes);
            rule.endsProcess = true;
            endings.push_back(rule);
        }
        bool ended = true;
        for (int step = 0; ended; ++step) {
            FailureRule rule{Operation::Any, "", sys::ioOk, 1, step};
            rule.endsProcess = true;
            SCOPED_TRACE(std::string(path.name) + " / ended before step " + std::to_string(step));
            sys::FakeSystem system;
            path.arrange(system, "");
            system.addFailure(rule);
            path.run(system, "");
            ended = system.processEnded();
            system.revive();
            system.clearFailures();
            path.recover(system, "");
            const std::string now = v.state(snapshot(system, path));
            EXPECT_TRUE(now == v.all("old") || now == v.all("new")) << now;
            expectNoLeftovers(system);
            expectLocksFree(system, path);
            ++cases;
        }
        for (const FailureRule& ending : endings) {
            SCOPED_TRACE(std::string(path.name) + " / ended part way through a write, after " +
                         std::to_string(ending.afterBytes) + " bytes");
            sys::FakeSystem system;
            path.arrange(system, "");
            system.addFailure(ending);
            path.run(system, "");
            system.revive();
            system.clearFailures();
            path.recover(system, "");
            const std::string now = v.state(snapshot(system, path));
            EXPECT_TRUE(now == v.all("old") || now == v.all("new")) << now;
            expectNoLeftovers(system);
            ++cases;
        }
    }
    RecordProperty("cases", cases);
}

// The lock file beside each stored file under its own faults: one that
// cannot be made, a full disk or an I/O error while its holder is written
// into it, and a lock left standing by another program, of this machine or
// another, running, ended or long gone. Each row says whether the path
// must go through (all files new) or give up (all old, a lock of someone
// else left as it was); nothing of the path's own lock stays behind.
std::string holderText(const std::string& machine, std::int64_t pid, std::int64_t since) {
    return "machine=" + machine + "\r\nuser=kollege\r\npid=" + std::to_string(pid) +
           "\r\ntime=" + std::to_string(since) + "\r\n";
}

struct LockFault {
    const char* name;
    std::function<void(sys::FakeSystem&, const std::string& lockPath)> arm;
    bool goesThrough;
};

const std::vector<LockFault>& lockFaults() {
    // Process numbers the fake system gives no program of its own.
    constexpr std::int64_t kEnded = 90001, kRunning = 90002;
    static const std::vector<LockFault> all = {
        {"the lock file cannot be made",
         [](sys::FakeSystem& s, const std::string& lock) {
             s.addFailure({Operation::Open, lock, sys::ioAccessDenied, -1});
         },
         false},
        {"the disk is full for the lock's text",
         [](sys::FakeSystem& s, const std::string& lock) {
             s.addFailure({Operation::Write, lock, sys::ioDiskFull, -1});
         },
         true},
        {"an I/O error writing the lock's text",
         [](sys::FakeSystem& s, const std::string& lock) {
             s.addFailure({Operation::Write, lock, sys::ioWriteFault, -1});
         },
         false},
        {"a lock of an ended program of this machine",
         [](sys::FakeSystem& s, const std::string& lock) {
             s.setProcessRunning(kEnded, false);
             s.putFile(lock, holderText(s.machineName(), kEnded, s.secondsSince1970()));
         },
         true},
        {"a lock of a running program of this machine",
         [](sys::FakeSystem& s, const std::string& lock) {
             s.setProcessRunning(kRunning, true);
             s.putFile(lock, holderText(s.machineName(), kRunning, s.secondsSince1970()));
         },
         false},
        {"a lock of another machine, just taken",
         [](sys::FakeSystem& s, const std::string& lock) {
             s.putFile(lock, holderText("ANDERERPC", kEnded, s.secondsSince1970()));
         },
         false},
        {"a lock of another machine, an hour old",
         [](sys::FakeSystem& s, const std::string& lock) {
             s.putFile(lock, holderText("ANDERERPC", kEnded, s.secondsSince1970() - 3600));
         },
         false},
    };
    return all;
}

// The paths that change a file on a share other programs work in: form
// files, notes and default lists. (A printout and the installer write
// files of this user alone.)
bool takesLockFile(const WritePath& path) {
    // A path that makes a new file does so with an exclusive create, which
    // needs no lock.
    if (!path.replacesInPlace) return false;
    for (const char* name : {"write a printout file", "install a sample form file over the user's",
                             "install the program over an older one"})
        if (std::string(path.name) == name) return false;
    return true;
}

TEST(FaultTable, TheLockFileOfEachStoredFileUnderItsOwnFaults) {
    for (const WritePath& path : WritePaths()) {
        if (!takesLockFile(path)) continue;
        const Versions v = versionsOf(path);
        for (const LockFault& fault : lockFaults()) {
            SCOPED_TRACE(std::string(path.name) + " / " + fault.name);
            sys::FakeSystem system;
            path.arrange(system, "");
            for (const std::string& file : path.files) fault.arm(system, sys::LockFileName(file));
            std::vector<std::optional<std::string>> planted;
            for (const std::string& file : path.files) planted.push_back(system.fileBytes(sys::LockFileName(file)));
            const bool succeeded = path.run(system, "");
            system.clearFailures();
            EXPECT_EQ(succeeded, fault.goesThrough);
            EXPECT_EQ(v.state(snapshot(system, path)), v.all(fault.goesThrough ? "new" : "old"));
            for (std::size_t i = 0; i < path.files.size(); ++i) {
                const std::optional<std::string> now = system.fileBytes(sys::LockFileName(path.files[i]));
                if (fault.goesThrough)
                    EXPECT_FALSE(now.has_value()) << path.files[i] << ": a lock is left";
                else if (planted[i].has_value())
                    EXPECT_EQ(now, planted[i]) << path.files[i] << ": another program's lock was touched";
                else
                    EXPECT_FALSE(now.has_value()) << path.files[i] << ": a lock is left";
            }
            expectNoLeftovers(system);
        }
    }
}

}  // namespace
}  // namespace faults_test
