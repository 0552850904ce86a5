// Notes files as bytes, for putting them into the fake system and reading
// back what the program wrote: each note a memo of the note window's size
// under its key.
#pragma once

#include <map>
#include <string>

namespace notes_test {

using Notes = std::map<std::string, std::string>;  // key -> text (code page 437)

// A notes file holding these notes as new notes' memos of 512 bytes
// (written by the store: its bytes are the note window's, notes_format_test).
std::string NotesFileBytes(const Notes& notes);

// The notes of a notes file's bytes. A file that is no consistent file of
// memos is a test failure (and gives what could be read).
Notes NotesIn(const std::string& bytes);

}  // namespace notes_test
