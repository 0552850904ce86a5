#include "tools/sampledata/irq_line.h"

namespace sampledata {

namespace {

constexpr std::size_t kLineLength = 47;

// The string insertion of the entry dialog: `value` goes in before 1-based
// position `position` (or at the end when the text is shorter), and the
// result keeps at most 47 characters.
void insertAt(std::string& line, const std::string& value, std::size_t position) {
    const std::size_t at = position - 1 < line.size() ? position - 1 : line.size();
    line.insert(at, value);
    if (line.size() > kLineLength) line.resize(kLineLength);
}

}  // namespace

std::string buildIrqLine(const IrqValues& values) {
    std::string line = values.description + std::string(44, ' ');
    if (line.size() > kLineLength) line.resize(kLineLength);
    insertAt(line, values.irq, 27);
    insertAt(line, values.dma, 33);
    insertAt(line, values.ioAddress, 37);
    insertAt(line, values.baseAddress, 42);
    return line;
}

}  // namespace sampledata
