// One table: every write path of the programs (write_paths.h) under every
// kind of fault, on the fake system. Whatever happens, every stored file
// the path changes is afterwards byte for byte its old version or its new
// one, all of them together; a path that says it failed changed nothing,
// one that says it succeeded changed everything; and after a program that
// ended part way, the next start finds old or new and no leftover that it
// cannot clear.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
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

}  // namespace
}  // namespace faults_test
