#include "quillbox/editing/notestore.h"

#include <functional>
#include <optional>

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

// What becomes of each note of the old file when it is written anew: its
// new key, or nothing to leave it out.
using KeyMapping = std::function<std::optional<std::string>(const std::string&)>;

// Writes the new notes file at `temporary`: every note of `old` (may be
// null) under the key `mapping` gives it, then `memo` (may be null) under
// `key`. False after any failure of the old file's reads or the new file's
// writes.
bool writeNotes(sys::System& system, const TStreamRegistry* registry, const std::string& temporary,
                TResourceFile* old, const KeyMapping& mapping, std::string_view key, const TMemo* memo) {
    const std::unique_ptr<TResourceFile> out = notesFile(system, temporary, stCreate, registry);
    for (int i = 0; old != nullptr && i < old->count() && out->stream().status() == stOk; ++i) {
        const std::string otherKey = old->keyAt(i);
        const std::optional<std::string> newKey = mapping(otherKey);
        if (!newKey) continue;
        const std::unique_ptr<TMemo> note = old->get<TMemo>(otherKey);
        if (note != nullptr) {
            out->put(note.get(), *newKey);
        } else if (storedDataFault(old->stream())) {
            old->stream().reset();  // this note is lost already; keep the others
        } else if (old->stream().status() != stOk) {
            return false;
        }
    }
    if (memo != nullptr) out->put(memo, key);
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

// Writes the new notes file beside `path`, pushes it to the medium and
// renames it over `path`; on any failure the temporary file is removed and
// the old file stays as it was.
bool replaceFile(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                 std::unique_ptr<TResourceFile> old, const KeyMapping& mapping, std::string_view key,
                 const TMemo* memo) {
    const std::string temporary = sys::joinPath(sys::directoryOf(path), kTemporaryName);
    bool complete = writeNotes(system, registry, temporary, old.get(), mapping, key, memo);
    old.reset();
    complete = complete && flushToMedium(system, temporary) && system.rename(temporary, path) == sys::ioOk;
    if (!complete) system.erase(temporary);
    return complete;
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
    const KeyMapping allButKey = [key](const std::string& other) -> std::optional<std::string> {
        if (other == key) return std::nullopt;
        return other;
    };
    return replaceFile(system, registry, path, std::move(old), allButKey, key, &memo);
}

std::optional<std::int32_t> NoteFormNumber(std::string_view key) {
    constexpr std::string_view kPrefix = "FORM_";
    if (key.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string_view digits = key.substr(kPrefix.size());
    if (digits.empty() || digits.size() > 5 || digits[0] == '0') return std::nullopt;
    std::int32_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

bool RenumberNotesAfterDeletion(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                                std::int32_t deleted) {
    if (!system.exists(path)) return true;
    if (!system.isWritable(path)) return false;
    std::unique_ptr<TResourceFile> old = OpenNotesFile(system, path, registry);
    // A damaged file holds no note anyone can read; it is left as it is.
    if (old->stream().status() != stOk) return storedDataFault(old->stream());

    bool moves = false;
    for (int i = 0; i < old->count(); ++i) {
        const std::optional<std::int32_t> number = NoteFormNumber(old->keyAt(i));
        moves = moves || (number && *number >= deleted);
    }
    if (!moves) return true;

    const KeyMapping followForms = [deleted](const std::string& key) -> std::optional<std::string> {
        const std::optional<std::int32_t> number = NoteFormNumber(key);
        if (!number || *number < deleted) return key;
        if (*number == deleted) return std::nullopt;  // its form is gone
        return "FORM_" + std::to_string(*number - 1);
    };
    return replaceFile(system, registry, path, std::move(old), followForms, {}, nullptr);
}
