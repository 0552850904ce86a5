// Reading and writing the notes file (see notesfile.h for its name; its
// bytes: notesformat.h): one memo object per form.
//
// Every change rewrites the whole file through sys::FileReplacement (the
// other notes first, then the changed one) while the notes file is held
// exclusively (sys::ReplaceLock), so two instances never lose each other's
// notes. A file that does not read whole is never dropped: the notes that
// can still be read are carried over, and the damaged file is kept beside
// under a backup name (NotesReport).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/replace.h"
#include "platform/system/system.h"
#include "quillbox/store/notesformat.h"

struct FormStore;

// A note as stored, to tell later whether another instance changed it: the
// memo's object bytes, or nothing when the form has no note.
using StoredNote = std::optional<std::string>;
StoredNote StoredFormOf(const StoredMemo* memo);

// What a rewrite found beside its result.
struct NotesReport {
    std::string backup;       // not empty: the old file was damaged and is kept under this name (no directory)
    std::size_t rescued = 0;  // notes of the damaged file whose key was lost, kept under RescuedNoteKey(1..)
};

// The key a note is kept under whose own key a damaged notes file lost:
// "GERETTET_" and n. No form shows it; the command line's check lists it.
std::string RescuedNoteKey(int n);
bool IsRescuedNoteKey(std::string_view key);

enum class NotesResult {
    Done,
    Failed,            // nothing written: the file may not be written, or a step failed
    ChangedElsewhere,  // the note is no longer what was loaded: another instance saved it
};

// Stores `memo` under `key` in the notes file at `path`, replacing the note
// stored under that key, provided that note is still `loaded` (pass
// nothing to replace whatever is there).
NotesResult SaveNote(sys::System& system, const std::string& path, std::string_view key, const StoredMemo& memo,
                     const std::optional<StoredNote>& loaded, NotesReport& report);

// With the notes file at `path` held by the caller (sys::ReplaceLock):
// writes its notes with `memo` added under `key` into `replacement` (begun
// here), for the caller to stage and commit together with its form file.
// ChangedElsewhere when a note stands under `key` already.
NotesResult PrepareNotesWithNewNote(sys::System& system, const std::string& path, std::string_view key,
                                    const StoredMemo& memo, sys::FileReplacement& replacement, NotesReport& report);

// A note of a notes file made anew: its form's number and its text (code
// page 437, lines broken by CR LF, at most what the note editor holds).
struct NewNote {
    std::int32_t form = 0;
    std::string text;
};

// Begins `replacement` on `path` and writes `notes` into it, each as the
// note editor stores a note, for the caller to commit (as a new file, or
// together with its form file). Failed: nothing is left behind.
NotesResult PrepareNewNotesFile(sys::System& system, const std::string& path, const std::vector<NewNote>& notes,
                                sys::FileReplacement& replacement);

// What a rewrite would carry over from the bytes of a damaged notes file:
// the notes whose index entries are whole, and those whose key was lost.
struct NotesSalvage {
    std::size_t keyed = 0;
    std::size_t rescued = 0;
};
NotesSalvage SalvageableNotes(const std::string& bytes);

// The text of a notes file's damage report for the user.
std::string NotesBackupText(std::string_view formFileName, const NotesReport& report);

// The form number of a note's key ("FORM_7" gives 7); nothing for any
// other key.
std::optional<std::int32_t> NoteFormNumber(std::string_view key);

// After form `deleted` was removed from its form file, its own note is
// dropped, the notes of the forms after it move down by one number, other
// keys stay. With the notes file locked by `lock`, writes the renumbered
// file into `replacement` (begun here) for the caller to stage and commit
// together with the form file. `needed` is false when nothing is to be
// written (no notes file, or no key that changes). `droppedNote` receives
// the dropped note's stored form (empty: the form had none).
NotesResult PrepareRenumberedNotes(sys::System& system, const std::string& path, std::int32_t deleted,
                                   sys::FileReplacement& replacement, bool& needed, NotesReport& report,
                                   std::string* droppedNote = nullptr);

// The same, committed at once (for a notes file alone).
NotesResult RenumberNotesAfterDeletion(sys::System& system, const std::string& path, std::int32_t deleted,
                                       NotesReport& report);

// Finishes a deletion that a program that ended left between the renames of
// the form file and of its notes: the staged notes that belong to the open
// form file as it is now take effect, stale ones are removed.
void CompletePendingNotes(sys::System& system, FormStore& state);
