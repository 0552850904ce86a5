#include "quillbox/cli/formnotes.h"

#include <memory>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notesformat.h"
#include "quillbox/store/notestore.h"

namespace cli {

namespace {

// The staged notes left for the form file as it is now, or nothing.
std::optional<std::string> StagedNotesPath(sys::System& system, const std::string& notesPath, sys::File* formFile) {
    sys::FileIdentity id;
    std::int64_t size = 0;
    if (formFile == nullptr || formFile->identity(id) != sys::ioOk || formFile->size(size) != sys::ioOk)
        return std::nullopt;
    const std::string staged = sys::joinPath(sys::directoryOf(notesPath), sys::StagedName(notesPath, id.inode, size));
    if (!system.exists(staged)) return std::nullopt;
    return staged;
}

}  // namespace

FormNotes ReadFormNotes(sys::System& system, const std::string& formPath, std::int32_t count, sys::File* formFile) {
    FormNotes notes;
    const std::string programDir = sys::directoryOf(system.programPath());
    notes.path = NotesFileToRead(system, programDir, formPath);
    notes.texts.resize(static_cast<std::size_t>(count));
    if (const std::optional<std::string> staged = StagedNotesPath(system, notes.path, formFile)) notes.path = *staged;
    if (!system.exists(notes.path)) return notes;

    const NotesFileReader reader(system, notes.path);
    if (!reader.ok()) {
        notes.unreadable = true;
        return notes;
    }
    for (std::size_t i = 0; i < reader.index().size(); ++i) {
        const std::optional<std::int32_t> number = NoteFormNumber(reader.index()[i].key);
        if (!number || *number < 1 || *number > count) continue;  // no form of its own: not exported
        StoredMemo memo;
        const StoredObject note = reader.note(i, memo);
        if (note != StoredObject::Memo) {
            notes.unreadable = true;
            // A note that is no memo ends the look, as a reader of the file stops there.
            if (note == StoredObject::Fault) break;
            continue;
        }
        notes.texts[static_cast<std::size_t>(*number - 1)] = std::move(memo.text);
    }
    return notes;
}

}  // namespace cli
