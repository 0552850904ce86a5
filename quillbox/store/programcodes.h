// The program's own results beside the I/O result codes (sys::IoResult):
// no I/O errors, but answers the code above turns into a question or a
// message of its own. They follow the system layer's (sys::ProgramCode).
#pragma once

#include "platform/system/system.h"

enum StoreCode : int {
    // Saves that another program's changes forbid: WriteCurrentForm answers
    // them with the conflict question (saveconflict.h).
    ioFormFileReplaced = 200,      // the file's name leads elsewhere now: deleted, moved or replaced
    ioFormChangedElsewhere = 201,  // the form's record is no longer what was loaded
    ioFormGone = 202,              // the file no longer holds a form of that number
    // A write failed and could not be undone: the form (FormStore::FormPosition,
    // or the number AppendFormRecord gives) may be torn. The next open of the
    // file offers to put the old form back (formjournal.h).
    ioFormDamaged = 203,
    // The form file holds as many forms as a file can (kMostFormsInFile):
    // a form after them could not be reached by its number.
    ioFormFileFull = 204,
    ioDeleteCancelled = 210,       // the user cancelled a deletion
    ioListChangedElsewhere = 220,  // a default list's file no longer holds what was loaded
};

inline bool IsSaveConflict(sys::IoResult io) { return io >= ioFormFileReplaced && io <= ioFormGone; }
