// The notes file of a form file: one resource file beside the form file
// that holds the note of each form under the form's number.
//
// The file is named after the form file's base name and lies in the form
// file's directory: /share/KUNDEN.DAT gives /share/KUNDEN.not. So every
// machine that opens the form file on a share sees the same notes, and two
// KUNDEN.DAT in two directories have notes of their own. An existing file
// is found in any letter case; a new one is created in that spelling.
//
// DOS kept the notes file beside the program, for every form file of the
// name wherever it lay. Such a file is still read while the form file has
// none of its own, and the program moves it beside the form file
// (notesmove.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/system.h"
#include "quillbox/store/notesformat.h"

// The form file name up to its first point: the 8.3 name's eight
// characters, or the whole of a longer name.
std::string NotesBaseName(std::string_view formFileName);

// The key of a form's note: "FORM_" and the form number in decimal.
std::string NoteKey(std::int32_t formNumber);

// The notes file of the form file at `formPath`, in the form file's
// directory: the existing file whose name matches base + ".not" in any
// letter case, otherwise that name.
std::string NotesFilePath(sys::System& system, const std::string& formPath);

// Where DOS kept the notes of a form file named `formFileName`: the same
// name in `programDir`.
std::string OldNotesFilePath(sys::System& system, const std::string& programDir, std::string_view formFileName);

// The notes file to read for the form file at `formPath`: its own when it
// has one, otherwise one left beside the program in `programDir` (notes
// not moved yet), otherwise its own name.
std::string NotesFileToRead(sys::System& system, const std::string& programDir, const std::string& formPath);

// The message shown when a note cannot be saved; it names the file in capitals.
std::string NotesFileErrorText(std::string_view formFileName);
