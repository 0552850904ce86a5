// The form file of a command-line run: opened for reading only, as a form
// file state the program's own scan and record reads work on. Nothing here
// writes, locks or sweeps anything: a file only looked at stays as it is,
// and another instance that has it open is not told it is in use.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/system/system.h"
#include "quillbox/forms/appstate.h"

namespace cli {

// Opens the existing file `path` read-only as the form file of `state`
// (FormFileOpen, FormFileName, FormFileDir, position 0). A directory is
// refused with 5, a file whose size cannot be read with that code. On
// failure nothing is open and the code is returned. Every command that
// reads a form file reads it so, its forms through the search's scan
// (FormScan) or one record at a time (ReadFormRecord).
sys::IoResult OpenFormFileForReading(sys::System& system, const std::string& path, FormState& state);

// The bytes after the last whole form (0 when the file holds whole forms
// only, or its size cannot be read).
std::int64_t IncompleteTailBytes(FormState& state);

// What the command line says about a failed file operation: a short German
// reason and the code, as UTF-8 on one line ("Datei nicht gefunden (Fehler 2)").
std::string IoReasonText(sys::IoResult io);

// The program's own CP437 text as one line of UTF-8 for a terminal: the
// centring marks dropped, the message boxes' line breaks as blanks.
std::string MessageLine(std::string_view cp437);

// Writes "quillbox: " + text + line end to `err`.
void Complain(std::ostream& err, std::string_view utf8);

// Says on `err` that the form file `path` cannot be read, and why.
void ComplainFormFileUnreadable(std::ostream& err, const std::string& path, sys::IoResult io);

// Opens the form file for a command and says on `err` why it cannot be
// read; false then. A file ending in a piece of a form is read as its whole
// forms, with a note on `err`.
bool OpenFormFileOrComplain(sys::System& system, const std::string& path, FormState& state, std::ostream& err);

}  // namespace cli
