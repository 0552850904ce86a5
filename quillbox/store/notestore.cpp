#include "quillbox/store/notestore.h"

#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/sidefile.h"
#include "quillbox/store/uppercase.h"

namespace {

std::uint32_t word32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A note and its key.
struct KeyedNote {
    std::string key;
    std::optional<StoredMemo> memo;  // none: left out
};

// The notes a damaged notes file still holds, found in two ways:
//  - the index entries that are there whole, whose object lies in the data
//    and reads as a memo, give their notes under their keys;
//  - when the index is not there whole (the file was cut short, or a write
//    of the index never ended), the stored objects are read one after the
//    other from the start of the data: each whole memo that no whole entry
//    names lost its key with the index. Its text is kept under a key of
//    its own (RescuedNoteKey), since nothing tells which form it was for.
// `rescued` counts the notes of the second kind.
std::vector<KeyedNote> salvage(const std::string& bytes, std::size_t& rescued) {
    std::vector<KeyedNote> notes;
    rescued = 0;
    if (bytes.size() < 8 || bytes.compare(0, 4, "FBPR") != 0) return notes;
    const std::size_t index = word32(bytes, 4);
    std::set<std::size_t> named;  // offsets of the objects that whole entries name
    bool indexWhole = false;
    if (index >= 8 && index + 4 <= bytes.size()) {
        const std::uint32_t count = word32(bytes, index);
        std::size_t at = index + 4;
        std::uint32_t read = 0;
        for (; read < count && at + 9 <= bytes.size(); ++read) {
            const std::size_t offset = word32(bytes, at), size = word32(bytes, at + 4);
            const std::size_t keyLength = static_cast<unsigned char>(bytes[at + 8]);
            if (at + 9 + keyLength > bytes.size()) break;
            std::string key = bytes.substr(at + 9, keyLength);
            at += 9 + keyLength;
            if (offset < 8 || size == 0 || offset + size > index) continue;
            StoredMemo memo;
            std::size_t end = 0;
            if (ReadMemoObject(bytes, offset, offset + size, memo, end) != StoredObject::Memo) continue;
            named.insert(offset);
            notes.push_back({std::move(key), std::move(memo)});
        }
        indexWhole = read == count;
    }
    if (indexWhole) return notes;

    // Objects are stored back to back from byte 8; the first that does not
    // read as a memo (the index, or the piece of one cut off) ends them.
    std::size_t at = 8;
    std::vector<StoredMemo> lost;
    while (at < bytes.size()) {
        StoredMemo memo;
        std::size_t end = 0;
        if (ReadMemoObject(bytes, at, bytes.size(), memo, end) != StoredObject::Memo) break;
        if (!named.contains(at)) lost.push_back(std::move(memo));
        at = end;
    }
    std::set<std::string> keys;
    for (const KeyedNote& note : notes) keys.insert(note.key);
    int number = 0;
    for (StoredMemo& memo : lost) {
        std::string key;
        do key = RescuedNoteKey(++number);
        while (keys.contains(key));
        notes.push_back({std::move(key), std::move(memo)});
        ++rescued;
    }
    return notes;
}

// The notes of the file at `path` (held by the caller), read for a rewrite
// through an open of their own: every note under its key. A damaged file
// gives what can be salvaged and is kept beside under a backup name
// (reported); a file that cannot be read gives false.
bool readNotes(sys::System& system, const std::string& path, std::vector<KeyedNote>& notes, NotesReport& report) {
    notes.clear();
    std::string bytes;
    if (ReadNotesFileBytes(system, path, bytes) != sys::ioOk) return false;
    if (bytes.empty()) return true;  // an empty notes file, or one just made for the lock
    const NotesFileReader old(bytes);
    bool damaged = old.damaged();
    for (std::size_t i = 0; !damaged && i < old.index().size(); ++i) {
        StoredMemo memo;
        const StoredObject read = old.note(i, memo);
        if (read == StoredObject::Memo)
            notes.push_back({old.index()[i].key, std::move(memo)});
        else if (read == StoredObject::Fault)
            damaged = true;
    }
    if (!damaged) return true;

    notes = salvage(bytes, report.rescued);
    const std::string backup = FreeBackupName(system, path, 'n');
    if (backup.empty() ||
        sys::ReplaceFileContents(system, sys::joinPath(sys::directoryOf(path), backup), bytes) != sys::ioOk)
        return false;
    report.backup = backup;
    return true;
}

// Writes `notes` (one without a memo is left out) into the begun
// replacement's file.
bool writeNotes(sys::FileReplacement& replacement, const std::vector<KeyedNote>& notes) {
    NotesFileWriter out(replacement.file());
    for (const KeyedNote& note : notes)
        if (note.memo) out.put(note.key, *note.memo);
    return out.finish() == sys::ioOk;
}

}  // namespace

StoredNote StoredFormOf(const StoredMemo* memo) {
    if (memo == nullptr) return std::nullopt;
    return MemoObjectBytes(*memo);
}

namespace {

// The notes of the file at `path` (held by the caller) with `memo` under
// `key`, written into `replacement` (begun here; abandoned on a failure),
// provided the note stored under `key` is still `loaded`.
NotesResult prepareWithNote(sys::System& system, const std::string& path, std::string_view key, const StoredMemo& memo,
                            const std::optional<StoredNote>& loaded, sys::FileReplacement& replacement,
                            NotesReport& found) {
    std::vector<KeyedNote> notes;
    if (!readNotes(system, path, notes, found)) return NotesResult::Failed;

    std::optional<StoredMemo>* mine = nullptr;
    for (KeyedNote& note : notes)
        if (note.key == key) mine = &note.memo;
    // A note loaded from a damaged file was not what is there; the backup keeps that.
    if (loaded && found.backup.empty() && *loaded != StoredFormOf(mine != nullptr && *mine ? &**mine : nullptr))
        return NotesResult::ChangedElsewhere;
    if (MemoObjectBytes(memo).empty()) return NotesResult::Failed;
    if (mine != nullptr) {
        mine->reset();  // left out where it stood; the new one goes last, as before
    }
    notes.push_back({std::string(key), memo});

    if (replacement.begin(path) != sys::ioOk || !writeNotes(replacement, notes)) {
        replacement.abandon();
        return NotesResult::Failed;
    }
    return NotesResult::Done;
}

}  // namespace

NotesResult SaveNote(sys::System& system, const std::string& path, std::string_view key, const StoredMemo& memo,
                     const std::optional<StoredNote>& loaded, NotesReport& report) {
    sys::ReplaceLock lock(system);
    if (lock.acquire(path) != sys::ioOk) return NotesResult::Failed;
    sys::FileReplacement replacement(system);
    NotesReport found;
    const NotesResult prepared = prepareWithNote(system, path, key, memo, loaded, replacement, found);
    if (prepared != NotesResult::Done) return prepared;
    if (replacement.commit() != sys::ioOk) return NotesResult::Failed;
    report = found;
    return NotesResult::Done;
}

NotesResult PrepareNotesWithNewNote(sys::System& system, const std::string& path, std::string_view key,
                                    const StoredMemo& memo, sys::FileReplacement& replacement, NotesReport& report) {
    return prepareWithNote(system, path, key, memo, StoredNote{}, replacement, report);
}

NotesResult PrepareNewNotesFile(sys::System& system, const std::string& path, const std::vector<NewNote>& notes,
                                sys::FileReplacement& replacement) {
    (void)system;
    if (replacement.begin(path) != sys::ioOk) return NotesResult::Failed;
    // One note at a time: a file of thousands of notes needs no more memory than their index.
    NotesFileWriter out(replacement.file());
    for (const NewNote& note : notes) out.put(NoteKey(note.form), NewNoteImage(note.text));
    if (out.finish() != sys::ioOk) {
        replacement.abandon();
        return NotesResult::Failed;
    }
    return NotesResult::Done;
}

NotesSalvage SalvageableNotes(const std::string& bytes) {
    NotesSalvage found;
    const std::vector<KeyedNote> notes = salvage(bytes, found.rescued);
    found.keyed = notes.size() - found.rescued;
    return found;
}

namespace {

constexpr std::string_view kRescuedPrefix = "GERETTET_";

}  // namespace

std::string RescuedNoteKey(int n) { return std::string(kRescuedPrefix) + std::to_string(n); }

bool IsRescuedNoteKey(std::string_view key) { return key.starts_with(kRescuedPrefix); }

std::string NotesBackupText(std::string_view formFileName, const NotesReport& report) {
    std::string text = "Die Notizdatei [" + UpperCase(NotesBaseName(formFileName)) +
                       ".NOT] war beschädigt. Die lesbaren Notizen wurden übernommen; die beschädigte "
                       "Datei ist unter ["_cp437 +
                       shownFileName(report.backup) + "] aufbewahrt.";  // as it was written, in its letter case
    if (report.rescued == 1)
        text += " Eine Notiz hatte keine Formularnummer mehr; sie steht unter " + RescuedNoteKey(1) + ".";
    else if (report.rescued > 1)
        text += " " + std::to_string(report.rescued) + " Notizen hatten keine Formularnummer mehr; sie stehen unter " +
                RescuedNoteKey(1) + " bis " + RescuedNoteKey(static_cast<int>(report.rescued)) + ".";
    return text;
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

NotesResult PrepareRenumberedNotes(sys::System& system, const std::string& path, std::int32_t deleted,
                                   sys::FileReplacement& replacement, bool& needed, NotesReport& report,
                                   std::string* droppedNote) {
    needed = false;
    if (droppedNote != nullptr) droppedNote->clear();
    if (!system.exists(path)) return NotesResult::Done;
    std::vector<KeyedNote> notes;
    if (!readNotes(system, path, notes, report)) return NotesResult::Failed;

    for (KeyedNote& note : notes) {
        const std::optional<std::int32_t> number = NoteFormNumber(note.key);
        if (!number || *number < deleted) continue;
        needed = true;
        if (*number == deleted) {
            if (droppedNote != nullptr && note.memo) *droppedNote = MemoObjectBytes(*note.memo);
            note.memo.reset();  // its form is gone
        } else
            note.key = NoteKey(*number - 1);
    }
    if (!report.backup.empty()) needed = true;  // the damaged file is replaced by what could be read
    if (!needed) return NotesResult::Done;
    if (replacement.begin(path) != sys::ioOk || !writeNotes(replacement, notes)) {
        replacement.abandon();
        return NotesResult::Failed;
    }
    return NotesResult::Done;
}

NotesResult RenumberNotesAfterDeletion(sys::System& system, const std::string& path, std::int32_t deleted,
                                       NotesReport& report) {
    sys::ReplaceLock lock(system);
    if (system.exists(path) && lock.acquire(path) != sys::ioOk) return NotesResult::Failed;
    sys::FileReplacement replacement(system);
    bool needed = false;
    const NotesResult result = PrepareRenumberedNotes(system, path, deleted, replacement, needed, report);
    if (result != NotesResult::Done || !needed) return result;
    return replacement.commit() == sys::ioOk ? NotesResult::Done : NotesResult::Failed;
}

void CompletePendingNotes(sys::System& system, FormStore& state) {
    if (!state.FormFileOpen || !state.FormFile) return;
    sys::FileIdentity id;
    std::int64_t size = 0;
    if (state.FormFile->identity(id) != sys::ioOk || state.FormFile->size(size) != sys::ioOk) return;
    const std::string path = NotesFilePath(system, state.FormFileDir + state.FormFileName);
    // What cannot be put in place now stays staged for the next open.
    (void)sys::CompleteStagedReplacements(system, path, id.inode, size);
}
