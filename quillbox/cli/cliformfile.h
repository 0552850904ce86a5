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
#include "quillbox/store/formlimits.h"
#include "quillbox/store/formstore.h"

namespace cli {

// The name that stands for standard input where a form file is named.
inline constexpr std::string_view kStandardInputName = "-";

// What the name of a form file led to.
struct FormFileSource {
    bool directory = false;  // a directory: refused with 5
    bool stream = false;     // standard input, a pipe, a FIFO or a device, read to its end into memory
    bool tooLong = false;    // a stream with more bytes than kMostFormsInFile forms: only those were kept
};

// Opens the existing file `path` read-only as the form file of `state`
// (FormFileOpen, FormFileName, FormFileDir, position 0); "-" is standard
// input. A directory is refused with 5, a file whose size cannot be read
// with that code. A file that is a stream has no size to go by: it is read
// to its end (at most one byte beyond the largest form file) and its bytes
// are the form file. On failure nothing is open and the code is returned.
// Every command that reads a form file reads it so, its forms through the
// search's scan (FormScan) or one record at a time (ReadFormRecord).
sys::IoResult OpenFormFileForReading(sys::System& system, const std::string& path, FormStore& state,
                                     FormFileSource* source = nullptr);

// The form file `path` as messages name it: "-" is "die Standardeingabe".
std::string ShownFormFileName(const std::string& path);

// The bytes after the last whole form (0 when the file holds whole forms
// only, or its size cannot be read).
std::int64_t IncompleteTailBytes(FormStore& state);

// What the command line says about a failed file operation, as UTF-8 on one
// line with the code: the program's own message (IoErrorText), or where
// that has only its general text, the code's meaning in a few words
// ("Datei nicht gefunden (Fehler 2)").
std::string IoReasonText(sys::IoResult io);

// The program's own CP437 text as one line of UTF-8 for a terminal: the
// centring marks dropped, the message boxes' line breaks as blanks.
std::string MessageLine(std::string_view cp437);

// Writes "quillbox: " + text + line end to `err`.
void Complain(std::ostream& err, std::string_view utf8);

// Says on `err` that the form file `path` cannot be read, and why (a
// directory by that name).
void ComplainFormFileUnreadable(std::ostream& err, const std::string& path, sys::IoResult io,
                                const FormFileSource& source = {});

// The sentence that a stream holds more than a form file can.
std::string StreamTooLongText(const std::string& path);

// Opens the form file for a command and says on `err` why it cannot be
// read; false then, also for a stream longer than any form file. A file
// ending in a piece of a form is read as its whole forms, with a note on
// `err`.
bool OpenFormFileOrComplain(sys::System& system, const std::string& path, FormStore& state, std::ostream& err);

}  // namespace cli
