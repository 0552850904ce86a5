// The store's state of a run: the open form file, where it lies and what
// this program last knew of it, and the working form's place in it. The
// screen's state (FormState) is one of these; the command line makes its
// own. Every store function takes this, and nothing of the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/lockfile.h"
#include "platform/system/presence.h"
#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"

struct FormStore {
    // The system the program runs on: a form file opened or adopted without
    // one named lives there. Null for a state set up without one (then a
    // file adopted so is all there is, and nothing is asked of its name).
    sys::System* HomeSystem = nullptr;
    std::string ProgramDir;  // directory of the executable, no trailing '/' (except the root)

    // The form file and the working form.
    std::unique_ptr<sys::File> FormFile;  // non-null iff FormFileOpen
    // The system the form file was opened on, to ask what its name leads to
    // now; null when the file was set up without one (then nothing is asked).
    sys::System* FormFileSystem = nullptr;
    bool FormFileOpen = false;
    std::string FormFileName;  // name and extension of the open form file, no directory
    std::string FormFileDir;   // its directory, with a trailing '/'
    // The record position of the form file: the 1-based number of the working
    // form, FormRecordCount + 1 for a new form not yet stored, 0 before any form.
    std::int32_t FormPosition = 0;
    bool FormStored = false;  // the working form has its record in the file

    FormRecord WorkingForm{};  // the one working form
    // The working form's record as it was read from the form file or last
    // written to it: a save checks that the file still holds these bytes,
    // so a form another instance changed meanwhile is never overwritten.
    FormRecord StoredForm{};
    // Which file the form file was when it was opened (or replaced by this
    // program): a write checks that its name still leads there.
    sys::FileIdentity FormFileIdentity;
    // Who held the lock of a file when a write answered 33 or
    // ioLockAbandoned, for the question whether it is taken away.
    sys::LockHolder LockInTheWay;
    // The form file as this program last saw it (opened, written, or told
    // of a change): anything else was done by another program.
    sys::FileStatus FormFileSeen;
    // What became of the history entry of this program's last write of a
    // form file: 0 when it was written, else the code of the step that
    // failed (the write itself went on, and its caller tells the user).
    sys::IoResult HistoryFault = sys::ioOk;
    // Not empty: that write found the history damaged and kept it aside
    // under this path.
    std::string HistoryKeptAside;
    // This program's presence entry beside the form file while it is open.
    std::unique_ptr<sys::Presence> FormFilePresence;
};
