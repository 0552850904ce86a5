// Deleting a form from the open form file. The file has no gaps, so the
// form is removed by writing the whole file again without it, completely,
// under a temporary name beside it (sys::FileReplacement), which is then
// renamed over the form file. Until that rename the form file is
// untouched; a failure or a cancellation on the way leaves it whole and
// open. The form file is locked exclusively all the while, so no other
// instance writes into the old file meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/replace.h"
#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/freshformfile.h"
#include "quillbox/store/programcodes.h"

struct FormStore;

// The room needed for the temporary file and what the form file's
// filesystem has.
struct DeleteSpace {
    std::string drive;            // the mount point of the form file's filesystem
    std::int64_t freeBytes = -1;  // -1 when the free space cannot be read
    std::int64_t needBytes = 0;   // the form file's size: its forms x 2167
    bool sizeUnknown = false;     // the filesystem reports no size (0 of 0), as some shares do
    // Strictly more free bytes than the file has; a filesystem that tells
    // no size is trusted, and its writes catch a full disk.
    bool enough() const { return sizeUnknown || freeBytes > needBytes; }
};

// Removes the leftovers of ended programs in the form file's directory
// first, so they never count as used space.
DeleteSpace CheckDeleteSpace(sys::System& system, FormStore& state);

// The warning shown when the space does not suffice.
std::string DeleteSpaceWarningText(const DeleteSpace& space);

// Creates a temporary file beside the form file the way the deletion will
// and removes it again, so a deletion does not start where it could not
// finish. The code of the first failing step.
sys::IoResult TestDeleteTemporaryFile(sys::System& system, const FormStore& state);

// Told after each piece of the copy: the bytes copied and all there are to
// copy. Answering false cancels the deletion: nothing is changed.
using DeleteProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// A cancelled deletion's result: ioDeleteCancelled (programcodes.h).

// The first step of the copy moves this many bytes; later ones grow where
// the medium is fast (formdelete.cpp). Progress is told after each step.
inline constexpr std::int64_t kDeleteBytesPerStep = std::int64_t{4} << 20;

// One deletion in two steps, so that a second file (the notes) can be
// rewritten between them: prepare() writes the new form file completely,
// commit() puts it in place. Destroyed without commit(), nothing changes.
class FormDeletion {
public:
    FormDeletion(sys::System& system, FormStore& state);
    ~FormDeletion();
    FormDeletion(const FormDeletion&) = delete;
    FormDeletion& operator=(const FormDeletion&) = delete;

    // Locks the form file, checks that it is still the file of its name
    // (ioFormFileReplaced), that form `number` exists and, with `expected`,
    // still holds those bytes (ioFormChangedElsewhere: another instance
    // changed the file since it was shown), then copies every other form
    // in order into the new file (in steps, the first of `bytesPerStep`;
    // `progress` after each one); commit() pushes it to the medium before
    // the rename. A form file that may not be written is refused with 5
    // before anything is written.
    sys::IoResult prepare(std::int32_t number, const FormRecord* expected = nullptr,
                          const DeleteProgress& progress = {}, std::int64_t bytesPerStep = kDeleteBytesPerStep);
    // The new form file's inode and size once prepared: what the form
    // file will be after commit() (for staging the notes).
    std::uint64_t newInode() const { return newInode_; }
    std::int64_t newSize() const { return newSize_; }

    // Renames the new file over the form file and makes it the open form
    // file at position 0 (the forms after `number` have moved down by one).
    // The history beside the file keeps the form and `note` (its note as
    // the notes file stores it) first; where that fails nothing is renamed
    // and the code is returned, with state.HistoryFault set: the user was
    // told that a deletion can be taken back.
    // A rename the filesystem reported failed but made all the same (a
    // share whose answer was lost: the new file stands under the name) is
    // a deletion done; its reported code is kept in renameReported().
    sys::IoResult commit(std::string_view note = {});
    sys::IoResult renameReported() const { return renameReported_; }

private:
    sys::System& system_;
    FormStore& state_;
    sys::FileReplacement replacement_;
    FreshFormFile source_;          // the form file, locked and opened afresh for the copy
    std::int64_t lockRenewed_ = 0;  // when the lock's time was last written (milliseconds)
    static constexpr std::int64_t kRenewLockMs = 60 * 1000;
    std::uint64_t newInode_ = 0;
    std::int64_t newSize_ = 0;
    sys::IoResult renameReported_ = sys::ioOk;
    std::int32_t number_ = 0;   // the form taken out
    std::int64_t oldSize_ = 0;  // the form file's size before
    FormRecord deleted_{};      // its bytes
};

// prepare() and commit() in one, for a form file without notes to move.
sys::IoResult DeleteFormFromFile(sys::System& system, FormStore& state, std::int32_t number,
                                 const FormRecord* expected = nullptr, const DeleteProgress& progress = {});
