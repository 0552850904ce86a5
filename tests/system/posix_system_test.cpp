// What only the real system shows: root and the mode bits, a device error
// from a real call, the disk-full device, the process values.
#include "platform/system/posix_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/path.h"

namespace sys {
namespace {

// Puts real files, links, sockets and devices in place, partly by direct system calls, and checks
// how PosixSystem reports them. gtest builds a new fixture for each test, so each gets its own
// PosixSystem and its own directory under /tmp, and a hook set in one test does not reach the
// next. Environment variables belong to the whole process instead, so the test that sets them also
// unsets them.
class PosixSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qb-posix-XXXXXX";
        // mkdtemp writes the final name over the six X's, so the pattern has to be a writable
        // array and is copied to dir only afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error_code remove_all does not throw on a file system error, so a failed cleanup
        // does not turn into a test failure.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string dir;
    PosixSystem system;
};

TEST_F(PosixSystemTest, ModeBitsDecideWritabilityAlsoForRoot) {
    const std::string path = dir + "/form.dat";
    std::unique_ptr<File> f;
    ASSERT_EQ(system.open(path, OpenMode::Create, f), ioOk);
    ASSERT_EQ(f->close(), ioOk);

    struct Case {
        mode_t mode;
        bool writable;
    };
    // Write bits for anybody make it writable for root; for others access() decides.
    const Case cases[] = {{0444, false}, {0400, false}, {0000, false},
                          {0644, true},  {0600, true},  {0060, ::geteuid() == 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        EXPECT_EQ(system.isWritable(path), c.writable) << std::oct << c.mode;
        EXPECT_EQ(system.open(path, OpenMode::ReadWrite, f), c.writable ? ioOk : ioAccessDenied) << std::oct << c.mode;
        if (f) (void)f->close();  // only opened
    }
}

TEST_F(PosixSystemTest, DeviceErrorCallsTheHookBeforeReturning) {
    // Opening a Unix socket fails with ENXIO: the real "device not ready" path.
    const std::string path = dir + "/socket";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, because memcpy below also copies the terminating zero into the fixed array.
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    // The hook and the result of open() go into one log, so the order of the entries shows which
    // came first.
    std::vector<std::string> log;
    system.setCriticalErrorHook(
        [&](int code, const std::string& drive) { log.push_back("hook " + std::to_string(code) + " " + drive); });
    std::unique_ptr<File> f;
    // The argument is evaluated before push_back appends it, so a hook called inside open() logs
    // ahead of the result.
    log.push_back("result " + std::to_string(system.open(path, OpenMode::Read, f)));
    ::close(s);

    const std::vector<std::string> expected = {"hook 2 " + system.mountPoint(dir), "result 152"};
    EXPECT_EQ(log, expected);
}

TEST_F(PosixSystemTest, FullDeviceGivesDiskFull) {
    if (!system.exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::unique_ptr<File> f;
    ASSERT_EQ(system.open("/dev/full", OpenMode::ReadWrite, f), ioOk);
    // /dev/full can be opened like any device, but each write to it fails with ENOSPC.
    EXPECT_EQ(f->write("abc", 3), ioDiskFull);
    EXPECT_EQ(f->flush(), ioOk);  // nothing to flush on a device
}

// The bytes read stay readable when another program cuts the file short
// after the read (a mapped page would end the program with SIGBUS), and
// the next read comes up short; a device is read all the same.
TEST_F(PosixSystemTest, ReadAtSurvivesAFileCutShortByAnotherProgram) {
    const std::string path = dir + "/cut.dat";
    const std::string bytes(256 * 1024, 'Q');
    std::unique_ptr<File> f;
    ASSERT_EQ(system.open(path, OpenMode::Create, f), ioOk);
    ASSERT_EQ(f->write(bytes.data(), bytes.size()), ioOk);
    std::string piece(bytes.size() / 2, '\0');
    std::size_t got = 0;
    ASSERT_EQ(f->readAt(0, piece.data(), piece.size(), got), ioOk);
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    EXPECT_EQ(piece.substr(0, got), bytes.substr(0, bytes.size() / 2));
    ASSERT_EQ(f->readAt(static_cast<std::int64_t>(piece.size()), piece.data(), piece.size(), got), ioOk);
    EXPECT_EQ(got, 0u);

    ASSERT_EQ(system.open("/dev/zero", OpenMode::Read, f), ioOk);
    std::string zeros(100, 'x');
    ASSERT_EQ(f->readAt(0, zeros.data(), zeros.size(), got), ioOk);
    EXPECT_EQ(zeros.substr(0, got), std::string(100, '\0'));
}

TEST_F(PosixSystemTest, ListingIncludesDotDotAndFollowsLinks) {
    ASSERT_EQ(system.makeDirectory(dir + "/target"), ioOk);
    ASSERT_EQ(::symlink((dir + "/target").c_str(), (dir + "/link").c_str()), 0);
    ASSERT_EQ(::symlink((dir + "/nowhere").c_str(), (dir + "/dangling").c_str()), 0);
    std::vector<DirEntry> entries;
    ASSERT_EQ(system.listDirectory(dir, entries), ioOk);
    std::vector<std::string> dirs, files;
    for (const DirEntry& e : entries) (e.isDirectory ? dirs : files).push_back(e.name);
    // A directory is listed in no fixed order; files needs no sorting with its single expected
    // entry.
    std::sort(dirs.begin(), dirs.end());
    EXPECT_EQ(dirs, (std::vector<std::string>{"..", "link", "target"}));
    EXPECT_EQ(files, (std::vector<std::string>{"dangling"}));
}

TEST_F(PosixSystemTest, EnvironmentNamesIgnoreCaseExactMatchFirst) {
    ::setenv("QB_TEST_Path", "mixed", 1);
    EXPECT_EQ(system.environment("QB_TEST_PATH"), "mixed");
    EXPECT_EQ(system.environment("qb_test_path"), "mixed");
    ::setenv("QB_TEST_PATH", "upper", 1);
    // Both spellings are now set, so a search that ignored case from the start could return either
    // one.
    EXPECT_EQ(system.environment("QB_TEST_PATH"), "upper");
    EXPECT_EQ(system.environment("QB_TEST_Path"), "mixed");
    ::unsetenv("QB_TEST_Path");
    ::unsetenv("QB_TEST_PATH");
    EXPECT_EQ(system.environment("QB_TEST_PATH"), std::nullopt);
}

TEST_F(PosixSystemTest, ProcessValues) {
    const std::string program = system.programPath();
    // Ties the test to the name of the test executable: renaming that breaks this line.
    EXPECT_EQ(fileNameOf(program), "system_tests");
    EXPECT_TRUE(system.exists(program));
    EXPECT_GT(system.availableMemory(), 0u);

    const DateTime t = system.now();
    // Catches a year left as struct tm counts it, where 2024 would be 124.
    EXPECT_GE(t.year, 2020);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.dayOfWeek >= 0 && t.dayOfWeek <= 6);
}

// A thread held to one processor (as taskset holds a program) is told one.
TEST_F(PosixSystemTest, ProcessorsAreThoseTheProgramMayRunOn) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(system.processors(), CPU_COUNT(&all));
    int held = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        if (::sched_setaffinity(0, sizeof one, &one) == 0) held = system.processors();
    }).join();
    EXPECT_EQ(held, 1);
}

// A thread kept off the caller's processor may run on every other one the
// program may use, and on that one not.
TEST_F(PosixSystemTest, AThreadKeptOffThisProcessorRunsBesideIt) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "one processor";
    std::atomic<bool> go{false};
    int ranOn = -1;
    std::thread thread([&] {
        while (!go) std::this_thread::yield();
        ranOn = ::sched_getcpu();
    });
    const int here = ::sched_getcpu();
    system.keepOffThisProcessor(thread);
    const bool stayed = ::sched_getcpu() == here;  // else the caller moved meanwhile
    cpu_set_t kept;
    ASSERT_EQ(::pthread_getaffinity_np(thread.native_handle(), sizeof kept, &kept), 0);
    go = true;
    thread.join();
    if (!stayed) GTEST_SKIP() << "the caller moved to another processor";
    cpu_set_t expected = all;
    CPU_CLR(here, &expected);
    EXPECT_TRUE(CPU_EQUAL(&kept, &expected));
    EXPECT_NE(ranOn, here);
}

TEST_F(PosixSystemTest, BeepGoesToTheSpeaker) {
    std::vector<std::pair<int, int>> tones;
    PosixSystem withSpeaker([&](int hz, int ms) { tones.emplace_back(hz, ms); });
    withSpeaker.beep(3000, 15);
    withSpeaker.beep(440, 100);
    EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{3000, 15}, {440, 100}}));
    system.beep(3000, 15);  // no speaker: nothing, and no crash
}

}  // namespace
}  // namespace sys
