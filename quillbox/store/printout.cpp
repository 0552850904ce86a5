/*
 * Turns laid-out printout lines into what leaves the program: margined, cut code page 437 bytes
 * for the printer, or uncut UTF-8 text for the file.
 */
#include "quillbox/store/printout.h"

#include "platform/text/cp437.h"

namespace {

constexpr std::size_t kLineLimit = 100;

}  // namespace

std::string PrinterLineText(std::string_view text) {
    std::string line = std::string(6, ' ') + std::string(text);
    // The margin counts towards the limit, so at most 94 characters of text remain.
    if (line.size() > kLineLimit) line.resize(kLineLimit);
    return line;
}

std::string PrinterJobBytes(const std::vector<PrintoutLine>& lines, bool blankLines) {
    std::string bytes;
    for (const PrintoutLine& line : lines) {
        bytes += PrinterLineText(line.text) + "\r\n";
        if (blankLines && line.blankAfter) bytes += '\n';
    }
    bytes += static_cast<char>(kPrinterFormFeed);
    return bytes;
}

std::string PrintoutFileText(const std::vector<PrintoutLine>& lines) {
    std::string text;
    for (const PrintoutLine& line : lines) text += line.text + "\r\n";
    // Keep lets the CR LF pairs added above survive the conversion.
    return term::cp437ToUtf8(text, term::ControlBytes::Keep);
}
