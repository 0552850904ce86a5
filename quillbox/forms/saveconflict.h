// What the program says and does when a save is refused because another
// instance changed the form file (formfile.h: IsSaveConflict).
#pragma once

#include <string>

#include "platform/system/system.h"

struct FormState;

// The message for a refused save: what happened, that nothing was saved,
// and the question whether the file should be loaded again (and what then
// becomes of the form in the window).
std::string SaveConflictText(const FormState& state, sys::IoResult conflict);

// The message with "~J~a" and "~N~ein". "~J~a" loads the file again
// (ReloadFormFile); "~N~ein" leaves everything as it is, the form unsaved.
void AskReloadAfterConflict(FormState& state, sys::IoResult conflict);

// Opens the form file again under its name. After ioFormChangedElsewhere
// the form is loaded anew from the file (the changes in the window are
// dropped), as is an unchanged stored form; after the other conflicts a
// changed form in the window is kept as a new form after the last one of
// the file, still changed, so it can be saved there. A file that cannot
// be opened is reported; no file is open then.
void ReloadFormFile(FormState& state, sys::IoResult conflict);

// A save found the form file's lock file left long ago (ioLockAbandoned):
// asks whether it is taken away, naming who held it and since when. "~J~a"
// removes it (when it is still that lock) and answers true, for the save
// to be tried again.
bool AskBreakAbandonedLock(FormState& state);
