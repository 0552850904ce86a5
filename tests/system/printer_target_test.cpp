// The pure parts of the printer ports and the fake's ports: which target a
// variable names, the BIOS status byte of a port's status register, and the
// played status bytes and recorded output of FakeSystem.
#include <gtest/gtest.h>

#include "platform/system/fake/fake_system.h"
#include "platform/system/printer.h"

namespace sys {
namespace {

TEST(PrinterTarget, VariableValues) {
    using Kind = PrinterTarget::Kind;
    struct Case {
        std::optional<std::string_view> value;
        bool present;
        Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {std::nullopt, false, Kind::Device, ""},
        {"", false, Kind::Device, ""},
        {"|", false, Kind::Device, ""},
        {"|  \t", false, Kind::Device, ""},
        {"/dev/lp0", true, Kind::Device, "/dev/lp0"},
        {"drucker.txt", true, Kind::Device, "drucker.txt"},
        {"|lp -d büro", true, Kind::Command, "lp -d büro"},
        {"| lp", true, Kind::Command, " lp"},
        {"a|b", true, Kind::Device, "a|b"},
    };
    for (const Case& c : cases) {
        const std::string shown = c.value ? std::string(*c.value) : "(unset)";
        const std::optional<PrinterTarget> target = ParsePrinterTarget(c.value);
        ASSERT_EQ(target.has_value(), c.present) << shown;
        if (!target) continue;
        EXPECT_EQ(target->kind, c.kind) << shown;
        EXPECT_EQ(target->text, c.text) << shown;
    }
    EXPECT_EQ(PrinterVariable(0), "QUILLBOX_LPT1");
    EXPECT_EQ(PrinterVariable(1), "QUILLBOX_LPT2");
}

// Hardware status register: bit 7 not busy, 6 acknowledge (active low),
// 5 out of paper, 4 selected, 3 error (active low), 0-2 unused.
TEST(PrinterTarget, BiosStatusFromTheStatusRegister) {
    struct Case {
        std::uint8_t reg, bios;
    };
    const Case cases[] = {
        {0xD8, 0x90},  // idle printer: not busy, no acknowledge, selected, no error
        {0xDF, 0x90},  // the unused bits are dropped
        {0x58, 0x10},  // busy, selected
        {0xF8, 0xB0},  // out of paper, selected
        {0xD0, 0x98},  // selected with the error line low: I/O error
        {0x98, 0xD0},  // acknowledge line low: acknowledge
        {0x00, 0x48},  // nothing connected: every line low
    };
    for (const Case& c : cases) EXPECT_EQ(BiosPrinterStatus(c.reg), c.bios) << int(c.reg);
}

TEST(FakePrinter, PlaysStatusesAndKeepsTheLast) {
    FakeSystem system;
    EXPECT_EQ(system.printerStatus(0), kPrinterReady);
    system.setPrinterStatuses(1, {0x90, 0x80});
    EXPECT_EQ(system.printerStatus(1), 0x90);
    EXPECT_EQ(system.printerStatus(1), 0x80);
    EXPECT_EQ(system.printerStatus(1), 0x80);
    EXPECT_EQ(system.printerStatus(0), kPrinterReady) << "each port plays its own";
    EXPECT_EQ(system.printerStatusQueries(1), 3);
    EXPECT_EQ(system.printerStatus(2), kPrinterUnavailable);
    EXPECT_EQ(system.printerStatus(-1), kPrinterUnavailable);
}

TEST(FakePrinter, RecordsBytesFailsOnDemandAndEndsJobs) {
    FakeSystem system;
    EXPECT_EQ(system.printerWrite(0, std::string_view("A\0\x0c", 3)), ioOk);
    EXPECT_EQ(system.printed(0), std::string("A\0\x0c", 3));
    EXPECT_EQ(system.printed(1), "");

    system.setPrinterWritesFail(0, true);
    EXPECT_EQ(system.printerWrite(0, "B"), ioWriteFault);
    EXPECT_EQ(system.printed(0).size(), 3u);
    system.setPrinterWritesFail(0, false);

    system.setPrinterJobEnd(0, PrinterJobEnd::Failed);
    EXPECT_EQ(system.printerEndJob(0, 0), PrinterJobEnd::Failed);
    EXPECT_EQ(system.printerEndJob(0, 0), PrinterJobEnd::Done) << "the end is for one job";
    EXPECT_EQ(system.printerJobsEnded(0), 2);
    system.setPrinterJobEnd(0, PrinterJobEnd::Running);
    EXPECT_EQ(system.printerEndJob(0, 0), PrinterJobEnd::Running);
    EXPECT_EQ(system.printerEndJob(0, 0), PrinterJobEnd::Running) << "until it is stopped";
    system.printerCancelJob(0);
    EXPECT_EQ(system.printerEndJob(0, 0), PrinterJobEnd::Done);
    EXPECT_EQ(system.printerJobsCancelled(0), 1);
    EXPECT_EQ(system.printerWrite(5, "x"), ioInvalidHandle);
    EXPECT_EQ(system.printerEncoding(1), PrinterEncoding::Cp437);
    system.setPrinterEncoding(1, PrinterEncoding::Utf8);
    EXPECT_EQ(system.printerEncoding(1), PrinterEncoding::Utf8);
}

}  // namespace
}  // namespace sys
