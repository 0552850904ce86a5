/*
 * Gathers fields in one buffer, quoting where the text needs it, and hands them to the stream in
 * pieces of 64 KiB or more, or when flush() is called.
 */
#include "quillbox/cli/csvwriter.h"

#include <ostream>

namespace cli {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;

bool NeedsQuotes(std::string_view text, char delimiter) {
    for (const char c : text)
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

}  // namespace

void CsvWriter::field(std::string_view text) {
    if (!first_) buffer_ += delimiter_;
    first_ = false;
    if (!NeedsQuotes(text, delimiter_)) {
        buffer_ += text;
        return;
    }
    buffer_ += '"';
    for (const char c : text) {
        // The text a"b is written as "a""b".
        if (c == '"') buffer_ += '"';
        buffer_ += c;
    }
    buffer_ += '"';
}

void CsvWriter::endRecord() {
    buffer_ += "\r\n";
    first_ = true;
    // Tested after the line end, so this flush never cuts a record in two.
    if (buffer_.size() >= kFlushAt) flush();
}

void CsvWriter::flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace cli
