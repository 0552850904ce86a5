/*
 * Converts between CP437 bytes and Unicode, one character at a time or for whole strings. The
 * forward direction indexes the tables of cp437_table.h directly; the reverse direction searches a
 * sorted table built from those same tables on first use, so both stay in step. The string
 * functions add UTF-8 coding on top and differ in how they treat control bytes and characters
 * without a counterpart.
 */
#include "platform/text/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/cp437_table.h"
#include "platform/text/utf8.h"

namespace term {

namespace {

using namespace cp437_table;

using Entry = std::pair<char32_t, std::uint8_t>;

// Code points outside ASCII with their bytes, sorted by code point, for the
// reverse look-up. Built once; it never changes.
const std::array<Entry, 32 + 128 + 3>& reverseTable() {
    // The array has room for 31 low glyphs, the house, 128 high characters and 3 look-alikes, 163
    // in all. Its size must grow with kLookAlikes, or the last writes go past the end.
    static const auto table = [] {
        std::array<Entry, 32 + 128 + 3> t{};
        std::size_t n = 0;
        for (int i = 1; i < 32; ++i) t[n++] = {kLow[i], static_cast<std::uint8_t>(i)};
        t[n++] = {kHouse, 0x7F};
        for (int i = 0; i < 128; ++i) t[n++] = {kHigh[i], static_cast<std::uint8_t>(0x80 + i)};
        for (const LookAlike& l : kLookAlikes) t[n++] = {l.codePoint, l.byte};
        std::sort(t.begin(), t.begin() + n);
        return t;
    }();
    return table;
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t ch) {
    if (ch < 0x20) return kLow[ch];
    // Must come before the ASCII test below, which would otherwise return 0x7F unchanged.
    if (ch == 0x7F) return kHouse;
    if (ch < 0x80) return ch;
    return kHigh[ch - 0x80];
}

char32_t cp437ScreenGlyph(std::uint8_t ch) { return ch == 0 ? U' ' : cp437ToUnicode(ch); }

std::optional<std::uint8_t> unicodeToCp437(char32_t cp) {
    // ASCII, control characters included, maps to itself without the table. So U+007F gives 0x7F
    // here, and the house glyph reaches the same byte through the search.
    if (cp < 0x80) return static_cast<std::uint8_t>(cp);
    const auto& table = reverseTable();
    const auto it = std::lower_bound(table.begin(), table.end(), Entry{cp, 0},
                                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    if (it != table.end() && it->first == cp) return it->second;
    return std::nullopt;
}

std::string cp437ToUtf8(std::string_view cp437, ControlBytes controls) {
    std::string out;
    out.reserve(cp437.size());
    for (const char c : cp437) {
        // char may be signed; without this cast a byte from 0x80 up could turn negative and count
        // as a control byte.
        const auto ch = static_cast<std::uint8_t>(c);
        const bool control = ch < 0x20 || ch == 0x7F;
        appendUtf8(out, control && controls == ControlBytes::Keep ? char32_t{ch} : cp437ToUnicode(ch));
    }
    return out;
}

std::string utf8ToCp437(std::string_view utf8, std::size_t* droppedCount) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t dropped = 0;
    while (!utf8.empty()) {
        const Utf8Decoded d = decodeUtf8(utf8);
        if (d.status != Utf8Decoded::Status::Ok) {
            // Skipping a single byte lets decoding resume at the next possible lead byte. A
            // sequence cut off after two of its three bytes therefore counts as two dropped, not
            // one.
            ++dropped;
            utf8.remove_prefix(1);
            continue;
        }
        if (const auto ch = unicodeToCp437(d.codePoint))
            out += static_cast<char>(*ch);
        else
            ++dropped;
        utf8.remove_prefix(d.length);
    }
    if (droppedCount != nullptr) *droppedCount = dropped;
    return out;
}

}  // namespace term
