// PosixSystem's printer ports on real targets named by QUILLBOX_LPT1/2: a
// file, a FIFO nobody reads, and commands run through /bin/sh that read the
// job, fail, or stop reading early.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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
        system.printerEndJob(0);
        system.printerEndJob(1);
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

    std::string dir;
    PosixSystem system;
};

TEST_F(PosixPrinterTest, WithoutTargetThePortIsNotReady) {
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable);
    EXPECT_NE(system.printerWrite(0, "x"), ioOk);
    EXPECT_EQ(system.printerEndJob(0), ioOk);
    EXPECT_EQ(system.printerStatus(2), kPrinterUnavailable);
}

TEST_F(PosixPrinterTest, AFileIsReadyAndAppendedToJobByJob) {
    const std::string path = dir + "/lpt2.out";
    target("QUILLBOX_LPT2", path);
    EXPECT_EQ(system.printerEncoding(1), PrinterEncoding::Cp437);
    EXPECT_EQ(system.printerStatus(1), kPrinterReady);
    EXPECT_EQ(system.printerWrite(1, "\x81\r\n"), ioOk);
    EXPECT_EQ(system.printerEndJob(1), ioOk);
    EXPECT_EQ(system.printerWrite(1, "\x0c"), ioOk);
    EXPECT_EQ(system.printerEndJob(1), ioOk);
    EXPECT_EQ(contents(path), "\x81\r\n\x0c");
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable) << "LPT1 has no target";
}

TEST_F(PosixPrinterTest, AnUnopenableTargetIsNotReady) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    target("QUILLBOX_LPT1", fifo);
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable) << "no reader: the open fails, it does not hang";
    EXPECT_EQ(system.printerEndJob(0), ioWriteFault);

    target("QUILLBOX_LPT1", dir + "/missing/dir/file");
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable);
    EXPECT_EQ(system.printerEndJob(0), ioWriteFault);
}

TEST_F(PosixPrinterTest, ACommandReadsTheJobOnItsInput) {
    const std::string out = dir + "/spooled";
    target("QUILLBOX_LPT1", "|cat > '" + out + "'; echo noise; echo more >&2");
    EXPECT_EQ(system.printerEncoding(0), PrinterEncoding::Utf8);
    EXPECT_EQ(system.printerStatus(0), kPrinterReady);
    EXPECT_EQ(system.printerWrite(0, "Formblatt f\xc3\xbcr\r\n"), ioOk);
    EXPECT_EQ(system.printerWrite(0, "\x0c"), ioOk);
    EXPECT_EQ(system.printerEndJob(0), ioOk);
    EXPECT_EQ(contents(out), "Formblatt f\xc3\xbcr\r\n\x0c");
}

TEST_F(PosixPrinterTest, AFailingCommandFailsTheJob) {
    target("QUILLBOX_LPT1", "|cat > /dev/null; exit 3");
    EXPECT_EQ(system.printerWrite(0, "x"), ioOk);
    EXPECT_EQ(system.printerEndJob(0), ioWriteFault);
}

TEST_F(PosixPrinterTest, ACommandThatStopsReadingBreaksTheJobWithoutEndingUs) {
    target("QUILLBOX_LPT1", "|exit 0");
    const std::string chunk(1 << 16, 'x');
    IoResult result = ioOk;
    for (int i = 0; i < 64 && result == ioOk; ++i) result = system.printerWrite(0, chunk);
    EXPECT_EQ(result, ioWriteFault);
    EXPECT_EQ(system.printerStatus(0), kPrinterUnavailable);
    EXPECT_EQ(system.printerEndJob(0), ioWriteFault);
    // The next job starts afresh.
    target("QUILLBOX_LPT1", "|cat > /dev/null");
    EXPECT_EQ(system.printerStatus(0), kPrinterReady);
    EXPECT_EQ(system.printerWrite(0, "ok"), ioOk);
    EXPECT_EQ(system.printerEndJob(0), ioOk);
}

TEST_F(PosixPrinterTest, AJobWithoutBytesRunsNoCommand) {
    const std::string marker = dir + "/ran";
    target("QUILLBOX_LPT1", "|touch '" + marker + "'");
    EXPECT_EQ(system.printerStatus(0), kPrinterReady);
    EXPECT_EQ(system.printerEndJob(0), ioOk);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace sys
