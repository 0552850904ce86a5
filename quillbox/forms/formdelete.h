// Deleting a form from the open form file. The file has no gaps, so the
// form is removed by writing the whole file again without it: first
// completely into the temporary file "$dummy$.$$$" beside the form file,
// which is then renamed over the form file. Until that rename the form file
// is untouched; a failure on the way leaves it whole and open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"

struct FormState;

// The room needed for the temporary file and what the form file's
// filesystem has.
struct DeleteSpace {
    std::string drive;            // the mount point of the form file's filesystem
    std::int64_t freeBytes = -1;  // -1 when the free space cannot be read
    std::int64_t needBytes = 0;   // the form file's size: its forms x 2167
    // Strictly more free bytes than the file has.
    bool enough() const { return freeBytes > needBytes; }
};

DeleteSpace CheckDeleteSpace(sys::System& system, FormState& state);

// The warning shown when the space does not suffice.
std::string DeleteSpaceWarningText(const DeleteSpace& space);

// The temporary file in FormFileDir: an existing one in any letter case,
// otherwise "$dummy$.$$$".
std::string DeleteTemporaryPath(sys::System& system, const FormState& state);

// Creates, closes and erases the temporary file, so a deletion does not
// start where it could not finish. The code of the first failing step.
sys::IoResult TestDeleteTemporaryFile(sys::System& system, const FormState& state);

// Removes form `number` (1..FormRecordCount): every other form is copied
// in order into the temporary file, which is flushed to the medium, closed
// and renamed over the form file; the form file is then open again at
// position 0 and the forms after `number` have moved down by one.
//
// On a failure before the rename the temporary file is erased and the form
// file stays as it was, open and unchanged; the code is returned. A form
// file that may not be written is refused with 5 before anything is
// written. Should the renamed file fail to open again, no form file is
// open afterwards (its data are complete on disk) and that code is returned.
sys::IoResult DeleteFormFromFile(sys::System& system, FormState& state, std::int32_t number);
