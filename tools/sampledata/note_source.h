// The sample notes source: UTF-8 text, one "[note N]" section per note, N the
// number of the form it belongs to (1 is the first form of the form file).
// A line whose first non-blank character is '[' is a section line. The
// other lines of a section are the note's text; blank lines at its start and
// end are dropped, and so are blanks at the end of a line. Lines whose first
// character is '#' are comments, also inside a note. Line ends may be LF or
// CR LF; a leading byte-order mark is ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/sampledata/source_error.h"

namespace sampledata {

struct SampleNote {
    int form = 0;      // 1..32767
    std::string text;  // code page 437, lines separated by CR LF; 1..512 characters
};

// The notes of the source in source order. Refused with the line number: a
// text line before the first section, a section line that is not
// "[note N]" with N from 1 to 32767, a form given twice, an empty note, a
// character without a CP437 code, and a note longer than 512 characters
// with its line ends.
Parsed<std::vector<SampleNote>> parseNoteSource(std::string_view text);

// The notes file: a resource file holding each note as the note window
// stores a new one (a memo of 512 bytes) under the key of its form.
std::string notesFileBytes(const std::vector<SampleNote>& notes);

}  // namespace sampledata
