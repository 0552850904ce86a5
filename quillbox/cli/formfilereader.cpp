/*
 * Reads a form file from front to back in chunks and hands out one record per call, and separately
 * collects the notes that belong to its forms. open() fixes the number of whole forms from the
 * file size, and next() works towards that count. A read failure stays in status_ and ends the
 * sequence, so a caller tells the end from a failure by asking status() after next() returns
 * false.
 */
#include "quillbox/cli/formfilereader.h"

#include <algorithm>
#include <cstring>

#include "platform/system/path.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/data/streamregistry.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/editing/notesfile.h"
#include "quillbox/editing/notestore.h"

namespace cli {
namespace {

// Forms read at once: few reads for a large file, little memory.
constexpr std::size_t kFormsPerRead = 64;

}  // namespace

sys::IoResult FormFileReader::open(const std::string& path) {
    if (system_.isDirectory(path)) return sys::ioAccessDenied;
    if (sys::IoResult io = system_.open(path, sys::OpenMode::Read, file_); io != sys::ioOk) return io;
    std::int64_t size = 0;
    if (sys::IoResult io = file_->size(size); io != sys::ioOk) return io;
    count_ = static_cast<std::int32_t>(size / static_cast<std::int64_t>(kFormRecordSize));
    // A file of three records and half a fourth gives count_ 3, with the half in tailBytes_.
    tailBytes_ = size % static_cast<std::int64_t>(kFormRecordSize);
    return sys::ioOk;
}

bool FormFileReader::next(FormRecord& record) {
    if (!file_ || status_ != sys::ioOk || read_ >= count_) return false;
    if (chunkAt_ == chunkSize_) {
        // 150 forms are read as chunks of 64, 64 and 22.
        const std::size_t forms = std::min<std::size_t>(kFormsPerRead, static_cast<std::size_t>(count_ - read_));
        chunk_.resize(forms * kFormRecordSize);
        chunkSize_ = 0;
        // One read may deliver less than was asked for, so reading goes on until the chunk is full
        // or a read brings nothing.
        while (chunkSize_ < chunk_.size()) {
            std::size_t got = 0;
            status_ = file_->read(chunk_.data() + chunkSize_, chunk_.size() - chunkSize_, got);
            if (status_ != sys::ioOk) return false;
            if (got == 0) break;
            chunkSize_ += got;
        }
        // The file was cut short since it was opened.
        if (chunkSize_ < kFormRecordSize) status_ = sys::ioDiskReadError;
        if (status_ != sys::ioOk) return false;
        // Whole forms of a shortened chunk are still handed out and a partial one is dropped. If
        // the file still ends there, the next refill gets nothing and sets the error.
        chunkSize_ -= chunkSize_ % kFormRecordSize;
        chunkAt_ = 0;
    }
    std::memcpy(&record, chunk_.data() + chunkAt_, kFormRecordSize);
    chunkAt_ += kFormRecordSize;
    ++read_;
    return true;
}

FormNotes ReadFormNotes(sys::System& system, const std::string& formPath, std::int32_t count) {
    FormNotes notes;
    const std::string programDir = sys::directoryOf(system.programPath());
    notes.path = NotesFilePath(system, programDir, sys::fileNameOf(formPath));
    notes.texts.resize(static_cast<std::size_t>(count));
    if (!system.exists(notes.path)) return notes;

    // The registry is passed by pointer, so it is declared before the file and outlives it. The
    // memo type has to be registered for get<TMemo> to build notes.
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
            // A stream fault ends the loop, with the notes gathered so far kept; a single entry
            // that yields no memo is only skipped.
            if (file->stream().status() != stOk) break;
            continue;
        }
        notes.texts[static_cast<std::size_t>(*number - 1)] = std::string(memo->text());
    }
    return notes;
}

}  // namespace cli
