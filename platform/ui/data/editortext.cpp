/*
 * Free functions that answer questions about positions by scanning the byte view they are given;
 * they keep no state, so each result depends on the arguments alone. breakLength decides what
 * counts as one line break, and nextLine, nextChar and lineIndex step by it, which keeps a CR LF
 * pair whole. Column results all go through advanceColumn, so columnOf, positionAt and widestLine
 * agree on how far a tab reaches.
 */
#include "platform/ui/data/editortext.h"

#include <algorithm>

namespace editor_text {

namespace {

int sizeOf(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

bool isBreakChar(char c) { return c == '\r' || c == '\n'; }

// A tab moves at least one column: from 3 it gives (3 / 8 + 1) * 8 = 8, and from 8 it gives 16.
int advanceColumn(int column, char c) { return c == '\t' ? (column / kTabWidth + 1) * kTabWidth : column + 1; }

int breakLength(std::string_view text, int p) {
    if (p < 0 || p >= sizeOf(text) || !isBreakChar(text[p])) return 0;
    return (text[p] == '\r' && p + 1 < sizeOf(text) && text[p + 1] == '\n') ? 2 : 1;
}

int snap(std::string_view text, int p) {
    p = std::clamp(p, 0, sizeOf(text));
    if (p > 0 && p < sizeOf(text) && text[p - 1] == '\r' && text[p] == '\n') ++p;
    return p;
}

int lineStart(std::string_view text, int p) {
    p = std::clamp(p, 0, sizeOf(text));
    while (p > 0 && !isBreakChar(text[p - 1])) --p;
    return p;
}

int lineEnd(std::string_view text, int p) {
    p = std::clamp(p, 0, sizeOf(text));
    while (p < sizeOf(text) && !isBreakChar(text[p])) ++p;
    return p;
}

int nextLine(std::string_view text, int p) {
    const int end = lineEnd(text, p);
    return end + breakLength(text, end);
}

// Stepping back from the line's start with prevChar crosses the whole break. In "ab\r\ncd" with p
// = 5 the start is 4, prevChar gives 2, and the line holding 2 starts at 0.
int prevLine(std::string_view text, int p) {
    const int start = lineStart(text, p);
    return start == 0 ? 0 : lineStart(text, prevChar(text, start));
}

int nextChar(std::string_view text, int p) {
    if (p >= sizeOf(text)) return sizeOf(text);
    // An ordinary character has break length 0, so the max makes it one byte.
    return p + std::max(1, breakLength(text, p));
}

int prevChar(std::string_view text, int p) {
    if (p <= 0) return 0;
    p = std::min(p, sizeOf(text));
    if (p >= 2 && text[p - 2] == '\r' && text[p - 1] == '\n') return p - 2;
    return p - 1;
}

// Counts the breaks that begin before p. If p lies between a CR and its LF, the pair already
// counts as passed.
int lineIndex(std::string_view text, int p) {
    p = std::clamp(p, 0, sizeOf(text));
    int lines = 0;
    for (int i = 0; i < p;) {
        const int length = breakLength(text, i);
        if (length > 0) {
            ++lines;
            i += length;
        } else {
            ++i;
        }
    }
    return lines;
}

int lineCount(std::string_view text) { return lineIndex(text, sizeOf(text)) + 1; }

int lineAt(std::string_view text, int index) {
    int p = 0;
    for (int line = 0; line < index; ++line) {
        // Without this stop, nextLine would move p to text.size() and an index that is too large
        // would give the text's end instead of the last line's start.
        if (lineEnd(text, p) == sizeOf(text)) break;  // p is on the last line
        p = nextLine(text, p);
    }
    return p;
}

int columnOf(std::string_view text, int p) {
    p = std::clamp(p, 0, sizeOf(text));
    int column = 0;
    for (int i = lineStart(text, p); i < p; ++i) column = advanceColumn(column, text[i]);
    return column;
}

// A column inside a tab gives the tab itself: in "\tx", column 5 gives position 0 and column 8
// gives position 1. Columns are counted from 0 at `start`, so it must be the beginning of a line.
int positionAt(std::string_view text, int start, int column) {
    const int end = lineEnd(text, start);
    int p = std::clamp(start, 0, end);
    for (int col = 0; p < end; ++p) {
        const int next = advanceColumn(col, text[p]);
        if (next > column) break;
        col = next;
    }
    return p;
}

int widestLine(std::string_view text) {
    int widest = 0;
    int column = 0;
    for (char c : text) {
        if (isBreakChar(c)) {
            column = 0;
        } else {
            column = advanceColumn(column, c);
            widest = std::max(widest, column);
        }
    }
    return widest;
}

// Takes an unsigned byte because a plain char may be signed; the callers cast first, or bytes from
// 128 on could turn negative and fail the last test.
bool isWordChar(std::uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 128;
}

// Line breaks are separators too, so the search runs on into later lines. In "ab, cd" position 0
// leads to 4.
int nextWord(std::string_view text, int p) {
    p = std::clamp(p, 0, sizeOf(text));
    while (p < sizeOf(text) && isWordChar(static_cast<std::uint8_t>(text[p]))) ++p;
    while (p < sizeOf(text) && !isWordChar(static_cast<std::uint8_t>(text[p]))) ++p;
    return p;
}

// Skips separators first, then the word, the reverse of nextWord: in "ab, cd" position 4 goes back
// to 2 and then to 0.
int prevWord(std::string_view text, int p) {
    p = std::clamp(p, 0, sizeOf(text));
    while (p > 0 && !isWordChar(static_cast<std::uint8_t>(text[p - 1]))) --p;
    while (p > 0 && isWordChar(static_cast<std::uint8_t>(text[p - 1]))) --p;
    return p;
}

}  // namespace editor_text
