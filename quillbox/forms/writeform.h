// Writing the working form to its record of the form file.
#pragma once

#include <cstdint>

#include "quillbox/forms/formfile.h"

struct FormState;

// The results of WriteCurrentForm (an in-out value: callers start with 2).
enum : std::uint8_t {
    wfRetry = 0,    // the write failed and the user wants to try again
    wfAbandon = 1,  // the write failed and the user gave up
    wfDone = 2,     // written, or the user chose to go on without saving
};

// Without an open form file: a beep, and `result` keeps its value.
// Otherwise takes the form window's data into the working form, writes the
// 2167 bytes over the form's own record (FormStored) or appends them, and
// on success sets FormStored and the position and `result` to wfDone; a
// failed write asks AskRetrySave, whose answer becomes `result`.
void WriteCurrentForm(FormState& state, std::uint8_t& result);
