/*
 * Gathers messages one at a time, shortens the long ones, and prints the kept ones under a prefix
 * with a count of the rest.
 */
#include "quillbox/cli/messagelines.h"

#include <ostream>

namespace cli {

std::string Counted(std::int64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

void MessageLines::add(std::string line) {
    if (lines_.size() == kMostLines) {
        ++more_;
        return;
    }
    if (line.size() > kMostBytes) {
        // If a two-byte character occupies bytes 599 and 600, byte 600 is a continuation byte, so
        // the cut moves back to 599 and drops the character whole.
        std::size_t cut = kMostBytes;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        line.resize(cut);
        line += "…";
    }
    lines_.push_back(std::move(line));
}

void MessageLines::writeTo(std::ostream& err, const std::string& prefix) const {
    for (const std::string& line : lines_) err << prefix << line << '\n';
    if (more_ > 0)
        err << prefix << "... und " << more_ << (more_ == 1 ? " weitere Meldung.\n" : " weitere Meldungen.\n");
}

}  // namespace cli
