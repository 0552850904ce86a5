/*
 * Writes characters and attributes into a fixed row of kMaxWidth cells, dropping whatever falls
 * outside it. All writers but moveCStr get their range from fitting(); moveCStr tests each
 * position, because tildes make its string longer than the cells it fills. The move functions that
 * take attributes treat 0 as "leave the cell's own", while putAttribute and putChar store a 0 like
 * any other value.
 */
#include "platform/ui/views/drawbuffer.h"

#include <algorithm>

namespace {

// The number of cells from `indent` that fit into the buffer, at most `count`.
int fitting(int indent, int count) {
    // With kMaxWidth 512, indent 510 and count 5 give 2. A negative indent gives 0, so the part
    // that would reach into the row is dropped too.
    if (indent < 0 || indent >= TDrawBuffer::kMaxWidth || count <= 0) return 0;
    return std::min(count, TDrawBuffer::kMaxWidth - indent);
}

}  // namespace

void TDrawBuffer::moveChar(int indent, std::uint8_t c, std::uint8_t attr, int count) {
    const int n = fitting(indent, count);
    for (int i = indent; i < indent + n; ++i) {
        if (c != 0) cells_[i].ch = c;
        if (attr != 0) cells_[i].attr = attr;
    }
}

int TDrawBuffer::moveStr(int indent, std::string_view str, std::uint8_t attr) {
    const int n = fitting(indent, static_cast<int>(str.size()));
    for (int i = 0; i < n; ++i) {
        cells_[indent + i].ch = static_cast<std::uint8_t>(str[i]);
        if (attr != 0) cells_[indent + i].attr = attr;
    }
    return n;
}

// With attrs 0x1E70, "~O~K" writes O in 0x1E and K in 0x70 and returns 2.
int TDrawBuffer::moveCStr(int indent, std::string_view str, std::uint16_t attrs) {
    const std::uint8_t normal = attrs & 0xFF;
    const std::uint8_t hot = attrs >> 8;
    bool inHotKey = false;
    int pos = indent;
    for (char c : str) {
        if (c == '~') {
            inHotKey = !inHotKey;
            continue;
        }
        if (pos < 0 || pos >= kMaxWidth) break;
        cells_[pos].ch = static_cast<std::uint8_t>(c);
        const std::uint8_t attr = inHotKey ? hot : normal;
        if (attr != 0) cells_[pos].attr = attr;
        ++pos;
    }
    return pos - indent;
}

void TDrawBuffer::moveBuf(int indent, const term::Cell* cells, int count) {
    const int n = fitting(indent, count);
    std::copy(cells, cells + n, cells_ + indent);
}

void TDrawBuffer::putAttribute(int indent, std::uint8_t attr) {
    if (fitting(indent, 1)) cells_[indent].attr = attr;
}

void TDrawBuffer::putChar(int indent, std::uint8_t c) {
    if (fitting(indent, 1)) cells_[indent].ch = c;
}

int cstrlen(std::string_view str) { return static_cast<int>(str.size() - std::count(str.begin(), str.end(), '~')); }
