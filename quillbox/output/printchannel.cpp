/*
 * Sends a laid-out printout to a printer port one character at a time and reports whether the job
 * failed. print walks the lines, printLine adds the margin and line ends, and printChar does the
 * sending. They share the error flag, which stops further lines, and the blank-line mark, which
 * print clears just before a line that takes no empty line after it.
 */
#include "quillbox/output/printchannel.h"

#include <algorithm>
#include <array>

#include "platform/text/cp437.h"
#include "quillbox/common/beep.h"
#include "quillbox/store/printout.h"

namespace {

constexpr std::array<std::uint8_t, 14> kPrinterNotReadyStates{
    0x01, 0x08, 0x09, 0x18, 0x19, 0x20, 0x21, 0x28, 0x29, 0x30, 0x31, 0x38, 0x80, 0xC8,
};

// The bytes of one CP437 character for a UTF-8 target; control characters
// (line ends, the form feed) stay as they are.
std::string Utf8Bytes(std::uint8_t ch) {
    return term::cp437ToUtf8(std::string(1, static_cast<char>(ch)), term::ControlBytes::Keep);
}

}  // namespace

bool PrinterNotReady(std::uint8_t status) {
    return std::find(kPrinterNotReadyStates.begin(), kPrinterNotReadyStates.end(), status) !=
           kPrinterNotReadyStates.end();
}

PrinterJob::PrinterJob(sys::System& system, int port, bool blankLines)
    : system_(system), port_(port), blankLines_(blankLines), encoding_(system.printerEncoding(port)) {}

// The second status test can report an error for a character the port has already taken, so true
// does not prove that nothing was sent.
bool PrinterJob::printChar(std::uint8_t ch) {
    if (PrinterNotReady(system_.printerStatus(port_))) return true;
    const std::string bytes =
        encoding_ == sys::PrinterEncoding::Utf8 ? Utf8Bytes(ch) : std::string(1, static_cast<char>(ch));
    const bool sent = system_.printerWrite(port_, bytes) == sys::ioOk;
    return PrinterNotReady(system_.printerStatus(port_)) || !sent;
}

void PrinterJob::printLine(std::string_view text) {
    for (const char c : PrinterLineText(text)) {
        if (printChar(static_cast<std::uint8_t>(c))) {
            Beep(system_);
            error_ = true;
            return;
        }
    }
    error_ = printChar('\r') || printChar('\n');
    if (!error_ && blankLines_ && blankLineMark_) error_ = printChar('\n');
    // A cleared mark holds off the extra line feed for one line; it is set again here for the
    // next.
    if (!error_) blankLineMark_ = true;
}

bool PrinterJob::print(const std::vector<PrintoutLine>& lines, const PrinterWait& wait) {
    for (const PrintoutLine& line : lines) {
        if (error_) break;
        if (!line.blankAfter) clearBlankLineMark();
        printLine(line.text);
    }
    error_ = printChar(kPrinterFormFeed);
    for (;;) {
        const sys::PrinterJobEnd end = system_.printerEndJob(port_, kPrinterWaitMs);
        // Without a wait function, a command still running is cancelled at the first turn.
        if (end == sys::PrinterJobEnd::Running && wait && wait()) continue;
        if (end == sys::PrinterJobEnd::Running) system_.printerCancelJob(port_);
        if (end != sys::PrinterJobEnd::Done) error_ = true;
        break;
    }
    return error_;
}
