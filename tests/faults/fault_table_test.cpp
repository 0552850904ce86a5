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
#include "quillbox/history/historyfile.h"
#include "tests/faults/write_paths.h"
#include "tests/store/form_bytes.h"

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
    EXPECT_TRUE(path.run(system, "").succeeded()) << path.name << ": fails without a fault";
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
        EXPECT_EQ(system.listDirectory(dir, entries), sys::ioOk);
        for (const sys::DirEntry& e : entries) {
            const std::string ext = e.name.size() > 4 ? e.name.substr(e.name.size() - 4) : "";
            EXPECT_FALSE(ext == ".$$$" || ext == ".jrn") << dir << "/" << e.name;
        }
    }
}

std::string formAt(const std::string& file, int number) {
    const auto at = static_cast<std::size_t>(number - 1) * kFormRecordSize;
    return at + kFormRecordSize <= file.size() ? file.substr(at, kFormRecordSize) : "<none>";
}

// The form file and its history agree: a change the history calls done is
// in the file, and holds the form as it was (a deletion, with its note) or
// as it became; a change in the file has its entry done, unless
// `entryMayLack` (a fault that hit the history alone lets a save go on
// without its entry, and the user is told).
void expectHistoryAgrees(sys::FakeSystem& system, const WritePath& path, const Versions& v, bool entryMayLack) {
    if (path.historyForm == 0) return;
    const std::string& formPath = path.files.front();
    std::unique_ptr<sys::File> formFile;
    ASSERT_EQ(system.open(formPath, sys::OpenMode::Read, formFile), sys::ioOk);
    hist::HistoryScan scan;
    ASSERT_EQ(hist::ReadHistory(system, formPath, formFile.get(), scan), sys::ioOk);
    const std::string now = system.fileBytes(formPath).value_or("");
    const bool changed = now == v.after.front();
    int done = 0;
    for (const hist::EntryInfo& entry : scan.entries) {
        if (entry.id <= path.historyMadeBefore) continue;
        EXPECT_NE(entry.state, hist::State::Open) << "entry " << entry.id << " was not judged";
        if (entry.state != hist::State::Done) continue;
        ++done;
        EXPECT_TRUE(changed) << "entry " << entry.id << " is done, the form file is not changed";
        EXPECT_EQ(entry.number, path.historyForm);
        hist::EntryContents contents;
        ASSERT_EQ(hist::ReadEntryOf(system, formPath, entry, contents), sys::ioOk);
        if (entry.shape == hist::Shape::Delete) {
            ASSERT_TRUE(contents.before.has_value());
            EXPECT_EQ(form_bytes::RecordBytes(*contents.before), formAt(v.before.front(), path.historyForm));
        } else {
            ASSERT_TRUE(contents.after.has_value());
            EXPECT_EQ(form_bytes::RecordBytes(*contents.after), formAt(v.after.front(), path.historyForm));
        }
        if (entry.shape == hist::Shape::Overwrite) {
            ASSERT_TRUE(contents.before.has_value());
            EXPECT_EQ(form_bytes::RecordBytes(*contents.before), formAt(v.before.front(), path.historyForm));
        }
        EXPECT_NE(contents.note.find(path.historyNote), std::string::npos) << "the note is kept";
    }
    EXPECT_LE(done, 1);
    if (changed && !entryMayLack) {
        EXPECT_EQ(done, 1) << "the change has no entry done";
    }
}

// A lock file the ended program held is taken over by the next one at
// once: it stands in nobody's way.
// One that ended between making its lock file and writing its text left
// no name in it: the next program asks its user before taking it away.
void expectLocksFree(sys::FakeSystem& system, const WritePath& path) {
    for (const std::string& file : path.files) {
        sys::LockFile lock(system);
        const std::int64_t slept = system.millisecondsSlept();
        sys::IoResult io = lock.acquire(file);
        if (io == sys::ioLockAbandoned) {
            EXPECT_TRUE(lock.holder().machine.empty()) << file << ": only a lock without its text is asked about";
            ASSERT_EQ(sys::BreakAbandonedLock(system, file, lock.holder()), sys::ioOk);
            io = lock.acquire(file);
        } else {
            EXPECT_EQ(system.millisecondsSlept(), slept) << file << ": nobody waited for a lock";
        }
        EXPECT_EQ(io, sys::ioOk) << file;
    }
}

struct Fault {
    const char* name;
    std::function<void(sys::FakeSystem&, const WritePath&)> arm;
};

// A lock file at each file the path changes, as `machine`'s program `pid`
// left it `age` seconds ago.
void putLocks(sys::FakeSystem& s, const WritePath& path, const std::string& machine, std::int64_t pid,
              std::int64_t age) {
    for (const std::string& file : path.files)
        s.putFile(sys::LockFileName(file), "machine=" + machine + "\r\nuser=anna\r\npid=" + std::to_string(pid) +
                                               "\r\ntime=" + std::to_string(s.secondsSince1970() - age) + "\r\n");
}

void failAtLocks(sys::FakeSystem& s, const WritePath& path, Operation operation, sys::IoResult code) {
    for (const std::string& file : path.files) s.addFailure({operation, sys::LockFileName(file), code, -1});
}

FailureRule writeRule(sys::IoResult code, int times, std::uint64_t afterBytes) {
    return {Operation::Write, "", code, times, 0, afterBytes};
}

const std::vector<Fault>& faults() {
    static const std::vector<Fault> all = {
        {"disk full from the start",
         [](sys::FakeSystem& s, const WritePath&) { s.addFailure(writeRule(sys::ioDiskFull, -1, 0)); }},
        {"disk full after 100 bytes",
         [](sys::FakeSystem& s, const WritePath&) { s.addFailure(writeRule(sys::ioDiskFull, -1, 100)); }},
        {"disk full after 3000 bytes",
         [](sys::FakeSystem& s, const WritePath&) { s.addFailure(writeRule(sys::ioDiskFull, -1, 3000)); }},
        {"disk full after 20000 bytes",
         [](sys::FakeSystem& s, const WritePath&) { s.addFailure(writeRule(sys::ioDiskFull, -1, 20000)); }},
        {"I/O error after 1500 bytes",
         [](sys::FakeSystem& s, const WritePath&) { s.addFailure(writeRule(sys::ioWriteFault, 1, 1500)); }},
        // Every write after the first bytes fails, also the one that would
        // undo the failed write.
        {"I/O error after 68 bytes, every write",
         [](sys::FakeSystem& s, const WritePath&) { s.addFailure(writeRule(sys::ioWriteFault, -1, 68)); }},
        // The same in the stored files alone: what the path keeps beside
        // them is written, the undoing fails.
        {"I/O error after 68 bytes of the changed files, every write",
         [](sys::FakeSystem& s, const WritePath& p) {
             for (const std::string& file : p.files) {
                 FailureRule rule = writeRule(sys::ioWriteFault, -1, 68);
                 rule.path = file;
                 s.addFailure(rule);
             }
         }},
        {"I/O error pushing data to the medium",
         [](sys::FakeSystem& s, const WritePath&) {
             s.addFailure({Operation::Flush, "", sys::ioWriteFault, 1});
         }},
        {"I/O error renaming",
         [](sys::FakeSystem& s, const WritePath&) {
             s.addFailure({Operation::Rename, "", sys::ioGeneralFailure, 1});
         }},
        {"read-only filesystem", [](sys::FakeSystem& s, const WritePath&) { s.setWriteProtected("/", true); }},
        // The lock files that guard the stored files between machines.
        {"a lock file cannot be made",
         [](sys::FakeSystem& s, const WritePath& p) { failAtLocks(s, p, Operation::Open, sys::ioAccessDenied); }},
        {"a lock file's text does not fit on the disk",
         [](sys::FakeSystem& s, const WritePath& p) { failAtLocks(s, p, Operation::Write, sys::ioDiskFull); }},
        {"a lock file cannot be removed",
         [](sys::FakeSystem& s, const WritePath& p) { failAtLocks(s, p, Operation::Erase, sys::ioWriteFault); }},
        {"another machine holds the locks",
         [](sys::FakeSystem& s, const WritePath& p) { putLocks(s, p, "PC2", 12, 0); }},
        {"another machine left the locks long ago",
         [](sys::FakeSystem& s, const WritePath& p) {
             putLocks(s, p, "PC2", 12, sys::kLockAbandonedAfterSeconds + 1);
         }},
        {"an ended program of this machine left the locks",
         [](sys::FakeSystem& s, const WritePath& p) { putLocks(s, p, "FAKEPC", 55, 0); }},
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
            fault.arm(system, path);
            const Outcome outcome = path.run(system, "");
            const bool succeeded = outcome.kind == Outcome::Succeeded;
            system.clearFailures();
            system.setWriteProtected("/", false);
            // A path that says it could not undo its write leaves the
            // repair to the next start.
            if (outcome.kind != Outcome::ReportedDamage) {
                EXPECT_EQ(v.state(snapshot(system, path)), v.all(succeeded ? "new" : "old"));
            }
            path.recover(system, "");
            EXPECT_EQ(v.state(snapshot(system, path)), v.all(succeeded ? "new" : "old")) << "after the next start";
            expectHistoryAgrees(system, path, v, true);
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
        // Part way through a write of the stored file itself, between the
        // fields a save changes.
        FailureRule inFile = writeRule(sys::ioOk, 1, 70);
        inFile.path = path.files.front();
        inFile.endsProcess = true;
        endings.push_back(inFile);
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
            expectHistoryAgrees(system, path, v, false);
            expectNoLeftovers(system);
            expectLocksFree(system, path);
            ++cases;
        }
        for (const FailureRule& ending : endings) {
            SCOPED_TRACE(std::string(path.name) + " / ended part way through a write, after " +
                         std::to_string(ending.afterBytes) + " bytes" +
                         (ending.path.empty() ? "" : " of " + ending.path));
            sys::FakeSystem system;
            path.arrange(system, "");
            system.addFailure(ending);
            path.run(system, "");
            system.revive();
            system.clearFailures();
            path.recover(system, "");
            const std::string now = v.state(snapshot(system, path));
            EXPECT_TRUE(now == v.all("old") || now == v.all("new")) << now;
            expectHistoryAgrees(system, path, v, false);
            expectNoLeftovers(system);
            ++cases;
        }
    }
    RecordProperty("cases", cases);
}

// The lock files under their own faults, each with the outcome it must
// have: a path goes through (all files new, no lock of its own left) or
// gives up (all files old), and a lock another program holds or left is
// never touched, however long the path waited for it.
struct LockFault {
    const char* name;
    std::function<void(sys::FakeSystem&, const WritePath&)> arm;
    bool goesThrough;
};

const std::vector<LockFault>& lockFaults() {
    // A process number the fake system gives no program of its own.
    constexpr std::int64_t kRunning = 90002;
    static const std::vector<LockFault> all = {
        {"a lock file cannot be made",
         [](sys::FakeSystem& s, const WritePath& p) { failAtLocks(s, p, Operation::Open, sys::ioAccessDenied); },
         false},
        {"a lock file's text does not fit on the disk",
         [](sys::FakeSystem& s, const WritePath& p) { failAtLocks(s, p, Operation::Write, sys::ioDiskFull); }, true},
        {"an I/O error writing a lock file's text",
         [](sys::FakeSystem& s, const WritePath& p) { failAtLocks(s, p, Operation::Write, sys::ioWriteFault); }, false},
        {"an ended program of this machine left the locks",
         [](sys::FakeSystem& s, const WritePath& p) { putLocks(s, p, "FAKEPC", 55, 0); }, true},
        {"a running program of this machine holds the locks",
         [](sys::FakeSystem& s, const WritePath& p) {
             s.setProcessRunning(kRunning, true);
             putLocks(s, p, "FAKEPC", kRunning, 0);
         },
         false},
        {"another machine holds the locks",
         [](sys::FakeSystem& s, const WritePath& p) { putLocks(s, p, "PC2", 12, 0); }, false},
        {"another machine left the locks long ago",
         [](sys::FakeSystem& s, const WritePath& p) { putLocks(s, p, "PC2", 12, sys::kLockAbandonedAfterSeconds + 1); },
         false},
    };
    return all;
}

// The paths that replace a file in place that other programs of a share
// work in: form files, notes, default lists. (A new file is made with an
// exclusive create; a printout and the installer write files of this user
// alone.)
bool takesLockFile(const WritePath& path) {
    if (!path.replacesInPlace) return false;
    for (const char* name : {"write a printout file", "install a sample form file over the user's",
                             "install the program over an older one"})
        if (std::string(path.name) == name) return false;
    return true;
}

void expectEachLockFaultEndsAsItMust(const WritePath& path) {
    const Versions v = versionsOf(path);
    for (const LockFault& fault : lockFaults()) {
        SCOPED_TRACE(std::string(path.name) + " / " + fault.name);
        sys::FakeSystem system;
        path.arrange(system, "");
        fault.arm(system, path);
        std::vector<std::optional<std::string>> planted;
        for (const std::string& file : path.files) planted.push_back(system.fileBytes(sys::LockFileName(file)));
        const bool succeeded = path.run(system, "").succeeded();
        system.clearFailures();
        EXPECT_EQ(succeeded, fault.goesThrough);
        EXPECT_EQ(v.state(snapshot(system, path)), v.all(fault.goesThrough ? "new" : "old"));
        for (std::size_t i = 0; i < path.files.size(); ++i) {
            const std::optional<std::string> now = system.fileBytes(sys::LockFileName(path.files[i]));
            if (planted[i].has_value() && !fault.goesThrough)
                EXPECT_EQ(now, planted[i]) << path.files[i] << ": another program's lock was touched";
            else
                EXPECT_FALSE(now.has_value()) << path.files[i] << ": a lock is left";
        }
        expectNoLeftovers(system);
    }
}

TEST(FaultTable, EachLockFileFaultEndsAsItMust) {
    for (const WritePath& path : WritePaths())
        if (takesLockFile(path)) expectEachLockFaultEndsAsItMust(path);
}

}  // namespace
}  // namespace faults_test
