#include "quillbox/store/formdelete.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/system/lockfile.h"
#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "quillbox/history/historyentry.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/recordfile.h"

namespace {

std::int64_t bytesOf(std::int32_t forms) {
    return static_cast<std::int64_t>(forms) * static_cast<std::int64_t>(kFormRecordSize);
}

std::string formPath(const FormStore& state) { return state.FormFileDir + state.FormFileName; }

// A copy step shorter than this doubles the next, one longer halves it; the
// steps stay between the first size and kLargestStep.
constexpr std::int64_t kQuickStepMs = 50;
constexpr std::int64_t kSlowStepMs = 250;
constexpr std::int64_t kLargestStep = std::int64_t{32} << 20;

}  // namespace

DeleteSpace CheckDeleteSpace(sys::System& system, FormStore& state) {
    sys::RemoveLeftovers(system, state.FormFileDir);
    DeleteSpace space;
    space.drive = system.mountPoint(state.FormFileDir);
    space.needBytes = bytesOf(FormRecordCount(state));
    std::uint64_t freeBytes = 0, totalBytes = 0;
    if (system.freeSpace(state.FormFileDir, freeBytes, totalBytes) != sys::ioOk) return space;
    // A share that reports no size at all (0 of 0) tells nothing: the
    // writes find out whether the room suffices.
    if (totalBytes == 0 && freeBytes == 0) {
        space.sizeUnknown = true;
        return space;
    }
    space.freeBytes =
        static_cast<std::int64_t>(std::min<std::uint64_t>(freeBytes, std::numeric_limits<std::int64_t>::max()));
    return space;
}

std::string DeleteSpaceWarningText(const DeleteSpace& space) {
    return "Der Speicherplatz zum anlegen einer Temporärdatei auf Laufwerk "_cp437 + space.drive +
           " reicht nicht aus. Der verfügbare Platz muß mindestens so groß wie die "
           "zu bearbeitende Datei sein.\r\rLW: "_cp437 +
           std::to_string(space.freeBytes) + " Byte; Datei: " + std::to_string(space.needBytes) + " Byte";
}

sys::IoResult TestDeleteTemporaryFile(sys::System& system, const FormStore& state) {
    std::string target;
    if (const sys::IoResult io = system.writeTarget(formPath(state), target); io != sys::ioOk) return io;
    return sys::TryCreateBeside(system, target);
}

FormDeletion::FormDeletion(sys::System& system, FormStore& state)
    : system_(system), state_(state), replacement_(system), source_(state) {}

FormDeletion::~FormDeletion() {
    replacement_.abandon();
    // Only read: nothing of it is lost whatever its close answers.
    (void)source_.close();
}

sys::IoResult FormDeletion::prepare(std::int32_t number, const FormRecord* expected, const DeleteProgress& progress,
                                    std::int64_t bytesPerStep) {
    bytesPerStep = std::max<std::int64_t>(bytesPerStep, 1);
    if (!state_.FormFileOpen || !state_.FormFile) return sys::ioFileNotOpen;
    if (state_.FormFileSystem == nullptr) state_.FormFileSystem = &system_;
    // The form file's lock file for the whole deletion (renewed on the
    // way), and the file opened afresh: what is copied is what the file
    // holds now, not what a handle kept since loading may answer.
    if (const sys::IoResult io = source_.open(); io != sys::ioOk) return io;
    if (source_.replaced()) return ioFormFileReplaced;
    sys::File& formFile = source_.file();

    const auto forms = static_cast<std::int32_t>(FormsInBytes(source_.size()));
    if (number < 1 || number > forms)
        return expected != nullptr ? sys::IoResult{ioFormGone} : sys::IoResult{sys::ioDiskReadError};
    // What is taken out, for the history.
    if (const sys::IoResult io = ReadRecordOf(formFile, number, deleted_); io != sys::ioOk) return io;
    if (expected != nullptr && std::memcmp(&deleted_, expected, kFormRecordSize) != 0) return ioFormChangedElsewhere;
    number_ = number;
    oldSize_ = source_.size();

    if (const sys::IoResult io = replacement_.begin(formPath(state_)); io != sys::ioOk) return io;
    sys::File& out = replacement_.file();
    // The two unchanged ranges, before and after the form, in steps (a step
    // may span the gap), progress after each step and at the end. A step
    // that went quickly makes the next one twice as large, one that took
    // long halves it again: the pieces stay large on a local disk, where
    // each one's write to the medium starts at once, and progress still
    // comes a fraction of a second apart on a slow share.
    const std::int64_t ranges[2][2] = {{0, bytesOf(number - 1)}, {bytesOf(number), bytesOf(forms)}};
    const std::int64_t total = bytesOf(forms - 1);
    std::int64_t done = 0, step = bytesPerStep, stepEnd = step;
    std::int64_t stepStart = system_.milliseconds();
    lockRenewed_ = stepStart;
    for (const auto& range : ranges) {
        for (std::int64_t at = range[0]; at < range[1];) {
            const std::int64_t piece = std::min(stepEnd - done, range[1] - at);
            if (const sys::IoResult io = out.copyFrom(formFile, at, piece); io != sys::ioOk) {
                replacement_.abandon();
                return io;
            }
            at += piece;
            done += piece;
            if (done < stepEnd && done != total) continue;
            if (progress && !progress(done, total)) {
                replacement_.abandon();
                return ioDeleteCancelled;
            }
            const std::int64_t now = system_.milliseconds();
            if (now - lockRenewed_ > kRenewLockMs) {
                // A lock whose time is not renewed is only taken for abandoned later; the user is asked then.
                (void)source_.refreshLock();
                lockRenewed_ = now;
            }
            if (now - stepStart < kQuickStepMs)
                step = std::min(2 * step, std::max(kLargestStep, bytesPerStep));
            else if (now - stepStart > kSlowStepMs)
                step = std::max(step / 2, bytesPerStep);
            stepStart = now;
            stepEnd = done + step;
        }
    }
    sys::FileIdentity id;
    if (const sys::IoResult io = out.identity(id); io != sys::ioOk) {
        replacement_.abandon();
        return io;
    }
    newInode_ = id.inode;
    newSize_ = total;
    return sys::ioOk;
}

sys::IoResult FormDeletion::commit(std::string_view note) {
    const std::string path = formPath(state_);
    // The form and its note go into the history first, on the medium
    // before the new file takes the old one's place.
    hist::HistoryEntry history(&system_, path);
    if (source_.isOpen()) {
        state_.HistoryFault = history.begin(
            source_.file(), {hist::Kind::Deleted, hist::Shape::Delete, number_, oldSize_, &deleted_, nullptr, note});
        state_.HistoryKeptAside = history.keptAside();
        if (state_.HistoryFault != sys::ioOk) return state_.HistoryFault;
    }
    // A share renames nothing over a file that is open: this program's
    // handles of the old file go first. Only read: nothing of it is lost
    // whatever its close answers.
    (void)source_.closeFile();
    // Its writes were checked as they were made; the new file replaces it.
    (void)state_.FormFile->close();
    sys::IoResult renamed = replacement_.commit();
    // A rename reported failed may have been made all the same (a share
    // whose answer was lost). When the new file stands under the name, the
    // deletion is done; when that cannot be told, the entry stays open for
    // the next writer to judge by the form file as it is, and is never
    // called not done while the form may be gone.
    if (sys::FileIdentity now;
        renamed != sys::ioOk && system_.identity(path, now) == sys::ioOk && now.inode == newInode_) {
        renameReported_ = renamed;
        renamed = sys::ioOk;
    }
    if (renamed == sys::ioOk) history.complete(true);
    if (const sys::IoResult io = renamed; io != sys::ioOk) {
        // The old file stays the form file.
        std::unique_ptr<sys::File> old;
        CloseFormFile(state_);
        if (system_.open(path, sys::OpenMode::ReadWrite, old) == sys::ioOk)
            AdoptFormFile(state_, path, std::move(old), &system_);
        return io;
    }
    CloseFormFile(state_);
    std::unique_ptr<sys::File> adopted = replacement_.release();
    if (!adopted && system_.open(path, sys::OpenMode::ReadWrite, adopted) != sys::ioOk) {
        (void)source_.close();  // the handle is closed already: this lets go of the lock file
        return sys::ioOk;       // the deletion stands; the file is closed
    }
    AdoptFormFile(state_, path, std::move(adopted), &system_);
    (void)source_.close();  // the handle is closed already: this lets go of the lock file
    return sys::ioOk;
}

sys::IoResult DeleteFormFromFile(sys::System& system, FormStore& state, std::int32_t number, const FormRecord* expected,
                                 const DeleteProgress& progress) {
    FormDeletion deletion(system, state);
    if (const sys::IoResult io = deletion.prepare(number, expected, progress); io != sys::ioOk) return io;
    return deletion.commit();
}
