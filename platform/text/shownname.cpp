/*
 * Turns outside names into CP437 and shortens them to a given width; since each CP437 character is
 * one byte, the string size is also the number of cells.
 */
#include "platform/text/shownname.h"

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace {

constexpr std::string_view kCut = "...";

}  // namespace

std::string shownFileName(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        if (d.status != term::Utf8Decoded::Status::Ok) {
            out += '?';
            utf8.remove_prefix(1);
            continue;
        }
        const auto c = term::unicodeToCp437(d.codePoint);
        // Byte 0 would show as a blank, so U+0000 becomes a visible '?' too.
        out += c && *c != 0 ? static_cast<char>(*c) : '?';
        utf8.remove_prefix(d.length);
    }
    return out;
}

// With width 12, "Jahresbericht.txt" leaves room for 9 characters, 4 from the start and 5 from the
// end: "Jahr...t.txt". Up to width 3 there is no place for the dots and only the start remains.
std::string fittedName(std::string_view cp437, std::size_t width) {
    if (cp437.size() <= width) return std::string(cp437);
    if (width <= kCut.size()) return std::string(cp437.substr(0, width));
    // The end keeps the larger half: it holds the extension.
    const std::size_t room = width - kCut.size();
    const std::size_t head = room / 2;
    const std::size_t tail = room - head;
    return std::string(cp437.substr(0, head)) + std::string(kCut) + std::string(cp437.substr(cp437.size() - tail));
}

// With width 10, "/home/user/docs" becomes "...er/docs". Up to width 3 the last characters stand
// without dots.
std::string fittedTail(std::string_view cp437, std::size_t width) {
    if (cp437.size() <= width) return std::string(cp437);
    if (width <= kCut.size()) return std::string(cp437.substr(cp437.size() - width));
    return std::string(kCut) + std::string(cp437.substr(cp437.size() - (width - kCut.size())));
}
