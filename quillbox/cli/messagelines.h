// The messages of a run over a file of any size: the first lines are kept
// (each cut to a length a terminal shows), the rest only counted, so a
// file with a fault in every row neither fills memory nor floods the
// terminal; the end says how many more there were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A count and its noun for a message: "1 Formular", "3 Formulare".
std::string Counted(std::int64_t n, std::string_view one, std::string_view many);

class MessageLines {
public:
    static constexpr std::size_t kMostLines = 100;
    static constexpr std::size_t kMostBytes = 600;  // of one line (UTF-8), cut on a character

    void add(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t more() const { return more_; }  // lines counted and not kept

    // Each line as `prefix` + line, then "... und N weitere Meldungen." when
    // some were not kept.
    void writeTo(std::ostream& err, const std::string& prefix) const;

private:
    std::vector<std::string> lines_;
    std::size_t more_ = 0;
};

}  // namespace cli
