// Stored text (code page 437) as the command line writes it (UTF-8), and
// outside text (UTF-8) as it would land in a field when typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Stored text becomes UTF-8 in two ways, over one table: every byte its
// own character, bytes 1..31 and 127 the glyphs the screen shows, so no
// stored byte becomes a control character of the output. They differ on
// byte 0 alone:
//  - an export keeps it as U+0000 (an import drops it and says so: no
//    field is typed with a zero byte);
//  - a result line shows it as the screen does, as a blank, so the line
//    is plain text that a terminal or a line-based tool shows whole.

// A field's stored bytes as an export writes them.
std::string ExportFieldText(std::string_view cp437);
// The same, appended to `out` (no text of its own made: an export converts
// millions of fields).
void AppendExportFieldText(std::string& out, std::string_view cp437);
// A stored text (a form's name) as a result line of the command line shows it.
std::string ResultLineText(std::string_view cp437);
// The same, appended to `out` (the search makes one for every form found).
void AppendResultLineText(std::string& out, std::string_view cp437);
// A note's stored bytes as an export writes them: its line breaks (CR LF)
// and tabs stay what they are.
std::string ExportNoteText(std::string_view cp437);
// A name the system gave (a machine's, a user's: UTF-8, as a history file
// keeps it) as one clean piece of a line: a control character is a blank,
// a byte that is no UTF-8 the replacement character U+FFFD.
std::string SystemNameText(std::string_view utf8);

// What became of an outside value on its way into a field.
struct TypedText {
    std::string cp437;                      // what is stored
    std::size_t givenLength = 0;            // characters before the cut
    bool cut = false;                       // longer than the field: the characters behind its room are gone
    std::vector<std::string> dropped;       // characters code page 437 lacks (UTF-8), each once
    std::vector<std::string> replaced;      // look-alikes stored as the character they resemble: "β→ß"
    std::size_t controls = 0;               // control characters, which typing never puts into a field
    std::vector<std::string> controlNames;  // their names, each once ("Nullbyte", "Tabulator", "U+001B")
};

// A value typed into a field of `room` characters: a character code page
// 437 lacks gives nothing (the keyboard decoder skips it), a look-alike
// gives the character it resembles, a control character (U+0000 too)
// gives nothing, and typing stops when the field is full. The text must be
// valid UTF-8.
TypedText TypeIntoField(std::string_view utf8, std::size_t room);

// A note typed into the note editor of `room` bytes: every line break (CR
// LF, LF or CR alone) is the editor's CR LF, which counts two bytes;
// U+0000 gives nothing (counted as a control character), other control
// characters are kept as they are; a line break that no longer fits is
// left out whole.
TypedText TypeIntoNote(std::string_view utf8, std::size_t room);

// How many bytes at the start of `bytes` are whole UTF-8 characters, for
// text read in pieces. A character that the end of `bytes` cuts off is not
// counted, and is left for the next piece unless `last` says none follows.
// `invalid` tells whether what follows the counted bytes is no UTF-8.
std::size_t Utf8Prefix(std::string_view bytes, bool last, bool& invalid);

}  // namespace cli
