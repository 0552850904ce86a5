#include "quillbox/history/historyentry.h"

#include <cstring>

#include "platform/system/calendar.h"
#include "platform/system/path.h"
#include "quillbox/history/checksum.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/history/historyformat.h"
#include "quillbox/history/historyprune.h"

namespace hist {

namespace {

const FormRecord* nameSource(const Change& change) {
    return change.shape == Shape::Delete || change.after == nullptr ? change.before : change.after;
}

}  // namespace

HistoryEntry::HistoryEntry(sys::System* system, std::string formPath)
    : system_(system), formPath_(std::move(formPath)) {
    if (system_ != nullptr) limits_ = LimitsFromEnvironment(*system_);
}

HistoryEntry::~HistoryEntry() {
    // Every record was pushed out or is judged again by the next begin().
    if (file_) (void)file_->close();
}

sys::IoResult HistoryEntry::openHistory() {
    path_ = HistoryFilePath(*system_, formPath_);
    file_.reset();
    sys::IoResult io = system_->open(path_, sys::OpenMode::OpenOrCreate, file_);
    if (io == sys::ioFileNotFound) {
        // A share's client that saw the history before another machine (or
        // a user on the server) removed it still takes the name for an
        // existing file for a while and answers 2, also to an open that may
        // create; an open that must create a new file asks the server.
        io = system_->open(path_, sys::OpenMode::CreateNew, file_);
        // Another machine made it in between: it is there now.
        if (io == sys::ioFileExists) io = system_->open(path_, sys::OpenMode::OpenOrCreate, file_);
    }
    if (io != sys::ioOk) return io;
    // Where the next record goes, as the server has it: an entry written
    // where this machine last saw the end would overwrite another's.
    return CurrentSize(*file_, size_);
}

sys::IoResult HistoryEntry::append(const std::string& bytes, bool durable) {
    sys::IoResult io = file_->seek(size_);
    if (io == sys::ioOk) io = file_->write(bytes.data(), bytes.size());
    if (io == sys::ioOk && durable) io = file_->flush();
    if (io == sys::ioOk) size_ += static_cast<std::int64_t>(bytes.size());
    return io;
}

// Goes on from the last record when it completes the last entry (the usual
// case: one read); otherwise reads every record header, keeps a damaged
// file aside and writes its whole records anew, and completes every entry
// left open by the form file as it is now.
sys::IoResult HistoryEntry::settle(sys::File& formFile) {
    std::string head(kFileHeaderSize, '\0'), tail(kRecordHeaderSize, '\0');
    std::size_t got = 0;
    RecordHeader last;
    if (size_ >= static_cast<std::int64_t>(kFileHeaderSize + kRecordHeaderSize) &&
        file_->readAt(0, head.data(), head.size(), got) == sys::ioOk && got == head.size() && FileHeaderValid(head) &&
        file_->readAt(size_ - static_cast<std::int64_t>(kRecordHeaderSize), tail.data(), tail.size(), got) ==
            sys::ioOk &&
        got == tail.size() && DecodeRecordHeader(tail, last) && last.type == 'C' && last.id == last.lastId) {
        lastId_ = last.lastId;
        entryCount_ = last.entryCount;
        firstUtc_ = last.firstUtc;
        return sys::ioOk;
    }

    HistoryScan scan;
    if (const sys::IoResult io = ScanHistory(*file_, scan); io != sys::ioOk) return io;
    if (scan.damaged) {
        if (const sys::IoResult io = KeepAside(*system_, path_, *file_, keptAside_); io != sys::ioOk) return io;
        if (const sys::IoResult io = RewriteHistory(*system_, path_, file_, scan, 0); io != sys::ioOk) return io;
        if (const sys::IoResult io = openHistory(); io != sys::ioOk) return io;
        if (const sys::IoResult io = ScanHistory(*file_, scan); io != sys::ioOk) return io;
    }
    if (size_ == 0) {
        const std::string header = EncodeFileHeader();
        if (const sys::IoResult io = append(header, false); io != sys::ioOk) return io;
    }
    lastId_ = scan.lastId;
    entryCount_ = static_cast<std::uint32_t>(scan.entries.size());
    firstUtc_ = scan.entries.empty() ? 0 : scan.entries.front().utcSeconds;
    for (const EntryInfo& entry : scan.entries) {
        if (entry.state != State::Open) continue;
        EntryContents contents;
        // An entry whose forms are damaged tells nothing: it counts as not done.
        const State state = ReadEntryContents(*file_, entry, contents) == sys::ioOk
                                ? JudgeOpenEntry(formFile, entry, contents)
                                : State::NotDone;
        RecordHeader completion = CompletionRecordOf(entry.id, state == State::Done);
        completion.entryCount = entryCount_;
        completion.lastId = lastId_;
        completion.firstUtc = firstUtc_;
        // The judgement holds only before the next change: without it, no change.
        if (const sys::IoResult io = append(EncodeRecordHeader(completion), true); io != sys::ioOk) return io;
    }
    return sys::ioOk;
}

sys::IoResult HistoryEntry::begin(sys::File& formFile, const Change& change) {
    id_ = 0;
    open_ = false;
    if (system_ == nullptr || limits_.maxEntries == 0) return sys::ioOk;
    // A save that changes no byte changes nothing to take back.
    if (change.shape == Shape::Overwrite && change.before != nullptr && change.after != nullptr &&
        std::memcmp(change.before, change.after, kFormRecordSize) == 0)
        return sys::ioOk;
    if (const sys::IoResult io = openHistory(); io != sys::ioOk) return io;
    if (const sys::IoResult io = settle(formFile); io != sys::ioOk) return io;

    std::string payload;
    RecordHeader header;
    if (change.shape != Shape::Append && change.before != nullptr) {
        payload.append(reinterpret_cast<const char*>(change.before), kFormRecordSize);
        ++header.forms;
    }
    if (change.shape != Shape::Delete && change.after != nullptr) {
        payload.append(reinterpret_cast<const char*>(change.after), kFormRecordSize);
        ++header.forms;
    }
    payload.append(change.note);
    const std::int64_t now = system_->secondsSince1970();
    header.type = 'E';
    header.kindOrOutcome = static_cast<std::uint8_t>(change.kind);
    header.shape = static_cast<std::uint8_t>(change.shape);
    header.id = lastId_ + 1;
    header.number = change.number;
    header.formFileSize = change.formFileSize;
    header.utcSeconds = now;
    header.localSeconds = sys::secondsFromDateTime(system_->now());
    header.noteSize = static_cast<std::uint32_t>(change.note.size());
    header.payloadSize = static_cast<std::uint32_t>(payload.size());
    header.entryCount = entryCount_ + 1;
    header.lastId = header.id;
    header.firstUtc = entryCount_ == 0 ? now : firstUtc_;
    header.machine = system_->machineName();
    header.user = system_->userName();
    if (const FormRecord* named = nameSource(change)) header.name = named->CustomerPart.Name.get();
    header.payloadCrc = Crc32(payload.data(), payload.size());
    const bool made = size_ == static_cast<std::int64_t>(kFileHeaderSize);
    if (const sys::IoResult io = append(EncodeRecordHeader(header) + payload, true); io != sys::ioOk) return io;
    // A history made just now is on the medium only with its name.
    if (made) {
        if (const sys::IoResult io = system_->syncDirectory(sys::directoryOf(path_)); io != sys::ioOk) return io;
    }
    id_ = header.id;
    open_ = true;
    lastId_ = header.id;
    entryCount_ = header.entryCount;
    firstUtc_ = header.firstUtc;
    return sys::ioOk;
}

void HistoryEntry::complete(bool done) {
    if (!open_ || !file_) return;
    RecordHeader completion = CompletionRecordOf(id_, done);
    completion.entryCount = entryCount_;
    completion.lastId = lastId_;
    completion.firstUtc = firstUtc_;
    // Not pushed to the medium: a completion lost leaves the entry open,
    // and the next begin() judges it the same way.
    if (append(EncodeRecordHeader(completion), false) != sys::ioOk) return;
    open_ = false;
    const std::int64_t now = system_->secondsSince1970();
    if (!PruneDue(entryCount_, firstUtc_, limits_, now)) return;
    HistoryScan scan;
    if (ScanHistory(*file_, scan) != sys::ioOk) return;
    // Damage a full read finds here is kept aside before the rewrite, as
    // begin() keeps it; without the copy the file stays as it is.
    if (scan.damaged && KeepAside(*system_, path_, *file_, keptAside_) != sys::ioOk) return;
    const std::size_t first = FirstKept(scan, limits_, now);
    // Nothing to drop (the newest entries are kept whatever their age):
    // the file stays as it is.
    if (first == 0 && !scan.damaged) return;
    // A prune that fails leaves the history as it was, a little longer.
    (void)RewriteHistory(*system_, path_, file_, scan, first);
}

}  // namespace hist
