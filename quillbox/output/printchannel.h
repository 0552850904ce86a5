// The two output channels of a printout: a printer port, character by
// character with the printer's status tested before and after each one,
// and the printout file. Code page 437 goes in; the printer gets the bytes
// its target wants (printerEncoding), the file gets UTF-8
// (quillbox/store/printout.h: the bytes of both).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/store/printout.h"

// The status bytes that count as "not ready": a set of whole values, not a
// bit mask. Every other status counts as ready.
bool PrinterNotReady(std::uint8_t status);

// Asked while the port's print command still runs after the whole job was
// handed over, about every kPrinterWaitMs: true to wait on, false to stop
// the command (the job then fails).
using PrinterWait = std::function<bool()>;
inline constexpr int kPrinterWaitMs = 50;

// One printer job on one port.
class PrinterJob {
public:
    // port 0 is LPT1, 1 is LPT2; blankLines is the poBlankLines option.
    PrinterJob(sys::System& system, int port, bool blankLines);

    // Sends one character unless the status says "not ready" before; true
    // (an error) when it was not sent or the status after it is "not ready".
    bool printChar(std::uint8_t ch);
    // Six blanks of margin, text (cut to 100 characters with the margin),
    // CR LF, and one more LF with blank lines on and the blank-line mark set.
    // A character that fails beeps, sets the error flag and ends the line.
    void printLine(std::string_view text);
    // Before a line that must not be followed by an extra empty line.
    void clearBlankLineMark() { blankLineMark_ = false; }

    // Every line that may still go (only while the error flag is clear),
    // then the form feed, which is tried also after an error and decides
    // the error flag; last the job is ended, and a print command waited for
    // while `wait` says so. True when the job failed.
    bool print(const std::vector<PrintoutLine>& lines, const PrinterWait& wait);

    bool error() const { return error_; }

private:
    sys::System& system_;
    int port_;
    bool blankLines_;
    sys::PrinterEncoding encoding_;
    bool error_ = false;
    bool blankLineMark_ = true;
};
