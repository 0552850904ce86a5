#include "quillbox/forms/writeform.h"

#include "quillbox/common/beep.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"

std::int32_t FormRecordCount(FormState& state) {
    if (!state.FormFileOpen || !state.FormFile) return 0;
    std::int64_t bytes = 0;
    if (state.FormFile->size(bytes) != sys::ioOk) return 0;
    return static_cast<std::int32_t>(bytes / static_cast<std::int64_t>(kFormRecordSize));
}

void WriteCurrentForm(FormState& state, std::uint8_t& result) {
    if (!state.FormFileOpen || !state.FormFile) {
        Beep();
        return;
    }
    if (state.TakeWindowData) state.TakeWindowData(state.WorkingForm);

    // A stored form goes back over its own record, a new one after the last.
    const std::int32_t index = state.FormStored ? state.FormPosition - 1 : FormRecordCount(state);
    sys::IoResult io = state.FormFile->seek(static_cast<std::int64_t>(index) * static_cast<std::int64_t>(kFormRecordSize));
    if (io == sys::ioOk) io = state.FormFile->write(&state.WorkingForm, kFormRecordSize);
    if (io == sys::ioOk) {
        state.FormStored = true;
        state.FormPosition = index + 1;
        result = wfDone;
    } else {
        AskRetrySave(io, result);
    }
}
