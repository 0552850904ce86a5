/*
 * Converts text between code page 437 bytes and Unicode, in both directions. A byte becomes a code
 * point by direct indexing into two tables, with printable ASCII passing through. A code point
 * becomes a byte by binary search in a sorted table built from the same data at first use. The two
 * string converters run these look-ups character by character and leave the UTF-8 encoding to
 * appendUtf8 and decodeUtf8.
 */
#include "platform/terminal/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/terminal/utf8.h"

namespace term {

namespace {

// Unicode forms of the bytes 0x00..0x1F (the PC glyphs of the control codes).
constexpr char32_t kLow[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // ☺☻♥♦♣♠•
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘○◙♂♀♪♫☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ►◄↕‼¶§▬↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑↓→←∟↔▲▼
};

// Unicode forms of the bytes 0x80..0xFF.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char32_t kHouse = 0x2302;  // ⌂, the glyph of byte 127

using Entry = std::pair<char32_t, std::uint8_t>;

// Code points outside ASCII with their bytes, sorted by code point, for the
// reverse look-up. Built once; it never changes.
const std::array<Entry, 32 + 128 + 3>& reverseTable() {
    // The entries fill the array exactly: 31 low glyphs, the house, 128 high bytes and 3
    // look-alikes make 163. A further look-alike needs a larger array.
    static const auto table = [] {
        std::array<Entry, 32 + 128 + 3> t{};
        std::size_t n = 0;
        // Byte 0 is left out because unicodeToCp437 answers U+0000 as ASCII before it searches the
        // table.
        for (int i = 1; i < 32; ++i) t[n++] = {kLow[i], static_cast<std::uint8_t>(i)};
        t[n++] = {kHouse, 0x7F};
        for (int i = 0; i < 128; ++i) t[n++] = {kHigh[i], static_cast<std::uint8_t>(0x80 + i)};
        // Look-alikes that keyboards produce for the same letters.
        t[n++] = {0x03B2, 0xE1};  // Greek small beta -> ß
        t[n++] = {0x03BC, 0xE6};  // Greek small mu -> µ
        t[n++] = {0x2126, 0xEA};  // Ohm sign -> Ω
        std::sort(t.begin(), t.begin() + n);
        return t;
    }();
    return table;
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t ch) {
    if (ch < 0x20) return kLow[ch];
    if (ch == 0x7F) return kHouse;
    if (ch < 0x80) return ch;
    return kHigh[ch - 0x80];
}

char32_t cp437ScreenGlyph(std::uint8_t ch) {
    return ch == 0 ? U' ' : cp437ToUnicode(ch);
}

// Code points below 0x80 map to themselves, control codes included, so U+0001 and U+263A both give
// byte 1, the latter through the table.
std::optional<std::uint8_t> unicodeToCp437(char32_t cp) {
    if (cp < 0x80) return static_cast<std::uint8_t>(cp);
    const auto& table = reverseTable();
    // Only code points are compared, so the 0 in the key is a placeholder. The search stops at the
    // first entry not below cp, which may be another character, hence the equality test.
    const auto it = std::lower_bound(table.begin(), table.end(), Entry{cp, 0},
                                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    if (it != table.end() && it->first == cp) return it->second;
    return std::nullopt;
}

std::string cp437ToUtf8(std::string_view cp437, ControlBytes controls) {
    std::string out;
    out.reserve(cp437.size());
    for (const char c : cp437) {
        const auto ch = static_cast<std::uint8_t>(c);
        const bool control = ch < 0x20 || ch == 0x7F;
        // With Keep, byte 0x0D stays U+000D; otherwise it becomes the note glyph U+266A.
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
        // Invalid input is skipped one byte at a time so that decoding can resume at the next
        // valid character; one broken sequence may therefore add several to the count.
        if (d.status != Utf8Decoded::Status::Ok) {
            ++dropped;
            utf8.remove_prefix(1);
            continue;
        }
        // This tests whether a byte was found, not its value, so U+0000 is stored as byte 0 and
        // not dropped.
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
