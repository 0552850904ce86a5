/*
 * Turns the screen of a headless terminal into plain text and compares it with a stored file. The
 * text holds the characters, a map with one letter per colour attribute, a legend for the letters
 * and the cursor. MatchesGoldenScreen renders first; then it either rewrites the file, when
 * QB_UPDATE_GOLDEN is 1, or reads it and compares the whole texts. Only a mismatch is taken apart
 * line by line, using the section headings that the rendering wrote, so a change to the headings
 * also affects how differences are named.
 */
#include "tests/golden/golden_screen.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

namespace golden {
namespace {

// The sixteen colours of a PC attribute nibble.
const char* const kColourNames[16] = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light gray",
    "dark gray", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};

// Letters for the colours of a screen, in the order they first appear.
const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Limits the report; lines beyond it are only counted.
constexpr int kShownDifferences = 30;

// High nibble first: 0x1F gives "1F".
std::string hex2(std::uint8_t v) {
    const char* digits = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15]};
}

// Newlines are dropped, so a text with a final newline and one without give the same lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Columns of the first `bytes` bytes of a UTF-8 text: one per code point.
int columnsOf(const std::string& utf8, std::size_t bytes) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted, so a two-byte umlaut
    // is one column.
    int n = 0;
    for (std::size_t i = 0; i < bytes && i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Where two lines first differ, in columns of `a`.
int firstDifference(const std::string& a, const std::string& b) {
    // Two umlauts can share their first byte and differ in the second. Stepping back to the start
    // of the code point keeps the column right: for "xü" against "xä" the bytes differ at index 2,
    // and the result is column 1.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    while (i > 0 && i < a.size() && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
    return columnsOf(a, i);
}

std::string goldenPath(const std::string& name) { return std::string(QB_GOLDEN_DIR) + "/" + name + ".txt"; }

// Binary mode keeps line ends as they are, which matters because the texts are compared byte for
// byte.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

std::string RenderScreen(const term::HeadlessTerminal& terminal) {
    std::ostringstream out;
    out << "screen " << terminal.columns() << "x" << terminal.rows() << ":\n";
    for (const std::string& row : terminal.screenText()) out << '|' << row << "|\n";

    std::map<std::uint8_t, char> letters;
    // The map is sorted by attribute, so this list keeps the order of first appearance for the
    // legend and for choosing the next letter.
    std::vector<std::uint8_t> order;
    out << "colours:\n";
    for (int y = 0; y < terminal.rows(); ++y) {
        out << '|';
        for (int x = 0; x < terminal.columns(); ++x) {
            const std::uint8_t attr = terminal.attrAt(x, y);
            auto found = letters.find(attr);
            if (found == letters.end()) {
                // There are 62 letters. Further attributes share '?', and the legend still lists
                // each of them.
                const char letter = order.size() < kLetters.size() ? kLetters[order.size()] : '?';
                found = letters.emplace(attr, letter).first;
                order.push_back(attr);
            }
            out << found->second;
        }
        out << "|\n";
    }
    out << "legend:\n";
    // The low nibble is the foreground and the high one the background: 0x1F reads "white on
    // blue".
    for (std::uint8_t attr : order)
        out << letters[attr] << ' ' << hex2(attr) << ' ' << kColourNames[attr & 15] << " on " << kColourNames[attr >> 4]
            << '\n';
    out << "cursor: ";
    if (terminal.cursorVisible())
        out << terminal.cursorX() << ',' << terminal.cursorY() << (terminal.cursorInsertShape() ? " insert" : "")
            << '\n';
    else
        out << "hidden\n";
    return out.str();
}

std::string DescribeDifferences(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> want = linesOf(expected), got = linesOf(actual);
    std::ostringstream out;
    std::string section = "line";
    int inSection = 0, shown = 0, differing = 0;
    for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
        const std::string& w = i < want.size() ? want[i] : std::string();
        const std::string& g = i < got.size() ? got[i] : std::string();
        // Screen and colour rows stand between bars, so text on the screen cannot pass for a
        // heading. The cursor line does not end in a colon and counts as a row of the legend.
        if (!w.empty() && w.back() == ':' && w.find('|') == std::string::npos) {
            section = w.substr(0, w.find_first_of(" :"));
            inSection = 0;
        } else {
            ++inSection;
        }
        // The size checks make a line that one text lacks count as a difference even when the
        // other's line is empty.
        if (i < want.size() && i < got.size() && w == g) continue;
        // Counting goes on past the limit: with 35 differing lines, 30 are shown and the last line
        // reports 5 more.
        if (++differing > kShownDifferences) continue;
        ++shown;
        // Rows are numbered from 0 below their heading, so "colours row 3" is y = 3 on the
        // terminal.
        out << (inSection == 0 ? section + " heading" : section + " row " + std::to_string(inSection - 1)) << ":\n"
            << "  expected " << (i < want.size() ? w : "(nothing)") << "\n"
            << "  actual   " << (i < got.size() ? g : "(nothing)") << "\n"
            << "           " << std::string(static_cast<std::size_t>(firstDifference(w, g)), ' ') << "^\n";
    }
    if (differing > shown) out << "... and " << differing - shown << " more differing lines\n";
    return out.str();
}

::testing::AssertionResult MatchesGoldenScreen(const term::HeadlessTerminal& terminal, const std::string& name) {
    const std::string path = goldenPath(name);
    const std::string actual = RenderScreen(terminal);
    const char* update = std::getenv("QB_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << actual;
        // Closing flushes the buffer, so the check below also notices a write that fails only
        // then.
        out.close();
        if (!out) return ::testing::AssertionFailure() << "could not write " << path;
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    std::string expected;
    if (!readFile(path, expected))
        return ::testing::AssertionFailure()
               << "no golden file " << path << " (QB_UPDATE_GOLDEN=1 writes it); the screen is:\n"
               << actual;
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs from " << path
                                         << " (QB_UPDATE_GOLDEN=1 rewrites it from this run):\n"
                                         << DescribeDifferences(expected, actual);
}

}  // namespace golden
