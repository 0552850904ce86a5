#include "quillbox/store/notestore.h"

#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "platform/ui/data/bufstream.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/views/memo.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/sidefile.h"
#include "quillbox/store/uppercase.h"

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

// No notes file is larger: 32767 notes of 512 characters with their keys
// and the garbage that replaced notes leave in a file DOS wrote.
constexpr std::int64_t kMaxNotesFileBytes = std::int64_t{64} << 20;

// How often a notes file that does not read whole is read again before it
// counts as damaged.
constexpr int kNotesRereads = 3;

std::uint32_t word32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Whether `bytes` hold a notes file whose index is there whole and ends the
// file (or no bytes at all: an empty resource file).
bool indexWhole(const std::string& bytes) {
    if (bytes.empty()) return true;
    if (bytes.size() < 12 || bytes.compare(0, 4, "FBPR") != 0) return false;
    const std::size_t index = word32(bytes, 4);
    if (index < 8 || index + 4 > bytes.size()) return false;
    const std::uint32_t count = word32(bytes, index);
    std::size_t at = index + 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 9 > bytes.size()) return false;
        at += 9 + static_cast<unsigned char>(bytes[at + 8]);
    }
    return at == bytes.size();
}

// The whole file at `path`, through an open of its own, read to its end.
sys::IoResult readOnce(sys::System& system, const std::string& path, std::string& bytes) {
    bytes.clear();
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(path, sys::OpenMode::Read, file); io != sys::ioOk) return io;
    char piece[64 * 1024];
    for (;;) {
        std::size_t got = 0;
        if (const sys::IoResult io = file->read(piece, sizeof piece, got); io != sys::ioOk) return io;
        if (got == 0) return sys::ioOk;
        if (static_cast<std::int64_t>(bytes.size() + got) > kMaxNotesFileBytes) return sys::ioDiskReadError;
        bytes.append(piece, got);
    }
}

// A note and its key.
struct KeyedNote {
    std::string key;
    std::unique_ptr<TMemo> memo;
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
std::vector<KeyedNote> salvage(const std::string& bytes, const TStreamRegistry* registry, std::size_t& rescued) {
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
            TMemoryStream stream(bytes.substr(offset, size), registry);
            std::unique_ptr<TMemo> memo = stream.get<TMemo>();
            if (memo == nullptr || stream.status() != stOk) continue;
            named.insert(offset);
            notes.push_back({std::move(key), std::move(memo)});
        }
        indexWhole = read == count;
    }
    if (indexWhole) return notes;

    // Objects are stored back to back from byte 8; the first that does not
    // read as a memo (the index, or the piece of one cut off) ends them.
    TMemoryStream data(bytes, registry);
    std::size_t at = 8;
    std::vector<std::unique_ptr<TMemo>> lost;
    while (at < bytes.size()) {
        data.seek(static_cast<std::int64_t>(at));
        std::unique_ptr<TMemo> memo = data.get<TMemo>();
        if (memo == nullptr || data.status() != stOk) break;
        if (!named.contains(at)) lost.push_back(std::move(memo));
        at = static_cast<std::size_t>(data.getPos());
    }
    std::set<std::string> keys;
    for (const KeyedNote& note : notes) keys.insert(note.key);
    int number = 0;
    for (std::unique_ptr<TMemo>& memo : lost) {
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
bool readNotes(sys::System& system, const TStreamRegistry* registry, const std::string& path,
               std::vector<KeyedNote>& notes, NotesReport& report) {
    notes.clear();
    std::string bytes;
    if (ReadNotesFileBytes(system, path, bytes) != sys::ioOk) return false;
    if (bytes.empty()) return true;  // an empty resource file, or one just made for the lock
    bool damaged = false;
    {
        TResourceFile old(std::make_unique<TMemoryStream>(bytes, registry));
        if (old.stream().status() != stOk) {
            if (!storedDataFault(old.stream())) return false;
            damaged = true;
        }
        for (int i = 0; !damaged && i < old.count(); ++i) {
            std::string key = old.keyAt(i);
            std::unique_ptr<TMemo> note = old.get<TMemo>(key);
            if (note != nullptr) {
                notes.push_back({std::move(key), std::move(note)});
            } else if (storedDataFault(old.stream())) {
                damaged = true;
            } else if (old.stream().status() != stOk) {
                return false;
            }
        }
    }
    if (!damaged) return true;

    notes = salvage(bytes, registry, report.rescued);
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

sys::IoResult ReadSettledNotesBytes(const std::function<sys::IoResult(std::string&)>& readOnce, std::string& bytes) {
    if (const sys::IoResult io = readOnce(bytes); io != sys::ioOk || indexWhole(bytes)) return io;
    for (int i = 0; i < kNotesRereads; ++i) {
        std::string again;
        if (const sys::IoResult io = readOnce(again); io != sys::ioOk) return io;
        const bool same = again == bytes;
        bytes = std::move(again);
        if (same || indexWhole(bytes)) return sys::ioOk;
    }
    return sys::ioOk;
}

sys::IoResult ReadNotesFileBytes(sys::System& system, const std::string& path, std::string& bytes) {
    return ReadSettledNotesBytes([&](std::string& read) { return readOnce(system, path, read); }, bytes);
}

std::unique_ptr<TResourceFile> OpenNotesFile(sys::System& system, const std::string& path,
                                             const TStreamRegistry* registry) {
    std::string bytes;
    const sys::IoResult io = ReadNotesFileBytes(system, path, bytes);
    auto stream = std::make_unique<TMemoryStream>(io == sys::ioOk ? std::move(bytes) : std::string(), registry);
    if (io != sys::ioOk) stream->error(system.exists(path) ? stReadError : stInitError, io);
    return std::make_unique<TResourceFile>(std::move(stream));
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
    if (!readNotes(system, registry, path, notes, found)) return NotesResult::Failed;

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

NotesSalvage SalvageableNotes(const std::string& bytes, const TStreamRegistry* registry) {
    NotesSalvage found;
    const std::vector<KeyedNote> notes = salvage(bytes, registry, found.rescued);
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

NotesResult PrepareRenumberedNotes(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                                   std::int32_t deleted, sys::FileReplacement& replacement, bool& needed,
                                   NotesReport& report) {
    needed = false;
    if (!system.exists(path)) return NotesResult::Done;
    std::vector<KeyedNote> notes;
    if (!readNotes(system, registry, path, notes, report)) return NotesResult::Failed;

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

void CompletePendingNotes(sys::System& system, FormStore& state) {
    if (!state.FormFileOpen || !state.FormFile) return;
    sys::FileIdentity id;
    std::int64_t size = 0;
    if (state.FormFile->identity(id) != sys::ioOk || state.FormFile->size(size) != sys::ioOk) return;
    const std::string path = NotesFilePath(system, state.FormFileDir + state.FormFileName);
    // What cannot be put in place now stays staged for the next open.
    (void)sys::CompleteStagedReplacements(system, path, id.inode, size);
}
