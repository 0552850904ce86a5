// Creating a new form file: the name dialog, the overwrite question, and
// falling back to the file that was open before (the file operations:
// quillbox/store/formfileopen.h).
#pragma once

#include <string>
#include <string_view>

#include "platform/system/system.h"
#include "platform/ui/views/dialog.h"

struct FormState;

// True when one of the first 12 characters of `s` is a blank.
bool HasBlank(std::string_view s);

// The name of the file to create for a typed name: its name part
// (directory and extension dropped) and ".DAT" ("kunden.txt" -> "kunden.DAT").
std::string NewFormFileName(std::string_view typed);

// "Neue Datei": an input line of 8 characters labelled "Name" with ".DAT"
// behind it, "ANLEGEN" (cmOK, default) and "Abbruch". The focus starts on
// the input line; its data record is the typed name.
class TNewFileDialog : public TDialog {
public:
    TNewFileDialog();
};

// "Achtung!" "Die Datei existiert bereits! Überschreiben?" with "~J~a"
// (cmOK) and "~N~ein" (cmCancel, default, focused).
class TOverwriteDialog : public TDialog {
public:
    TOverwriteDialog();
};

// The new-file operation (a form window is never shown while it runs). An
// empty name or one with a blank: a beep, nothing else. Otherwise the open
// form file is closed and the file is created in the current directory
// (the program's directory), after the overwrite question if it exists.
// When a file was created, or creating failed (ShowIOError; no file open
// then), cmLoadForm is queued: it starts a new form on the empty file or
// offers the open-file dialog. After "~N~ein" the file open before is
// opened again (a failure there: ShowIOError, no file open). Finally the
// command state for an open or no open file. Returns the OpenResult.
bool NewFormFile(FormState& state);
