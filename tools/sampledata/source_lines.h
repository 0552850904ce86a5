// The line structure shared by the sample sources: UTF-8 text, one item per
// line. Blank lines and lines whose first non-blank character is '#' are
// comments. Line ends may be LF or CR LF; a leading byte-order mark is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sampledata {

struct SourceLine {
    int number;             // 1-based line number in the file
    std::string_view text;  // the line without its line end, trimmed of blanks and tabs
};

// The lines of `text` that are not comments, in file order. The views point into `text`.
std::vector<SourceLine> contentLines(std::string_view text);

// `s` without leading and trailing blanks and tabs.
std::string_view trim(std::string_view s);

// `s` cut at every `separator`, each piece trimmed.
std::vector<std::string_view> splitTrimmed(std::string_view s, char separator);

}  // namespace sampledata
