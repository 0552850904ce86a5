// Taking a change back from the history beside the form file: a deleted
// form comes back as a new form after the last one, with its note; a form
// overwritten by a change gets its state before it, written as a save is,
// so a later change by a colleague is refused, never overwritten.
#pragma once

#include <cstdint>

#include "platform/system/system.h"
#include "quillbox/store/notesmove.h"
#include "quillbox/store/notestore.h"

struct FormStore;

enum class RestoreResult {
    Done,
    UnknownEntry,      // no entry has that id, or its change was never made
    EntryGone,         // the entry was there but has been pruned from the history since
    NothingBefore,     // the entry made a form anew: there is no state before it to go back to
    AlreadyRestored,   // the deleted form was brought back before
    ChangedElsewhere,  // the form has changed since (or is gone): nothing written
    EntryDamaged,      // the entry's forms or note no longer match their checksum
    Failed,            // the write failed (`io`)
    NoteFailed,        // the notes file could not be written (or holds a note at the new number): nothing written
};

struct RestoreOutcome {
    RestoreResult result = RestoreResult::Failed;
    sys::IoResult io = sys::ioOk;  // of the write that failed, or the conflict's code
    std::int32_t number = 0;       // the form written (Done)
    NotesReport notesReport;       // backup not empty: the notes file was damaged and is kept under that name
    NotesMove notesMove;           // notes beside the program moved first
    bool done() const { return result == RestoreResult::Done; }
};

// Takes back the change of history entry `id` of the open form file of
// `state`. The record position is left where it was unless the form written
// is the one at it.
RestoreOutcome RestoreFromHistory(sys::System& system, FormStore& state, std::uint32_t id);
