// Positions in the text of an editor: code page 437 bytes broken into lines.
//
// The editor writes a line break as CR LF (13 10). Text that comes from
// elsewhere may hold a lone CR or a lone LF; each counts as one break, and a
// CR followed by an LF is always one break of two bytes. Tabs advance to the
// next multiple of 8 columns.
//
// A position is a byte offset 0..text.size(). Positions inside a CR LF pair
// are never produced by these functions (see snap()).
#pragma once

#include <cstdint>
#include <string_view>

namespace editor_text {

constexpr int kTabWidth = 8;

bool isBreakChar(char c);
// The column behind character c when it starts at `column`.
int advanceColumn(int column, char c);
// The length of the line break at `p`: 2 for CR LF, 1 for a lone CR or LF, 0 otherwise.
int breakLength(std::string_view text, int p);
// A position between the CR and the LF of a pair moves behind the pair.
int snap(std::string_view text, int p);

int lineStart(std::string_view text, int p);  // the start of the line holding p
int lineEnd(std::string_view text, int p);    // the position of that line's break, or text.size()
int nextLine(std::string_view text, int p);   // the start of the next line; text.size() on the last line
int prevLine(std::string_view text, int p);   // the start of the previous line; 0 on the first line
int nextChar(std::string_view text, int p);   // one character on; a line break counts as one
int prevChar(std::string_view text, int p);

// Lines: the number of breaks plus one, the index of the line holding p,
// and the start of line `index` (clamped to the last line).
int lineCount(std::string_view text);
int lineIndex(std::string_view text, int p);
int lineAt(std::string_view text, int index);

// The screen column of p in its line (tabs expanded), and the position in
// the line starting at `start` that covers `column` (the line's end when
// the line is shorter).
int columnOf(std::string_view text, int p);
int positionAt(std::string_view text, int start, int column);
int widestLine(std::string_view text);  // the most columns any line takes

// Words: letters, digits, '_' and the characters from 128 on (the code page's
// accented letters); anything else separates them.
bool isWordChar(std::uint8_t c);
int nextWord(std::string_view text, int p);  // behind the word and the separators that follow
int prevWord(std::string_view text, int p);  // the start of the word before p

}  // namespace editor_text
