#include "quillbox/store/formfile.h"

#include <cstring>

#include "platform/system/named_file.h"
#include "platform/system/path.h"
#include "quillbox/history/historyentry.h"
#include "quillbox/store/formjournal.h"
#include "quillbox/store/formlimits.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/freshformfile.h"
#include "quillbox/store/recordfile.h"

std::int32_t FormRecordCount(FormStore& state) {
    if (!state.FormFileOpen || !state.FormFile) return 0;
    std::int64_t bytes = 0;
    if (state.FormFile->size(bytes) != sys::ioOk) return 0;
    return static_cast<std::int32_t>(FormsInBytes(bytes));
}

sys::IoResult ReadFormRecord(FormStore& state, std::int32_t number, FormRecord& record) {
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    if (const sys::IoResult io = ReadRecordOf(*state.FormFile, number, record); io != sys::ioOk) return io;
    // What the working form was loaded as, for the check before its save.
    if (&record == &state.WorkingForm) state.StoredForm = record;
    state.FormPosition = number;
    return sys::ioOk;
}

namespace {

// Writes `record` as form `number`; a failure leaves the file as it was: cut
// back to `oldSize` when the write went past it, and `oldBytes` (the
// record's bytes before, when there were any) written again. A write that
// reported a failure but left the whole record in place (the part not
// written was the same already) has stored it after all. `undone` is
// false when a failed write could not be undone: the file may hold a torn
// record (or a piece of one at its end).
sys::IoResult writeWholeOrNothing(sys::File& file, std::int32_t number, const FormRecord& record, std::int64_t oldSize,
                                  const FormRecord* oldBytes, bool& undone) {
    undone = true;
    const std::int64_t offset = FormRecordOffset(number);
    sys::IoResult io = file.seek(offset);
    if (io == sys::ioOk) io = file.write(&record, kFormRecordSize);
    if (io == sys::ioOk) return io;
    if (oldBytes != nullptr && RecordHolds(file, number, record)) return sys::ioOk;
    // A write that stored nothing needs no undoing: what the record holds
    // now tells.
    if (oldBytes != nullptr)
        undone = (file.seek(offset) == sys::ioOk && file.write(oldBytes, kFormRecordSize) == sys::ioOk) ||
                 RecordHolds(file, number, *oldBytes);
    if (offset + static_cast<std::int64_t>(kFormRecordSize) > oldSize)
        undone = file.seek(oldSize) == sys::ioOk && file.truncate() == sys::ioOk && undone;
    return io;
}

}  // namespace

std::int32_t FindRecordFrom(sys::File& file, std::int32_t number, std::int32_t count, const FormRecord& record) {
    for (std::int32_t candidate = std::min(number, count); candidate >= 1 && candidate > number - kRenumberedFormSearch;
         --candidate)
        if (RecordHolds(file, candidate, record)) return candidate;
    return 0;
}

sys::IoResult CheckFormFileIdentity(FormStore& state) {
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    if (state.FormFileSystem == nullptr) return sys::ioOk;
    sys::FileIdentity named;
    if (state.FormFileSystem->identity(state.FormFileDir + state.FormFileName, named) != sys::ioOk ||
        !(state.FormFileIdentity == named))
        return ioFormFileReplaced;
    return sys::ioOk;
}

sys::IoResult WriteFormRecord(FormStore& state, std::int32_t number, const FormRecord& record,
                              const FormRecord* expected, hist::Kind kind) {
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    FreshFormFile fresh(state);
    if (const sys::IoResult io = fresh.open(); io != sys::ioOk) return io;
    // Only the record's bytes as loaded show that a replaced file still
    // holds the form.
    if (fresh.replaced() && expected == nullptr) return ioFormFileReplaced;
    sys::File& file = fresh.file();
    const std::int64_t size = fresh.size();
    const auto count = static_cast<std::int32_t>(FormsInBytes(size));

    FormRecord before;
    // No form of that number (beyond the file, or below 1) is a form gone.
    const sys::IoResult read =
        number < 1 || number > count ? sys::IoResult{ioFormGone} : ReadRecordOf(file, number, before);
    if (read != sys::ioOk && read != ioFormGone) return read;
    sys::System* system = fresh.system();
    if (expected != nullptr && read == sys::ioOk && std::memcmp(&before, expected, kFormRecordSize) != 0 &&
        system != nullptr) {
        // This program's own save of the form that failed and could not be
        // undone: the record is torn, its journal holds the form as loaded.
        FormJournal left;
        if (ReadFormJournal(*system, fresh.path(), left) && left.number == number &&
            left.identity == fresh.identity() && std::memcmp(&left.before, expected, kFormRecordSize) == 0)
            before = *expected;
    }
    if (expected != nullptr && (read == ioFormGone || std::memcmp(&before, expected, kFormRecordSize) != 0)) {
        // A deletion elsewhere moves the forms after it down by one: the
        // form as loaded, found a little before its old number, is the
        // one to overwrite.
        const std::int32_t moved = FindRecordFrom(file, number - 1, count, *expected);
        if (moved == 0) return read == ioFormGone ? read : sys::IoResult{ioFormChangedElsewhere};
        number = moved;
        before = *expected;
    } else if (read == ioFormGone) {
        return read;
    }
    // The old record is kept beside the file until the new one is settled,
    // so a write that cannot be undone leaves what repairs it.
    // On a full disk the record is still written in place, which needs no
    // room, without the journal: a failure that cannot be undone is then
    // reported all the same, but nothing is left to repair it.
    // The change goes into the history first, on the medium before the
    // record is touched.
    hist::HistoryEntry history(system, fresh.path());
    state.HistoryFault = history.begin(file, {kind, hist::Shape::Overwrite, number, size, &before, &record, {}});
    state.HistoryKeptAside = history.keptAside();
    bool journaled = false;
    if (system != nullptr) {
        FormJournal journal{number, fresh.identity(), before, record};
        const sys::IoResult io = WriteFormJournal(*system, fresh.path(), journal);
        if (io != sys::ioOk && io != sys::ioDiskFull) return io;
        journaled = io == sys::ioOk;
        // The journal an earlier failed save of this form left is settled
        // by this write too; another form's stays.
        FormJournal left;
        if (!journaled && ReadFormJournal(*system, fresh.path(), left) && left.number == number) journaled = true;
    }
    bool undone = true;
    const sys::IoResult io = writeWholeOrNothing(file, number, record, size, &before, undone);
    if (io != sys::ioOk && !undone) {
        state.FormPosition = number;
        return ioFormDamaged;
    }
    if (io == sys::ioOk) fresh.noteSeen();
    // A share reports a failed write only when the file is closed: the
    // journal stays then, for the next open to judge.
    const sys::IoResult closed = fresh.closeFile();
    // A close that failed leaves the entry open: the next write tells by
    // the record whether the form was saved.
    if (io != sys::ioOk || closed == sys::ioOk) history.complete(io == sys::ioOk);
    // The record holds the old or the new form now: a journal that cannot
    // be removed is found settled by the next open, which removes it.
    if (closed == sys::ioOk && journaled) (void)RemoveFormJournal(*system, fresh.path());
    if (io != sys::ioOk) return io;
    if (closed != sys::ioOk) return closed;
    // The handle is closed already: this lets go of the lock file.
    (void)fresh.close();
    state.FormPosition = number;
    fresh.adoptReplacement();
    return sys::ioOk;
}

sys::IoResult AppendFormRecord(FormStore& state, const FormRecord& record, std::int32_t& number, hist::Kind kind,
                               std::string_view note, const BeforeAppend& beforeWrite) {
    number = 0;
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    FreshFormFile fresh(state);
    if (const sys::IoResult io = fresh.open(); io != sys::ioOk) return io;
    if (fresh.replaced()) return ioFormFileReplaced;
    const std::int64_t size = fresh.size();
    const std::int64_t forms = FormsInBytes(size);
    if (forms >= kMostFormsInFile) return ioFormFileFull;
    const auto next = static_cast<std::int32_t>(forms + 1);
    hist::HistoryEntry history(fresh.system(), fresh.path());
    state.HistoryFault = history.begin(fresh.file(), {kind, hist::Shape::Append, next, size, nullptr, &record, note});
    state.HistoryKeptAside = history.keptAside();
    if (beforeWrite) {
        if (const sys::IoResult io =
                beforeWrite(fresh.identity(), size + static_cast<std::int64_t>(kFormRecordSize), next);
            io != sys::ioOk) {
            history.complete(false);
            return io;
        }
    }
    bool undone = true;
    if (const sys::IoResult io = writeWholeOrNothing(fresh.file(), next, record, size, nullptr, undone);
        io != sys::ioOk) {
        // A piece of the form stays at the end; the next open offers to cut it.
        history.complete(false);
        if (!undone) number = next;
        return undone ? io : sys::IoResult{ioFormDamaged};
    }
    fresh.noteSeen();
    // A close that failed leaves the entry open, for the next write to judge.
    const sys::IoResult closed = fresh.closeFile();
    if (closed == sys::ioOk) history.complete(true);
    if (const sys::IoResult io = fresh.close(); io != sys::ioOk) return io;
    if (closed != sys::ioOk) return closed;
    number = next;
    state.FormPosition = number;
    return sys::ioOk;
}

sys::IoResult CutIncompleteRecord(sys::File& file) {
    if (const sys::IoResult io = file.lock(sys::LockKind::Exclusive); io != sys::ioOk) return io;
    std::int64_t size = 0;
    sys::IoResult io = file.size(size);
    const std::int64_t whole = size - size % static_cast<std::int64_t>(kFormRecordSize);
    if (io == sys::ioOk && whole != size) io = file.seek(whole);
    if (io == sys::ioOk && whole != size) io = file.truncate();
    if (io == sys::ioOk && whole != size) io = file.flush();
    // The lock of an open file ends with its handle at the latest.
    (void)file.unlock();
    return io;
}

bool FormFileInUseElsewhere(FormStore& state) {
    if (!state.FormFileOpen || !state.FormFile) return false;
    if (state.FormFile->inUseElsewhere()) return true;
    return state.FormFilePresence && !state.FormFilePresence->others().empty();
}

void ParkFormFile(FormStore& state) {
    if (auto* named = dynamic_cast<sys::NamedFile*>(state.FormFile.get())) named->park();
}

void RenewFormFilePresence(FormStore& state) {
    if (state.FormFileOpen && state.FormFilePresence) state.FormFilePresence->renew();
}

void AdoptFormFile(FormStore& state, const std::string& path, std::unique_ptr<sys::File> file, sys::System* system) {
    const sys::PathParts parts = sys::splitPath(path);
    // The lock of an open file ends with its handle at the latest.
    (void)file->unlock();
    // Without the mark other instances only do not learn of this one: every save checks anyway.
    (void)file->markInUse();
    if (file->identity(state.FormFileIdentity) != sys::ioOk) state.FormFileIdentity = {};
    if (file->status(state.FormFileSeen) != sys::ioOk) state.FormFileSeen = {};
    if (system == nullptr) system = state.HomeSystem;
    state.FormFilePresence.reset();
    if (system != nullptr) {
        // On a share no handle is held while the user works (a Windows
        // share would refuse every other machine's deletion meanwhile), and
        // the others learn of this program through its presence entry,
        // since the mark of an open file need not reach them.
        // On a local disk the mark of the open file tells every instance.
        const std::string absolute = system->absolutePath(path);
        if (system->sharedFilesystem(absolute)) {
            file = std::make_unique<sys::NamedFile>(*system, absolute, sys::OpenMode::ReadWrite, std::move(file));
            state.FormFilePresence = std::make_unique<sys::Presence>(*system);
            // Without the entry others only do not learn of this one: every save checks anyway.
            (void)state.FormFilePresence->announce(absolute);
        }
    }
    state.FormFile = std::move(file);
    state.FormFileSystem = system;
    state.FormFileOpen = true;
    state.FormFileName = parts.name + parts.ext;
    state.FormFileDir = parts.dir;
    state.FormPosition = 0;
}

sys::IoResult OpenFormFileAt(FormStore& state, const std::string& path) {
    if (state.HomeSystem == nullptr) return sys::ioFileNotOpen;
    std::unique_ptr<sys::File> file;
    const sys::IoResult io = state.HomeSystem->open(path, sys::OpenMode::ReadWrite, file);
    if (io != sys::ioOk) return io;
    AdoptFormFile(state, path, std::move(file));
    return sys::ioOk;
}

void CloseFormFile(FormStore& state) {
    state.FormFilePresence.reset();
    // Every write was checked as it was made (a share's, at its fresh handle).
    if (state.FormFile) (void)state.FormFile->close();
    state.FormFile.reset();
    state.FormFileOpen = false;
}
