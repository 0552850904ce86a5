// A printer job on the fake system's ports: the bytes of a line and of a
// job, the "not ready" set, a printer that goes off line before or during
// the job, failed writes and spoolers, and the encoding per target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "quillbox/output/printchannel.h"

namespace {

using sys::FakeSystem;

TEST(PrintChannel, NotReadyIsASetOfWholeStatusBytes) {
    for (int status = 0; status < 256; ++status) {
        static const std::vector<int> notReady = {0x01, 0x08, 0x09, 0x18, 0x19, 0x20, 0x21,
                                                  0x28, 0x29, 0x30, 0x31, 0x38, 0x80, 0xC8};
        const bool expected = std::find(notReady.begin(), notReady.end(), status) != notReady.end();
        EXPECT_EQ(PrinterNotReady(static_cast<std::uint8_t>(status)), expected) << std::hex << status;
    }
}

TEST(PrintChannel, LineBytesWithMarginAndBlankLines) {
    FakeSystem system;
    PrinterJob job(system, 1, true);
    job.printLine("Firma/Name: X");
    job.clearBlankLineMark();
    job.printLine("Typ");
    job.printLine(std::string(120, 'z'));
    EXPECT_FALSE(job.error());
    EXPECT_EQ(system.printed(1),
              "      Firma/Name: X\r\n\n      Typ\r\n" + std::string(6, ' ') + std::string(94, 'z') + "\r\n\n");
    EXPECT_EQ(system.printed(0), "");
    EXPECT_TRUE(system.beeps().empty());

    FakeSystem plain;
    PrinterJob noBlanks(plain, 0, false);
    noBlanks.printLine("a");
    EXPECT_EQ(plain.printed(0), "      a\r\n");
}

TEST(PrintChannel, JobSendsLinesThenFormFeedAndEndsTheJob) {
    FakeSystem system;
    PrinterJob job(system, 0, true);
    EXPECT_FALSE(job.print({{"eins", false}, {"zwei", true}, {"drei", true}}, {}));
    EXPECT_EQ(system.printed(0), "      eins\r\n      zwei\r\n\n      drei\r\n\n\x0c");
    EXPECT_EQ(system.printerJobsEnded(0), 1);
    EXPECT_EQ(system.printerStatusQueries(0), 2 * static_cast<int>(system.printed(0).size()))
        << "the status is read before and after every character";
}

// Status bytes that count as ready although some of their bits say otherwise.
TEST(PrintChannel, OddReadyStatusesPrint) {
    for (const std::uint8_t status : {0x90, 0x10, 0x11, 0xA0, 0xB0}) {
        FakeSystem system;
        system.setPrinterStatuses(0, {status});
        PrinterJob job(system, 0, false);
        EXPECT_FALSE(job.print({{"x", false}}, {})) << int(status);
        EXPECT_EQ(system.printed(0), "      x\r\n\x0c") << int(status);
    }
}

TEST(PrintChannel, OffLineBeforeTheJobSendsNothingAndBeepsOnce) {
    FakeSystem system;
    system.setPrinterStatuses(0, {0x80});
    PrinterJob job(system, 0, true);
    EXPECT_TRUE(job.print({{"eins", true}, {"zwei", true}}, {}));
    EXPECT_EQ(system.printed(0), "") << "neither a character nor the form feed";
    EXPECT_EQ(system.beeps().size(), 1u);
    EXPECT_EQ(system.printerStatusQueries(0), 2) << "the first character, then the form feed";
    EXPECT_EQ(system.printerJobsEnded(0), 1);
}

TEST(PrintChannel, PrinterFailingMidLineStopsTheRestButTriesTheFormFeed) {
    FakeSystem system;
    // Ready before and after "  " (four queries), then out of paper after the
    // third blank; ready again for the form feed.
    system.setPrinterStatuses(0, {0x90, 0x90, 0x90, 0x90, 0x90, 0x20, 0x90});
    PrinterJob job(system, 0, true);
    EXPECT_FALSE(job.print({{"eins", true}, {"zwei", true}}, {})) << "the form feed went out: its result counts";
    EXPECT_EQ(system.printed(0), "   \x0c");
    EXPECT_EQ(system.beeps().size(), 1u);
}

TEST(PrintChannel, FailedWritesAndFailedSpoolersFailTheJob) {
    FakeSystem broken;
    broken.setPrinterWritesFail(0, true);
    EXPECT_TRUE(PrinterJob(broken, 0, false).print({{"x", false}}, {}));

    FakeSystem spooler;
    spooler.setPrinterJobEnd(1, sys::PrinterJobEnd::Failed);
    EXPECT_TRUE(PrinterJob(spooler, 1, false).print({{"x", false}}, {}));
    EXPECT_EQ(spooler.printed(1), "      x\r\n\x0c");
}

// A command still running once it has the job is waited for while the
// caller says so, then stopped: the job has failed.
TEST(PrintChannel, ACommandThatDoesNotEndIsWaitedForThenStopped) {
    FakeSystem system;
    system.setPrinterJobEnd(0, sys::PrinterJobEnd::Running);
    int asked = 0;
    EXPECT_TRUE(PrinterJob(system, 0, false).print({{"x", false}}, [&] { return ++asked < 3; }));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(system.printerJobsCancelled(0), 1);
    EXPECT_EQ(system.printed(0), "      x\r\n\x0c");

    system.setPrinterJobEnd(0, sys::PrinterJobEnd::Running);
    EXPECT_TRUE(PrinterJob(system, 0, false).print({{"x", false}}, {})) << "no one to wait: stopped at once";
    EXPECT_EQ(system.printerJobsCancelled(0), 2);
}

TEST(PrintChannel, EncodingFollowsTheTarget) {
    const std::string line = "f\x81r \xC4\xCD";  // für ─═
    FakeSystem device;
    PrinterJob(device, 0, false).print({{line, false}}, {});
    EXPECT_EQ(device.printed(0), "      " + line + "\r\n\x0c");

    FakeSystem spooler;
    spooler.setPrinterEncoding(0, sys::PrinterEncoding::Utf8);
    PrinterJob(spooler, 0, false).print({{line, false}}, {});
    EXPECT_EQ(spooler.printed(0), "      für ─═\r\n\x0c");
}

}  // namespace
