// Moving a notes file that DOS kept beside the program to its place beside
// the form file (notesfile.h), once, byte for byte.
//
// The old file is held (sys::ReplaceLock) while it is copied, the copy is
// made as a new file only (a notes file that another instance made beside
// the form file meanwhile is never replaced), and the old file is removed
// only after the copy is in place, so the notes are at one place or the
// other at every moment. Where both places are one directory (the program
// beside its form file), there is nothing to move.
#pragma once

#include <string>

#include "platform/system/system.h"

struct FormStore;

struct NotesMove {
    enum class Kind {
        Nothing,  // the form file has notes of its own, or there are none beside the program
        Moved,    // the notes are beside the form file now
        Failed,   // the notes are still beside the program only
    };
    Kind kind = Kind::Nothing;
    sys::IoResult io = sys::ioOk;  // Failed: the code of the step that failed
    std::string from;              // the notes file beside the program
    std::string to;                // the notes file beside the form file
    bool oldKept = false;          // Moved: the old file could not be removed afterwards
};

// Moves the notes of the form file at `formPath` from `programDir` beside
// the form file, when only the program's directory has them.
NotesMove MoveNotesBesideFormFile(sys::System& system, const std::string& programDir, const std::string& formPath);

// The same for the open form file of `state`, after a deletion that ended
// between its two renames has been finished at the old place.
NotesMove MoveNotesOfOpenFormFile(sys::System& system, FormStore& state);

// A form file just made (or made anew) in another directory than the
// program's has no notes of its own. Notes that DOS left beside the program
// under its name belong to another form file of that name: an empty notes
// file beside the new one keeps them from being moved to it when it is
// next opened. Nothing when the form file has notes beside it already, or
// DOS left none. The code of making the empty file.
sys::IoResult ClaimNotesOfNewFormFile(sys::System& system, FormStore& state);

// What the user is told about a move (empty for Nothing): where the notes
// are now, or that they are still beside the program and why.
std::string NotesMoveText(const NotesMove& move, std::string_view formFileName);
