// The notes file of a form file: one resource file in the program directory
// that holds the note of each form under the form's number.
//
// The file is named after the form file's base name, so every form file of
// that name shares it wherever the form file lies: KUNDEN.DAT gives
// KUNDEN.not beside the program. An existing file is found in any letter
// case; a new one is created in that spelling.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/system.h"

class TMemo;
class TScrollBar;

// The form file name up to its first point: the 8.3 name's eight
// characters, or the whole of a longer name.
std::string NotesBaseName(std::string_view formFileName);

// The key of a form's note: "FORM_" and the form number in decimal.
std::string NoteKey(std::int32_t formNumber);

// The notes file of `formFileName` in `programDir`: the existing file whose
// name matches base + ".not" in any letter case, otherwise that name.
std::string NotesFilePath(sys::System& system, const std::string& programDir, std::string_view formFileName);

// The message shown when a note cannot be saved; it names the file in capitals.
std::string NotesFileErrorText(std::string_view formFileName);

// The buffer of a new note's editor: the bytes a note takes, line ends included.
inline constexpr std::uint16_t kNoteBufferSize = 512;

// The editor of a note not stored yet: at its place in the note window, with
// room for kNoteBufferSize characters including line ends. A stored note
// keeps the bounds and buffer size it was stored with.
std::unique_ptr<TMemo> NewNoteMemo(TScrollBar* hScrollBar, TScrollBar* vScrollBar);
