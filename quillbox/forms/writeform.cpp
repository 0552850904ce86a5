#include "quillbox/forms/writeform.h"

#include "quillbox/common/beep.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"

void WriteCurrentForm(FormState& state, std::uint8_t& result) {
    if (!state.FormFileOpen || !state.FormFile) {
        Beep();
        return;
    }
    if (state.TakeWindowData) state.TakeWindowData(state.WorkingForm);

    // A stored form goes back over its own record, a new one after the last.
    // FormStored stays false after a failure, so a retry appends again.
    const std::int32_t number = state.FormStored ? state.FormPosition : FormRecordCount(state) + 1;
    const sys::IoResult io = WriteFormRecord(state, number, state.WorkingForm);
    if (io == sys::ioOk) {
        state.FormStored = true;
        result = wfDone;
    } else {
        AskRetrySave(io, result);
    }
}
