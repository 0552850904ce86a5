// Writing the working form to its record of the form file.
#pragma once

#include <cstdint>

#include "quillbox/store/formfile.h"

struct FormState;

// The results of WriteCurrentForm.
enum class WriteResult : std::uint8_t {
    Retry = 0,      // the write failed and the user wants to try again
    Abandoned = 1,  // the write failed and the user gave up
    Done = 2,       // written, or the user chose to go on without saving
};

// Without an open form file: a beep, and Done (nothing is left to write).
// Otherwise takes the form window's data into the working form, writes the
// 2167 bytes over the form's own record (FormStored) or appends them, and
// on success sets FormStored and the position and answers Done; a failed
// write asks AskRetrySave, whose answer becomes the result.
WriteResult WriteCurrentForm(FormState& state);

// Saving the working form, as every save does: with an open form file
// the window's data is taken and ConfirmSave asked first (false: Abandoned,
// the form stays changed); then WriteCurrentForm again while the user asks
// to retry. Clears FormChanged when the form ends up Done. Answers Done or
// Abandoned.
WriteResult WriteCurrentFormUntilSettled(FormState& state);
