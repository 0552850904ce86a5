#include "quillbox/cli/formnotes.h"

#include <memory>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "platform/ui/views/memo.h"
#include "quillbox/cli/notesopener.h"
#include "quillbox/store/notesfile.h"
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

    NotesFileReader reader(system, notes.path);
    TResourceFile& file = reader.file();
    if (file.stream().status() != stOk) {
        notes.unreadable = true;
        return notes;
    }
    for (int i = 0; i < file.count(); ++i) {
        const std::string key = file.keyAt(i);
        const std::optional<std::int32_t> number = NoteFormNumber(key);
        if (!number || *number < 1 || *number > count) continue;  // no form of its own: not exported
        const std::unique_ptr<TMemo> memo = file.get<TMemo>(key);
        if (memo == nullptr) {
            notes.unreadable = true;
            if (file.stream().status() != stOk) break;
            continue;
        }
        notes.texts[static_cast<std::size_t>(*number - 1)] = std::string(memo->text());
    }
    return notes;
}

}  // namespace cli
