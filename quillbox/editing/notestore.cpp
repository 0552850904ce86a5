#include "quillbox/editing/notestore.h"

#include "platform/system/path.h"
#include "platform/ui/bufstream.h"
#include "platform/ui/memo.h"

namespace {

constexpr std::size_t kNotesBufferSize = 1024;
// Beside the notes file, so the rename never crosses filesystems.
constexpr const char* kTemporaryName = "qbnote.$$$";

std::unique_ptr<TResourceFile> notesFile(sys::System& system, const std::string& path, std::uint16_t mode,
                                         const TStreamRegistry* registry) {
    return std::make_unique<TResourceFile>(
        std::make_unique<TBufStream>(system, path, mode, kNotesBufferSize, registry));
}

// Whether a failed read is the stored data's fault (an index or an object
// that makes no sense) rather than the file's: such data is no note
// anyone can read, while an I/O failure may pass.
bool storedDataFault(const TStream& stream) {
    return (stream.status() == stReadError && stream.errorInfo() == 0) || stream.status() == stGetError;
}

// Writes the new notes file at `temporary`: every note of `old` (may be
// null) but the one under `key`, then `memo` under `key`. False after any
// failure of the old file's reads or the new file's writes.
bool writeNotes(sys::System& system, const TStreamRegistry* registry, const std::string& temporary,
                TResourceFile* old, std::string_view key, const TMemo& memo) {
    const std::unique_ptr<TResourceFile> out = notesFile(system, temporary, stCreate, registry);
    for (int i = 0; old != nullptr && i < old->count() && out->stream().status() == stOk; ++i) {
        const std::string otherKey = old->keyAt(i);
        if (otherKey == key) continue;
        const std::unique_ptr<TMemo> note = old->get<TMemo>(otherKey);
        if (note != nullptr) {
            out->put(note.get(), otherKey);
        } else if (storedDataFault(old->stream())) {
            old->stream().reset();  // this note is lost already; keep the others
        } else if (old->stream().status() != stOk) {
            return false;
        }
    }
    out->put(&memo, key);
    out->flush();
    return out->stream().status() == stOk;
}

// Pushes the written file to the medium, so the rename never puts a file
// in place whose data is still on its way.
bool flushToMedium(sys::System& system, const std::string& path) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::ReadWrite, file) != sys::ioOk) return false;
    const bool flushed = file->flush() == sys::ioOk;
    return file->close() == sys::ioOk && flushed;
}

}  // namespace

std::unique_ptr<TResourceFile> OpenNotesFile(sys::System& system, const std::string& path,
                                             const TStreamRegistry* registry) {
    return notesFile(system, path, stOpenRead, registry);
}

bool ReplaceNote(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                 std::string_view key, const TMemo& memo) {
    std::unique_ptr<TResourceFile> old;
    if (system.exists(path)) {
        if (!system.isWritable(path)) return false;
        old = OpenNotesFile(system, path, registry);
        if (old->stream().status() != stOk) {
            if (!storedDataFault(old->stream())) return false;
            old.reset();
        }
    }
    const std::string temporary = sys::joinPath(sys::directoryOf(path), kTemporaryName);
    bool complete = writeNotes(system, registry, temporary, old.get(), key, memo);
    old.reset();
    complete = complete && flushToMedium(system, temporary) && system.rename(temporary, path) == sys::ioOk;
    if (!complete) system.erase(temporary);
    return complete;
}
