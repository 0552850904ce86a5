#include "quillbox/editing/notestore.h"

#include <cstring>
#include <functional>
#include <vector>

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/ui/data/bufstream.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/shownname.h"
#include "platform/ui/views/memo.h"
#include "quillbox/common/uppercase.h"
#include "quillbox/editing/notesfile.h"
#include "quillbox/editing/sidefile.h"
#include "quillbox/forms/appstate.h"

namespace {

constexpr std::size_t kNotesBufferSize = 1024;

std::unique_ptr<TResourceFile> notesFile(sys::System& system, const std::string& path, std::uint16_t mode,
                                         const TStreamRegistry* registry) {
    return std::make_unique<TResourceFile>(
        std::make_unique<TBufStream>(system, path, mode, kNotesBufferSize, registry));
}

// Whether a failed read is the stored data's fault (an index or an object
// that makes no sense) rather than the file's: such a file is damaged,
// while an I/O failure may pass.
bool storedDataFault(const TStream& stream) {
    return (stream.status() == stReadError && stream.errorInfo() == 0) || stream.status() == stGetError;
}

std::uint32_t word32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A note and its key.
struct KeyedNote {
    std::string key;
    std::unique_ptr<TMemo> memo;
};

// The notes a damaged notes file still holds: the index entries that are
// there whole, whose object lies in the data and reads as a memo. (A file
// cut inside its data has lost its index and with it every key; the backup
// keeps the texts.)
std::vector<KeyedNote> salvage(const std::string& bytes, const TStreamRegistry* registry) {
    std::vector<KeyedNote> notes;
    if (bytes.size() < 12 || bytes.compare(0, 4, "FBPR") != 0) return notes;
    const std::size_t index = word32(bytes, 4);
    if (index < 8 || index + 4 > bytes.size()) return notes;
    const std::uint32_t count = word32(bytes, index);
    std::size_t at = index + 4;
    for (std::uint32_t i = 0; i < count && at + 9 <= bytes.size(); ++i) {
        const std::size_t offset = word32(bytes, at), size = word32(bytes, at + 4);
        const std::size_t keyLength = static_cast<unsigned char>(bytes[at + 8]);
        if (at + 9 + keyLength > bytes.size()) break;
        std::string key = bytes.substr(at + 9, keyLength);
        at += 9 + keyLength;
        if (offset < 8 || size == 0 || offset + size > index) continue;
        TMemoryStream stream(bytes.substr(offset, size), registry);
        std::unique_ptr<TMemo> memo = stream.get<TMemo>();
        if (memo != nullptr && stream.status() == stOk) notes.push_back({std::move(key), std::move(memo)});
    }
    return notes;
}

// The notes of the locked file at `path`, read for a rewrite: every note
// under its key. A damaged file gives what can be salvaged and is kept
// beside under a backup name (reported); a file that cannot be read gives
// false.
bool readNotes(sys::System& system, const TStreamRegistry* registry, const std::string& path, sys::File& locked,
               std::vector<KeyedNote>& notes, NotesReport& report) {
    notes.clear();
    std::int64_t size = 0;
    if (locked.size(size) != sys::ioOk) return false;
    if (size == 0) return true;  // an empty resource file, or one just made for the lock
    const std::unique_ptr<TResourceFile> old = notesFile(system, path, stOpenRead, registry);
    bool damaged = false;
    if (old->stream().status() != stOk) {
        if (!storedDataFault(old->stream())) return false;
        damaged = true;
    }
    for (int i = 0; !damaged && i < old->count(); ++i) {
        std::string key = old->keyAt(i);
        std::unique_ptr<TMemo> note = old->get<TMemo>(key);
        if (note != nullptr) {
            notes.push_back({std::move(key), std::move(note)});
        } else if (storedDataFault(old->stream())) {
            damaged = true;
        } else if (old->stream().status() != stOk) {
            return false;
        }
    }
    if (!damaged) return true;

    std::string bytes;
    if (!ReadWholeSideFile(locked, bytes)) return false;
    notes = salvage(bytes, registry);
    const std::string backup = FreeBackupName(system, path, 'n');
    if (backup.empty() ||
        sys::ReplaceFileContents(system, sys::joinPath(sys::directoryOf(path), backup), bytes) != sys::ioOk)
        return false;
    report.backup = backup;
    return true;
}

// Writes `notes` (a null memo is left out) into the begun replacement,
// through a stream on its temporary file.
bool writeNotes(sys::System& system, const TStreamRegistry* registry, sys::FileReplacement& replacement,
                const std::vector<KeyedNote>& notes) {
    const std::unique_ptr<TResourceFile> out = notesFile(system, replacement.temporary(), stOpen, registry);
    for (const KeyedNote& note : notes) {
        if (out->stream().status() != stOk) break;
        if (note.memo != nullptr) out->put(note.memo.get(), note.key);
    }
    out->flush();
    return out->stream().status() == stOk;
}

// A copy of a memo through its stored form.
std::unique_ptr<TMemo> copyOf(const TStreamRegistry* registry, const TMemo& memo) {
    TMemoryStream stream({}, registry);
    stream.put(&memo);
    TMemoryStream back(stream.bytes(), registry);
    return back.get<TMemo>();
}

}  // namespace

std::unique_ptr<TResourceFile> OpenNotesFile(sys::System& system, const std::string& path,
                                             const TStreamRegistry* registry) {
    return notesFile(system, path, stOpenRead, registry);
}

StoredNote StoredFormOf(const TStreamRegistry* registry, const TMemo* memo) {
    if (memo == nullptr) return std::nullopt;
    TMemoryStream stream({}, registry);
    stream.put(memo);
    return stream.bytes();
}

NotesResult SaveNote(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                     std::string_view key, const TMemo& memo, const std::optional<StoredNote>& loaded,
                     NotesReport& report) {
    sys::ReplaceLock lock(system);
    if (lock.acquire(path) != sys::ioOk) return NotesResult::Failed;
    std::vector<KeyedNote> notes;
    NotesReport found;
    if (!readNotes(system, registry, path, lock.file(), notes, found)) return NotesResult::Failed;

    std::unique_ptr<TMemo>* mine = nullptr;
    for (KeyedNote& note : notes)
        if (note.key == key) mine = &note.memo;
    // A note loaded from a damaged file was not what is there; the backup keeps that.
    if (loaded && found.backup.empty() && *loaded != StoredFormOf(registry, mine != nullptr ? mine->get() : nullptr))
        return NotesResult::ChangedElsewhere;
    std::unique_ptr<TMemo> copy = copyOf(registry, memo);
    if (copy == nullptr) return NotesResult::Failed;
    if (mine != nullptr) {
        mine->reset();  // left out where it stood; the new one goes last, as before
    }
    notes.push_back({std::string(key), std::move(copy)});

    sys::FileReplacement replacement(system);
    if (replacement.begin(path) != sys::ioOk || !writeNotes(system, registry, replacement, notes) ||
        replacement.commit() != sys::ioOk)
        return NotesResult::Failed;
    report = found;
    return NotesResult::Done;
}

NotesResult PrepareNewNotesFile(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                                const std::vector<NewNote>& notes, sys::FileReplacement& replacement) {
    if (replacement.begin(path) != sys::ioOk) return NotesResult::Failed;
    bool written = false;
    {
        const std::unique_ptr<TResourceFile> out = notesFile(system, replacement.temporary(), stOpen, registry);
        // One memo at a time: a file of thousands of notes needs no more memory than one.
        for (const NewNote& note : notes) {
            if (out->stream().status() != stOk) break;
            const std::unique_ptr<TMemo> memo = NewNoteMemo(nullptr, nullptr);
            memo->setText(note.text);
            out->put(memo.get(), NoteKey(note.form));
        }
        out->flush();
        written = out->stream().status() == stOk;
    }
    if (!written) {
        replacement.abandon();
        return NotesResult::Failed;
    }
    return NotesResult::Done;
}

std::string NotesBackupText(std::string_view formFileName, const std::string& backup) {
    return "Die Notizdatei [" + UpperCase(NotesBaseName(formFileName)) +
           ".NOT] war beschädigt. Die lesbaren Notizen wurden übernommen; die beschädigte "
           "Datei ist unter ["_cp437 +
           shownFileName(backup) + "] aufbewahrt.";  // as it was written, in its letter case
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

NotesResult PrepareRenumberedNotes(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                                   std::int32_t deleted, sys::FileReplacement& replacement, bool& needed,
                                   NotesReport& report) {
    needed = false;
    if (!system.exists(path)) return NotesResult::Done;
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::Read, file) != sys::ioOk) return NotesResult::Failed;
    std::vector<KeyedNote> notes;
    if (!readNotes(system, registry, path, *file, notes, report)) return NotesResult::Failed;
    file.reset();

    for (KeyedNote& note : notes) {
        const std::optional<std::int32_t> number = NoteFormNumber(note.key);
        if (!number || *number < deleted) continue;
        needed = true;
        if (*number == deleted)
            note.memo.reset();  // its form is gone
        else
            note.key = NoteKey(*number - 1);
    }
    if (!report.backup.empty()) needed = true;  // the damaged file is replaced by what could be read
    if (!needed) return NotesResult::Done;
    if (replacement.begin(path) != sys::ioOk || !writeNotes(system, registry, replacement, notes)) {
        replacement.abandon();
        return NotesResult::Failed;
    }
    return NotesResult::Done;
}

NotesResult RenumberNotesAfterDeletion(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                                       std::int32_t deleted, NotesReport& report) {
    sys::ReplaceLock lock(system);
    if (system.exists(path) && lock.acquire(path) != sys::ioOk) return NotesResult::Failed;
    sys::FileReplacement replacement(system);
    bool needed = false;
    const NotesResult result = PrepareRenumberedNotes(system, registry, path, deleted, replacement, needed, report);
    if (result != NotesResult::Done || !needed) return result;
    return replacement.commit() == sys::ioOk ? NotesResult::Done : NotesResult::Failed;
}

void CompletePendingNotes(sys::System& system, FormState& state) {
    if (!state.FormFileOpen || !state.FormFile) return;
    sys::FileIdentity id;
    std::int64_t size = 0;
    if (state.FormFile->identity(id) != sys::ioOk || state.FormFile->size(size) != sys::ioOk) return;
    const std::string path = NotesFilePath(system, state.ProgramDir, state.FormFileName);
    sys::CompleteStagedReplacements(system, path, id.inode, size);
}
