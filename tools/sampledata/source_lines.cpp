/*
 * Cuts a source text into numbered, trimmed lines and a line into trimmed pieces. The results are
 * views, so the caller must keep the text alive while using them.
 */
#include "tools/sampledata/source_lines.h"

namespace sampledata {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Empty pieces are kept: "a,,b" cut at ',' gives "a", "" and "b", and an empty `s` gives one empty
// piece.
std::vector<std::string_view> splitTrimmed(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = s.find(separator);
        pieces.push_back(trim(s.substr(0, at)));
        if (at == std::string_view::npos) return pieces;
        s.remove_prefix(at + 1);
    }
}

std::vector<SourceLine> contentLines(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    std::vector<SourceLine> lines;
    int number = 0;
    while (!text.empty()) {
        // Counted before comments are skipped, so numbers match the file.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // isBlank does not cover '\r', so it must go before trimming.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        lines.push_back({number, line});
    }
    return lines;
}

}  // namespace sampledata
