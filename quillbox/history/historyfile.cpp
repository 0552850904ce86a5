/*
 * Reads the history of a form file: a file header, then records, each a header of fixed size
 * followed by its payload. ScanHistory walks the record headers and lists the entries with their
 * offsets; ReadEntryContents later fetches the forms and note of one entry by that offset and
 * checks them. An entry is written before its change and a completion after it, so an entry
 * without a completion is open, and JudgeOpenEntry decides from the form file whether the change
 * took place. Nothing here writes. Offsets from a scan hold only until the history is rewritten.
 */
#include "quillbox/history/historyfile.h"

#include <cstring>
#include <unordered_map>

#include "platform/system/path.h"
#include "quillbox/history/checksum.h"
#include "quillbox/history/historyformat.h"

namespace hist {

namespace {

// Turns a short read into ioDiskReadError, so callers need to check only the code and never use a
// half-filled buffer.
sys::IoResult readExactly(sys::File& file, std::int64_t offset, void* buffer, std::size_t size) {
    std::size_t got = 0;
    if (const sys::IoResult io = file.readAt(offset, buffer, size, got); io != sys::ioOk) return io;
    return got == size ? sys::ioOk : sys::IoResult{sys::ioDiskReadError};
}

// Form numbers start at 1: form 3 begins two record sizes into the file. A file that ends before
// the form is complete gives false, just as different bytes do.
bool recordHolds(sys::File& formFile, std::int32_t number, const FormRecord& record) {
    if (number < 1) return false;
    FormRecord stored;
    const std::int64_t offset = static_cast<std::int64_t>(number - 1) * static_cast<std::int64_t>(kFormRecordSize);
    return readExactly(formFile, offset, &stored, kFormRecordSize) == sys::ioOk &&
           std::memcmp(&stored, &record, kFormRecordSize) == 0;
}

}  // namespace

// On failure size is 0, not the value it had before the call.
sys::IoResult CurrentSize(sys::File& file, std::int64_t& size) {
    size = 0;
    sys::FileStatus status;
    if (const sys::IoResult io = file.status(status); io != sys::ioOk) return io;
    size = status.size;
    return sys::ioOk;
}

std::string HistoryFileName(const std::string& formName) { return formName + ".hst"; }

// Prefers the spelling of an existing file, so that a history whose name differs only in case is
// found again. Without one the plain name is returned, under which a history can be created.
std::string HistoryFilePath(sys::System& system, const std::string& formPath) {
    const std::string path = HistoryFileName(formPath);
    return sys::findPathAnyCase(system, path).value_or(path);
}

// Tries the extensions .h01 to .h99 and takes the first name no file has in whatever case. The
// name is free only while one of the 99 still is; after that the result is the .h99 name.
std::string HistoryBackupPath(sys::System& system, const std::string& historyPath) {
    std::string candidate;
    for (int n = 1; n <= 99; ++n) {
        candidate = sys::replaceExtension(historyPath, std::string(".h") + (n < 10 ? "0" : "") + std::to_string(n));
        if (!sys::findPathAnyCase(system, candidate)) return candidate;
    }
    return candidate;
}

namespace {

// The offset of the next intact record header after `from`, or -1: where
// a scan goes on after bytes that are no record.
std::int64_t nextRecord(sys::File& file, std::int64_t from, std::int64_t size, RecordHeader& record) {
    // Chunks overlap by three bytes: after a full one of 65536 the next starts 65533 further on,
    // so a four-byte magic beginning at byte 65534 is whole there.
    constexpr std::size_t kChunk = 64 * 1024;
    std::string chunk(kChunk, '\0'), bytes(kRecordHeaderSize, '\0');
    for (std::int64_t at = from; at + static_cast<std::int64_t>(kRecordHeaderSize) <= size;) {
        std::size_t got = 0;
        // Fewer than four bytes cannot hold the magic, and stepping on by got - 3 would then no
        // longer move forward.
        if (file.readAt(at, chunk.data(), chunk.size(), got) != sys::ioOk || got < 4) return -1;
        const std::string_view piece(chunk.data(), got);
        // The four letters are only a hint, since the contents of a form may hold them too. A hit
        // counts when the whole header decodes and its payload ends within the file; otherwise the
        // search goes on one byte later.
        for (std::size_t hit = piece.find("QBVR"); hit != std::string_view::npos; hit = piece.find("QBVR", hit + 1)) {
            const std::int64_t candidate = at + static_cast<std::int64_t>(hit);
            // Hits come in rising order, so once a header no longer fits before the end, no later
            // one does.
            if (candidate + static_cast<std::int64_t>(kRecordHeaderSize) > size) return -1;
            if (readExactly(file, candidate, bytes.data(), bytes.size()) == sys::ioOk &&
                DecodeRecordHeader(bytes, record) &&
                candidate + static_cast<std::int64_t>(kRecordHeaderSize + record.payloadSize) <= size)
                return candidate;
        }
        // The magic may straddle two chunks.
        at += static_cast<std::int64_t>(got) - 3;
    }
    return -1;
}

// Where the newest entry of each id stands in the scan's entries.
using EntryIndex = std::unordered_map<std::uint32_t, std::size_t>;

// Adds an entry to the scan or applies a completion to the entry it names. Entries stay in file
// order, and a completion works only on an entry that came before it.
void takeRecord(const RecordHeader& record, std::int64_t at, HistoryScan& scan, EntryIndex& index) {
    if (record.type == 'E') {
        EntryInfo entry;
        entry.id = record.id;
        entry.kind = static_cast<Kind>(record.kindOrOutcome);
        entry.shape = static_cast<Shape>(record.shape);
        entry.number = record.number;
        entry.formFileSize = record.formFileSize;
        entry.utcSeconds = record.utcSeconds;
        entry.localSeconds = record.localSeconds;
        entry.machine = record.machine;
        entry.user = record.user;
        entry.name = record.name;
        // Offset of the record header, not of the payload; ReadEntryContents adds the header size.
        entry.offset = at;
        entry.forms = record.forms;
        entry.noteSize = record.noteSize;
        entry.payloadSize = record.payloadSize;
        entry.payloadCrc = record.payloadCrc;
        // The highest id, not the last one read, since HistoryEntry::begin() numbers the next
        // entry one above it.
        scan.lastId = std::max(scan.lastId, record.id);
        // When an id occurs twice, the later entry takes the place in the index and gets the
        // completions that follow.
        index[record.id] = scan.entries.size();
        scan.entries.push_back(std::move(entry));
        // Ends here because every other record type is treated as a completion below.
        return;
    }
    // Looked up, not searched for: a file of completions whose entries are
    // missing would otherwise take a time growing with its size squared.
    if (const auto found = index.find(record.id); found != index.end())
        scan.entries[found->second].state = record.kindOrOutcome == 1 ? State::Done : State::NotDone;
}

}  // namespace

// Damage is not an error: the scan sets the flag, answers ioOk and keeps whatever whole records it
// found. Another code means that the size or a record header could not be read, and the scan is
// then incomplete.
sys::IoResult ScanHistory(sys::File& file, HistoryScan& scan) {
    scan = {};
    if (const sys::IoResult io = CurrentSize(file, scan.size); io != sys::ioOk) return io;
    // An empty file is a history just created, not a damaged one; HistoryEntry::settle() writes
    // its header.
    if (scan.size == 0) return sys::ioOk;
    std::string header(kFileHeaderSize, '\0');
    if (scan.size < static_cast<std::int64_t>(kFileHeaderSize) ||
        readExactly(file, 0, header.data(), header.size()) != sys::ioOk || !FileHeaderValid(header)) {
        scan.damaged = true;
        return sys::ioOk;
    }
    std::int64_t at = kFileHeaderSize;
    // Where the payload of the record before begins: a record cut short
    // inside the file claims more bytes than it has, so after damage the
    // search for the next record starts there.
    std::int64_t lastPayload = at;
    std::string bytes(kRecordHeaderSize, '\0');
    RecordHeader record;
    EntryIndex index;
    while (at < scan.size) {
        // A record is whole when its header fits, decodes, and its payload ends by scan.size. The
        // size is taken once at the start and bounds the entire scan. Payload checksums are not
        // checked here but in ReadEntryContents.
        bool whole = at + static_cast<std::int64_t>(kRecordHeaderSize) <= scan.size;
        if (whole) {
            if (const sys::IoResult io = readExactly(file, at, bytes.data(), bytes.size()); io != sys::ioOk) return io;
            whole = DecodeRecordHeader(bytes, record) &&
                    at + static_cast<std::int64_t>(kRecordHeaderSize + record.payloadSize) <= scan.size;
        }
        if (!whole) {
            // Damaged bytes: the records after them still count.
            scan.damaged = true;
            // The search starts behind the last header taken, so each round moves forward and no
            // record is taken twice.
            at = nextRecord(file, std::min(at, lastPayload) + 1, scan.size, record);
            if (at < 0) break;
        }
        takeRecord(record, at, scan, index);
        lastPayload = at + static_cast<std::int64_t>(kRecordHeaderSize);
        // The next header follows directly after the payload, which is skipped unread.
        at = lastPayload + record.payloadSize;
    }
    return sys::ioOk;
}

// Reads one payload and splits it into forms and note. contents is emptied first, so a form the
// entry does not have stays without a value.
sys::IoResult ReadEntryContents(sys::File& file, const EntryInfo& entry, EntryContents& contents) {
    contents = {};
    std::string payload(entry.payloadSize, '\0');
    if (const sys::IoResult io = readExactly(file, entry.offset + static_cast<std::int64_t>(kRecordHeaderSize),
                                             payload.data(), payload.size());
        io != sys::ioOk)
        return io;
    // Checked before the payload is split up, so damaged bytes never reach a caller as a form.
    if (Crc32(payload.data(), payload.size()) != entry.payloadCrc) return ioEntryDamaged;
    std::size_t at = 0;
    // Copies the next form and moves at behind it. For an overwrite, before lies at 0, after at
    // one record size and the note at two.
    auto take = [&](std::optional<FormRecord>& form) {
        form.emplace();
        std::memcpy(&*form, payload.data() + at, kFormRecordSize);
        at += kFormRecordSize;
    };
    // The forms stand in the order before, after.
    if (entry.shape == Shape::Overwrite && entry.forms == 2) {
        take(contents.before);
        take(contents.after);
    } else if (entry.shape == Shape::Delete && entry.forms == 1) {
        take(contents.before);
    } else if (entry.shape == Shape::Append && entry.forms == 1) {
        take(contents.after);
    } else {
        // The number of forms must suit the shape; a header in which the two disagree counts as
        // damaged.
        return ioEntryDamaged;
    }
    contents.note = payload.substr(at, entry.noteSize);
    return sys::ioOk;
}

// Works because the entry holds the bytes the change was to write. The answer is right only while
// no later change has touched the form file, which is why HistoryEntry settles open entries before
// it begins a new one. When the size cannot be read, the entry stays Open.
State JudgeOpenEntry(sys::File& formFile, const EntryInfo& entry, const EntryContents& contents) {
    std::int64_t size = 0;
    if (CurrentSize(formFile, size) != sys::ioOk) return State::Open;
    switch (entry.shape) {
        case Shape::Overwrite:
        case Shape::Append:
            // Told by the form at its place, also for an append, not by the
            // size before: an append writes over a piece of a form cut
            // short at the end.
            return contents.after && recordHolds(formFile, entry.number, *contents.after) ? State::Done
                                                                                          : State::NotDone;
        // The division drops a piece of a form at the end: three forms and a piece count as 3, so
        // the deletion is done when the file is exactly two records long.
        case Shape::Delete:
            // The deletion writes the whole file anew, one form shorter (and
            // without a piece of a form the end held).
            return size == (entry.formFileSize / static_cast<std::int64_t>(kFormRecordSize) - 1) *
                               static_cast<std::int64_t>(kFormRecordSize)
                       ? State::Done
                       : State::NotDone;
    }
    return State::Open;
}

// Judges open entries in the scan only; the history file gets no completion for them. Without
// formFile, or when an entry's contents cannot be read, the entry stays Open.
sys::IoResult ReadHistory(sys::System& system, const std::string& formPath, sys::File* formFile, HistoryScan& scan) {
    scan = {};
    const std::string path = HistoryFilePath(system, formPath);
    std::unique_ptr<sys::File> file;
    // No history file means no entries yet, so that is ioOk with an empty scan.
    if (const sys::IoResult io = system.open(path, sys::OpenMode::Read, file); io != sys::ioOk)
        return io == sys::ioFileNotFound ? sys::IoResult{sys::ioOk} : io;
    sys::IoResult io = ScanHistory(*file, scan);
    for (EntryInfo& entry : scan.entries) {
        if (io != sys::ioOk || formFile == nullptr || entry.state != State::Open) continue;
        EntryContents contents;
        if (ReadEntryContents(*file, entry, contents) == sys::ioOk)
            entry.state = JudgeOpenEntry(*formFile, entry, contents);
    }
    // Only read: nothing to lose on closing.
    (void)file->close();
    return io;
}

// The pointer leads into scan.entries and holds only while that list is neither changed nor
// destroyed. Null when no entry has the id.
const EntryInfo* FindEntry(const HistoryScan& scan, std::uint32_t id) {
    for (const EntryInfo& entry : scan.entries)
        if (entry.id == id) return &entry;
    return nullptr;
}

// Opens the history anew and relies on the offset from an earlier scan. If other bytes stand there
// by now, the entry's checksum no longer matches and the answer is ioEntryDamaged. Unlike in
// ReadHistory, a history file that does not exist is an error here.
sys::IoResult ReadEntryOf(sys::System& system, const std::string& formPath, const EntryInfo& entry,
                          EntryContents& contents) {
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(HistoryFilePath(system, formPath), sys::OpenMode::Read, file);
        io != sys::ioOk)
        return io;
    const sys::IoResult io = ReadEntryContents(*file, entry, contents);
    // Only read: nothing to lose on closing.
    (void)file->close();
    return io;
}

}  // namespace hist
