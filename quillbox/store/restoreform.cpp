#include "quillbox/store/restoreform.h"

#include <cstring>
#include <optional>

#include "platform/system/replace.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notesformat.h"

namespace {

std::string formPathOf(const FormStore& state) { return state.FormFileDir + state.FormFileName; }

bool sameForm(const FormRecord& a, const FormRecord& b) { return std::memcmp(&a, &b, kFormRecordSize) == 0; }

// Whether a later entry brought back the form that entry `deleted` took out.
bool broughtBack(sys::System& system, const std::string& formPath, const hist::HistoryScan& scan,
                 const hist::EntryInfo& deleted, const FormRecord& form) {
    for (const hist::EntryInfo& entry : scan.entries) {
        if (entry.id <= deleted.id || entry.kind != hist::Kind::Restored || entry.shape != hist::Shape::Append ||
            entry.state != hist::State::Done)
            continue;
        hist::EntryContents contents;
        if (hist::ReadEntryOf(system, formPath, entry, contents) == sys::ioOk && contents.after &&
            sameForm(*contents.after, form))
            return true;
    }
    return false;
}

// The deleted form after the last one, its note under its new number. The
// note waits staged for the form file as the append leaves it (as a
// deletion's notes wait for the new form file), so the two change together:
// a program that ends between them leaves what CompletePendingNotes puts in
// place, or takes away when the form never came.
RestoreOutcome bringBack(sys::System& system, FormStore& state, const hist::EntryInfo& deleted,
                         const hist::EntryContents& contents) {
    RestoreOutcome outcome;
    CompletePendingNotes(system, state);
    outcome.notesMove = MoveNotesOfOpenFormFile(system, state);
    if (outcome.notesMove.kind == NotesMove::Kind::Failed) {
        outcome.io = outcome.notesMove.io;
        outcome.result = RestoreResult::NoteFailed;
        return outcome;
    }
    std::optional<StoredMemo> memo;
    if (!contents.note.empty()) {
        // The note as the notes file stored it: one whole memo object.
        StoredMemo stored;
        std::size_t end = 0;
        if (ReadMemoObject(contents.note, 0, contents.note.size(), stored, end) != StoredObject::Memo ||
            end != contents.note.size()) {
            outcome.result = RestoreResult::EntryDamaged;
            return outcome;
        }
        memo = std::move(stored);
    }
    const std::string notesPath = NotesFilePath(system, formPathOf(state));
    sys::ReplaceLock notesLock(system);
    sys::FileReplacement notes(system);
    bool staged = false, notesFailed = false, restoredMeanwhile = false;
    const BeforeAppend stageNote = [&](const sys::FileIdentity& identity, std::int64_t sizeAfter,
                                       std::int32_t number) -> sys::IoResult {
        // Under the form file's lock, every other program's entry settled by
        // this one's: a restore of the same deletion that got the lock first
        // is seen now, and a second copy of the form is not made.
        hist::HistoryScan now;
        if (hist::ReadHistory(system, formPathOf(state), nullptr, now) == sys::ioOk &&
            broughtBack(system, formPathOf(state), now, deleted, *contents.before)) {
            restoredMeanwhile = true;
            return sys::IoResult{ioFormChangedElsewhere};
        }
        if (!memo) return sys::ioOk;
        // Under the form file's lock: the notes lock comes second, as everywhere.
        notesFailed = notesLock.acquire(notesPath) != sys::ioOk ||
                      PrepareNotesWithNewNote(system, notesPath, NoteKey(number), *memo, notes, outcome.notesReport) !=
                          NotesResult::Done ||
                      notes.stage(identity.inode, sizeAfter) != sys::ioOk;
        staged = !notesFailed;
        return notesFailed ? sys::IoResult{sys::ioAccessDenied} : sys::IoResult{sys::ioOk};
    };
    outcome.io =
        AppendFormRecord(state, *contents.before, outcome.number, hist::Kind::Restored, contents.note, stageNote);
    if (restoredMeanwhile) {
        outcome.io = sys::ioOk;
        outcome.result = RestoreResult::AlreadyRestored;
        return outcome;
    }
    if (notesFailed) {
        outcome.result = RestoreResult::NoteFailed;
        return outcome;
    }
    if (outcome.io != sys::ioOk) {
        // The staged note goes with `notes`.
        outcome.result = IsSaveConflict(outcome.io) ? RestoreResult::ChangedElsewhere : RestoreResult::Failed;
        return outcome;
    }
    if (staged && notes.commitStaged() != sys::ioOk) {
        // The form is there; its note waits staged for it and is put in
        // place now or when the file is next used.
        notes.leaveStaged();
        CompletePendingNotes(system, state);
    }
    outcome.result = RestoreResult::Done;
    return outcome;
}

}  // namespace

RestoreOutcome RestoreFromHistory(sys::System& system, FormStore& state, std::uint32_t id) {
    RestoreOutcome outcome;
    if (!state.FormFileOpen || !state.FormFile) {
        outcome.io = sys::ioFileNotOpen;
        return outcome;
    }
    const std::string formPath = formPathOf(state);
    hist::HistoryScan scan;
    if (const sys::IoResult io = hist::ReadHistory(system, formPath, state.FormFile.get(), scan); io != sys::ioOk) {
        outcome.io = io;
        return outcome;
    }
    const hist::EntryInfo* entry = hist::FindEntry(scan, id);
    // Ids only grow and pruning drops the oldest: an id below the first
    // one kept was there once.
    if (entry == nullptr && !scan.entries.empty() && id < scan.entries.front().id) {
        outcome.result = RestoreResult::EntryGone;
        return outcome;
    }
    if (entry == nullptr || entry->state != hist::State::Done) {
        outcome.result = RestoreResult::UnknownEntry;
        return outcome;
    }
    if (entry->shape == hist::Shape::Append) {
        outcome.result = RestoreResult::NothingBefore;
        return outcome;
    }
    hist::EntryContents contents;
    if (const sys::IoResult io = hist::ReadEntryOf(system, formPath, *entry, contents); io != sys::ioOk) {
        outcome.io = io;
        outcome.result = io == hist::ioEntryDamaged ? RestoreResult::EntryDamaged : RestoreResult::Failed;
        return outcome;
    }
    const std::int32_t position = state.FormPosition;
    if (entry->shape == hist::Shape::Delete) {
        if (!contents.before || broughtBack(system, formPath, scan, *entry, *contents.before)) {
            outcome.result = contents.before ? RestoreResult::AlreadyRestored : RestoreResult::EntryDamaged;
            return outcome;
        }
        outcome = bringBack(system, state, *entry, contents);
        state.FormPosition = position;
        return outcome;
    }
    // The form must still be as that change left it: a later change,
    // also a colleague's, is refused as a conflicting save is.
    if (!contents.before || !contents.after) {
        outcome.result = RestoreResult::EntryDamaged;
        return outcome;
    }
    outcome.io = WriteFormRecord(state, entry->number, *contents.before, &*contents.after, hist::Kind::Restored);
    if (outcome.io != sys::ioOk) {
        state.FormPosition = position;
        outcome.result = IsSaveConflict(outcome.io) ? RestoreResult::ChangedElsewhere : RestoreResult::Failed;
        return outcome;
    }
    outcome.number = state.FormPosition;
    if (outcome.number != position) state.FormPosition = position;
    outcome.result = RestoreResult::Done;
    return outcome;
}
