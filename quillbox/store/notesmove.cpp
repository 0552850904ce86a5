#include "quillbox/store/notesmove.h"

#include <memory>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "platform/system/retrying.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notestore.h"
#include "quillbox/store/uppercase.h"

namespace {

bool isFile(sys::System& system, const std::string& path) { return system.exists(path) && !system.isDirectory(path); }

NotesMove failed(NotesMove move, sys::IoResult io) {
    move.kind = NotesMove::Kind::Failed;
    move.io = io;
    return move;
}

bool sameFile(sys::System& system, const std::string& a, const std::string& b) {
    sys::FileIdentity idA, idB;
    return a == b || (system.identity(a, idA) == sys::ioOk && system.identity(b, idB) == sys::ioOk && idA == idB);
}

// A program that ended between the copy and the removal of the old file
// left the same notes at both places: the old copy goes, so that no other
// form file of the name takes them later.
void removeOldCopy(sys::System& system, const std::string& from, const std::string& to) {
    if (!isFile(system, from) || sameFile(system, from, to)) return;
    std::string old, own;
    if (ReadNotesFileBytes(system, from, old) == sys::ioOk && ReadNotesFileBytes(system, to, own) == sys::ioOk &&
        old == own && !old.empty())
        // The same notes stand beside the form file; the old copy is tried again at the next open.
        (void)sys::EraseRetrying(system, from);
}

}  // namespace

NotesMove MoveNotesBesideFormFile(sys::System& system, const std::string& programDir, const std::string& formPath) {
    NotesMove move;
    move.to = NotesFilePath(system, formPath);
    if (programDir.empty()) return move;
    const std::string from = OldNotesFilePath(system, programDir, sys::fileNameOf(formPath));
    if (isFile(system, move.to)) {
        removeOldCopy(system, from, move.to);
        return move;
    }
    move.from = from;
    if (!isFile(system, move.from)) return move;

    std::string bytes;
    {
        // Held while it is copied; an old file that may not be written (nor
        // locked) is copied all the same.
        sys::ReplaceLock lock(system);
        if (const sys::IoResult io = lock.acquire(move.from); io != sys::ioOk && io != sys::ioAccessDenied)
            return failed(move, io);
        // Another instance may have moved them while this one waited.
        if (isFile(system, move.to)) return move;
        if (const sys::IoResult io = ReadNotesFileBytes(system, move.from, bytes); io != sys::ioOk)
            return failed(move, io);
        if (bytes.empty()) return move;  // no notes, or gone meanwhile (the lock made an empty file)

        sys::FileReplacement copy(system);
        sys::IoResult io = copy.begin(move.to);
        if (io == sys::ioOk) io = copy.file().write(bytes.data(), bytes.size());
        if (io == sys::ioOk) io = copy.commit(sys::FileReplacement::Commit::NewFileOnly);
        if (io == sys::ioFileExists) return move;  // made beside meanwhile: that one holds
        if (io != sys::ioOk) return failed(move, io);
        copy.release().reset();
    }
    // Closed before it is removed: a Windows share refuses to remove an open file.
    move.kind = NotesMove::Kind::Moved;
    move.oldKept = sys::EraseRetrying(system, move.from) != sys::ioOk;
    return move;
}

NotesMove MoveNotesOfOpenFormFile(sys::System& system, FormStore& state) {
    if (!state.FormFileOpen || !state.FormFile) return {};
    const std::string formPath = state.FormFileDir + state.FormFileName;
    const std::string old = OldNotesFilePath(system, state.ProgramDir, state.FormFileName);
    if (!state.ProgramDir.empty() && old != NotesFilePath(system, formPath)) {
        // A deletion by an earlier version renumbered them at the old place.
        sys::FileIdentity id;
        std::int64_t size = 0;
        if (state.FormFile->identity(id) == sys::ioOk && state.FormFile->size(size) == sys::ioOk)
            // What cannot be put in place now stays staged for the next open.
            (void)sys::CompleteStagedReplacements(system, old, id.inode, size);
    }
    return MoveNotesBesideFormFile(system, state.ProgramDir, formPath);
}

sys::IoResult ClaimNotesOfNewFormFile(sys::System& system, FormStore& state) {
    if (!state.FormFileOpen || state.ProgramDir.empty()) return sys::ioOk;
    const std::string own = NotesFilePath(system, state.FormFileDir + state.FormFileName);
    const std::string old = OldNotesFilePath(system, state.ProgramDir, state.FormFileName);
    if (isFile(system, own) || !isFile(system, old)) return sys::ioOk;
    // An empty resource file holds no note; a notes file made meanwhile stays.
    sys::FileReplacement empty(system);
    sys::IoResult io = empty.begin(own);
    if (io == sys::ioOk) io = empty.commit(sys::FileReplacement::Commit::NewFileOnly);
    return io == sys::ioFileExists ? sys::ioOk : io;
}

std::string NotesMoveText(const NotesMove& move, std::string_view formFileName) {
    const std::string form = "[" + shownFileName(std::string(formFileName)) + "]";
    const std::string notes = "[" + UpperCase(shownFileName(NotesBaseName(formFileName))) + ".NOT]";
    switch (move.kind) {
        case NotesMove::Kind::Nothing: return {};
        case NotesMove::Kind::Moved:
            return "Die Notizen zu " + form + " lagen bisher beim Programm. Sie liegen jetzt in der Notizdatei " +
                   notes + " neben der Formulardatei, so dass jeder Rechner dieselben Notizen sieht."_cp437 +
                   (move.oldKept ? "\r\rDie alte Notizdatei beim Programm ließ sich nicht entfernen; sie wird "
                                   "für diese Datei nicht mehr benutzt."_cp437
                                 : "");
        case NotesMove::Kind::Failed:
            return "Die Notizen zu " + form +
                   " liegen noch beim Programm und konnten nicht neben die Formulardatei verschoben werden "
                   "(Fehler: " +
                   std::to_string(move.io) +
                   "). Sie werden weiter von dort gelesen; eine Notiz kann erst gespeichert werden, wenn "
                   "das Verschieben gelingt."_cp437;
    }
    return {};
}
