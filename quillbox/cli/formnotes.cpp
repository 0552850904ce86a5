#include "quillbox/cli/formnotes.h"

#include <memory>

#include "platform/system/path.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/data/streamregistry.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/editing/notesfile.h"
#include "quillbox/editing/notestore.h"

namespace cli {

FormNotes ReadFormNotes(sys::System& system, const std::string& formPath, std::int32_t count) {
    FormNotes notes;
    const std::string programDir = sys::directoryOf(system.programPath());
    notes.path = NotesFileToRead(system, programDir, formPath);
    notes.texts.resize(static_cast<std::size_t>(count));
    if (!system.exists(notes.path)) return notes;

    TStreamRegistry registry;
    registerMemo(registry);
    const std::unique_ptr<TResourceFile> file = OpenNotesFile(system, notes.path, &registry);
    if (file->stream().status() != stOk) {
        notes.unreadable = true;
        return notes;
    }
    for (int i = 0; i < file->count(); ++i) {
        const std::string key = file->keyAt(i);
        const std::optional<std::int32_t> number = NoteFormNumber(key);
        if (!number || *number < 1 || *number > count) continue;  // no form of its own: not exported
        const std::unique_ptr<TMemo> memo = file->get<TMemo>(key);
        if (memo == nullptr) {
            notes.unreadable = true;
            if (file->stream().status() != stOk) break;
            continue;
        }
        notes.texts[static_cast<std::size_t>(*number - 1)] = std::string(memo->text());
    }
    return notes;
}

}  // namespace cli
