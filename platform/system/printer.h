// Printer ports as the programs see them: LPT1 and LPT2, each reporting a
// status byte in the PC BIOS's terms and taking the bytes of a print job.
//
// A port's target comes from the environment: QUILLBOX_LPT1 / QUILLBOX_LPT2
// hold either a path (a parallel-port device reports its real status; any
// other file counts as ready and is appended to) or "|command", a command
// run with /bin/sh -c exactly as the user wrote it, which reads the job on
// its standard input (a spooler such as lp). Nothing else ever becomes part
// of that command line. The command runs in a process group of its own, so
// stopping it stops what it started.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

inline constexpr int kPrinterPortCount = 2;  // port 0 is LPT1, port 1 is LPT2

// Bits of the BIOS printer status byte.
enum : std::uint8_t {
    psTimeOut = 0x01,
    psIoError = 0x08,
    psSelected = 0x10,
    psOutOfPaper = 0x20,
    psAcknowledge = 0x40,
    psNotBusy = 0x80,
};

// What a port reports that is ready to print: not busy and selected.
inline constexpr std::uint8_t kPrinterReady = psNotBusy | psSelected;
// What a port reports that has no target, a target that cannot be opened,
// or a job that broke off (the command ended, a write failed): an I/O error.
inline constexpr std::uint8_t kPrinterUnavailable = psIoError;

// What ending a job found.
enum class PrinterJobEnd {
    Done,     // everything was taken; a command ended with exit status 0
    Failed,   // no target, a write failed, the command failed or was stopped
    Running,  // the command has not ended yet
};

// How the bytes of a job are to be encoded for the port's target.
enum class PrinterEncoding {
    Cp437,  // a path (a printer device gets the PC's own characters), or no target
    Utf8,   // a command such as a spooler, which expects the text of today's systems
};

struct PrinterTarget {
    enum class Kind { Device, Command };
    Kind kind = Kind::Device;
    std::string text;  // the path, or the command without its '|'
};

// The environment variable of a port: "QUILLBOX_LPT1" for port 0.
std::string PrinterVariable(int port);

// The target a variable's value names; none for a missing or empty value,
// or for "|" followed only by blanks.
std::optional<PrinterTarget> ParsePrinterTarget(std::optional<std::string_view> value);

// The BIOS status byte for a parallel port's status register (the byte the
// hardware shows, as Linux's LPGETSTATUS reports it): the low three bits
// are unused, and the BIOS inverts the acknowledge and error lines, which
// the hardware signals active low.
std::uint8_t BiosPrinterStatus(std::uint8_t statusRegister);

}  // namespace sys
