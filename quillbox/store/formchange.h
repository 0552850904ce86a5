// Noticing that another program (on this machine or another of a share)
// changed the form file since this one last saw it (FormStore::FormFileSeen),
// and bringing the store's view of it up to date: the screen above tells the
// user and shows the forms anew (quillbox/forms/changenotice.h).
#pragma once

#include <cstdint>

#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/formstore.h"

// The number under which form `number`, loaded as `loaded`, stands now: the
// same when the record there still holds those bytes, else the nearest
// record before it (up to kRenumberedFormSearch back) that does; 0 when
// none does. Reads the open form file as it is now.
std::int32_t FindLoadedForm(FormStore& store, std::int32_t number, const FormRecord& loaded);

// The form file's status now, as its server has it: on a share through a
// fresh open (a client answers a look by name from what it saw before
// another machine replaced the file), elsewhere by its name.
sys::IoResult CurrentFormFileStatus(FormStore& store, sys::FileStatus& status);

struct FormFileChange {
    bool noticed = false;  // the file is not as this program last saw it
    // Not ioOk: the file was replaced and the new one could not be opened;
    // nothing is open now.
    sys::IoResult reopen = sys::ioOk;
};

// Compares the form file's status with what this program last saw. When it
// differs, the file is opened anew if its name leads to another file now,
// and with `formShown` a stored working form is looked for where the file
// holds it now: FormPosition follows a deletion that moved it; one that is
// gone or changed is read again as the file holds it, unless
// `formChanged` (the user's edits stay). Nothing is asked of a file set up
// without a system.
FormFileChange TakeFormFileChange(FormStore& store, bool formShown, bool formChanged);

// Without more: when the form file changed since this program saw it and
// the stored working form now stands under another number (a deletion
// elsewhere moved it), FormPosition follows. True when it moved.
bool FollowMovedFormInFile(FormStore& store);
