// PosixSystem's printer ports on real targets named by QUILLBOX_LPT1/2: a
// file, a FIFO nobody reads, and commands run through /bin/sh that read the
// job, fail, stop reading early, never read or never end.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/posix_system.h"

namespace sys {
namespace {

class PosixPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qb-printer-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        ::unsetenv("QUILLBOX_LPT1");
        ::unsetenv("QUILLBOX_LPT2");
    }
    void TearDown() override {
        system.printerCancelJob(0);
        system.printerCancelJob(1);
        ::unsetenv("QUILLBOX_LPT1");
        ::unsetenv("QUILLBOX_LPT2");
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static void target(const char* variable, const std::string& value) { ::setenv(variable, value.c_str(), 1); }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Ends the job, waiting for a command as long as it takes (or gives up
    // after 20 s, so a broken test cannot hang).
    PrinterJobEnd endJob(int port) {
        PrinterJobEnd end = PrinterJobEnd::Running;
        for (int i = 0; i < 200 && end == PrinterJobEnd::Running; ++i) end = system.printerEndJob(port, 100);
        return end;
    }

    std::string dir;
    PosixSystem system;
};

TEST_F(PosixPrinterTest, WithoutTargetThePortIsNotReady) {
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable);
    EXPECT_NE(system.printerWrite(0, "x"), ioOk);
    EXPECT_EQ(endJob(0), PrinterJobEnd::Done);
    EXPECT_EQ(system.printerStatus(2), kPrinterUnavailable);
}

TEST_F(PosixPrinterTest, AFileIsReadyAndAppendedToJobByJob) {
    const std::string path = dir + "/lpt2.out";
    target("QUILLBOX_LPT2", path);
    EXPECT_EQ(system.printerEncoding(1), PrinterEncoding::Cp437);
    EXPECT_EQ(system.printerStatus(1), kPrinterReady);
    EXPECT_EQ(system.printerWrite(1, "\x81\r\n"), ioOk);
    EXPECT_EQ(endJob(1), PrinterJobEnd::Done);
    EXPECT_EQ(system.printerWrite(1, "\x0c"), ioOk);
    EXPECT_EQ(endJob(1), PrinterJobEnd::Done);
    EXPECT_EQ(contents(path), "\x81\r\n\x0c");
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable) << "LPT1 has no target";
}

TEST_F(PosixPrinterTest, AnUnopenableTargetIsNotReady) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    target("QUILLBOX_LPT1", fifo);
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable) << "no reader: the open fails, it does not hang";
    EXPECT_EQ(endJob(0), PrinterJobEnd::Failed);

    target("QUILLBOX_LPT1", dir + "/missing/dir/file");
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable);
    EXPECT_EQ(endJob(0), PrinterJobEnd::Failed);
}

TEST_F(PosixPrinterTest, ACommandReadsTheJobOnItsInput) {
    const std::string out = dir + "/spooled";
    target("QUILLBOX_LPT1", "|cat > '" + out + "'; echo noise; echo more >&2");
    EXPECT_EQ(system.printerEncoding(0), PrinterEncoding::Utf8);
    EXPECT_EQ(system.printerStatus(0), kPrinterReady);
    EXPECT_EQ(system.printerWrite(0, "Formblatt f\xc3\xbcr\r\n"), ioOk);
    EXPECT_EQ(system.printerWrite(0, "\x0c"), ioOk);
    EXPECT_EQ(endJob(0), PrinterJobEnd::Done);
    EXPECT_EQ(contents(out), "Formblatt f\xc3\xbcr\r\n\x0c");
}

TEST_F(PosixPrinterTest, AFailingCommandFailsTheJob) {
    target("QUILLBOX_LPT1", "|cat > /dev/null; exit 3");
    EXPECT_EQ(system.printerWrite(0, "x"), ioOk);
    EXPECT_EQ(endJob(0), PrinterJobEnd::Failed);
}

TEST_F(PosixPrinterTest, ACommandThatStopsReadingBreaksTheJobWithoutEndingUs) {
    target("QUILLBOX_LPT1", "|exit 0");
    const std::string chunk(1 << 16, 'x');
    for (int i = 0; i < 64; ++i) (void)system.printerWrite(0, chunk);  // some may go before the command has gone
    EXPECT_EQ(endJob(0), PrinterJobEnd::Failed);
    // The next job starts afresh.
    target("QUILLBOX_LPT1", "|cat > /dev/null");
    EXPECT_EQ(system.printerStatus(0), kPrinterReady);
    EXPECT_EQ(system.printerWrite(0, "ok"), ioOk);
    EXPECT_EQ(endJob(0), PrinterJobEnd::Done);
}

TEST_F(PosixPrinterTest, AJobWithoutBytesRunsNoCommand) {
    const std::string marker = dir + "/ran";
    target("QUILLBOX_LPT1", "|touch '" + marker + "'");
    EXPECT_EQ(system.printerStatus(0), kPrinterReady);
    EXPECT_EQ(endJob(0), PrinterJobEnd::Done);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// Whether a process of that number exists (a reaped one does not).
bool Exists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// A command that never reads its input takes the job without holding us
// up, also one larger than the pipe holds; one that reads it and never
// ends is Running until it is stopped. Stopping ends the command.
TEST_F(PosixPrinterTest, CommandsThatNeverReadOrNeverEndAreStopped) {
    const std::string pidFile = dir + "/pid";
    struct Case {
        const char* name;
        std::string command;
    } cases[] = {
        {"never reads", "|echo $$ > '" + pidFile + "'; exec sleep 1000"},
        {"never ends", "|cat > /dev/null; echo $$ > '" + pidFile + "'; exec sleep 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(pidFile);
        target("QUILLBOX_LPT1", c.command);
        EXPECT_EQ(system.printerWrite(0, std::string(256 * 1024, 'x')), ioOk);
        // Running as long as it is looked at; here until it has said who it is.
        PrinterJobEnd end = PrinterJobEnd::Running;
        for (int i = 0; i < 200 && end == PrinterJobEnd::Running && !std::filesystem::exists(pidFile); ++i)
            end = system.printerEndJob(0, 100);
        ASSERT_EQ(end, PrinterJobEnd::Running);
        EXPECT_EQ(system.printerEndJob(0, 0), PrinterJobEnd::Running);
        pid_t pid = 0;
        for (int i = 0; i < 200 && pid == 0; ++i) {  // the file may be written in pieces
            std::ifstream(pidFile) >> pid;
            if (pid == 0) system.printerEndJob(0, 10);
        }
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(Exists(pid));
        system.printerCancelJob(0);
        EXPECT_FALSE(Exists(pid));
        EXPECT_EQ(system.printerEndJob(0, 0), PrinterJobEnd::Done) << "nothing open any more";
    }
}

}  // namespace
}  // namespace sys
