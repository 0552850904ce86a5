#include "quillbox/forms/writeform.h"

#include "platform/ui/views/program.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/changenotice.h"
#include "quillbox/forms/historynotice.h"
#include "quillbox/forms/saveconflict.h"
#include "quillbox/store/formfile.h"

namespace {

WriteResult FromRetryAnswer(RetryAnswer answer) {
    switch (answer) {
        case RetryAnswer::Retry: return WriteResult::Retry;
        case RetryAnswer::Abandon: return WriteResult::Abandoned;
        case RetryAnswer::GoOn: return WriteResult::Done;
    }
    return WriteResult::Abandoned;
}

}  // namespace

WriteResult WriteCurrentForm(FormState& state) {
    if (!state.FormFileOpen || !state.FormFile) {
        Beep(*state.Program);
        return WriteResult::Done;
    }
    if (state.TakeWindowData) state.TakeWindowData(state.WorkingForm);

    // A stored form goes back over its own record, if that still holds what
    // was loaded; a new one after the last form the file has now. FormStored
    // stays false after a failure, so a retry appends again.
    sys::IoResult io;
    std::int32_t written = 0;  // the form a failed write may have torn
    if (state.FormStored) {
        const std::int32_t number = state.FormPosition;
        io = WriteFormRecord(state, number, state.WorkingForm, &state.StoredForm);
        written = state.FormPosition;
        // Saved where a deletion elsewhere moved the form: the number shown follows.
        if (io == sys::ioOk && state.FormPosition != number && state.GiveWindowData) {
            TEvent refresh;
            refresh.what = evFormRefresh;
            state.Program->putEvent(refresh);
        }
    } else {
        std::int32_t number = 0;
        io = AppendFormRecord(state, state.WorkingForm, number);
        written = number;
        // Another instance may have appended first: the number shown follows.
        if (io == sys::ioOk && state.GiveWindowData) {
            TEvent refresh;
            refresh.what = evFormRefresh;
            state.Program->putEvent(refresh);
        }
    }
    if (io == sys::ioOk) {
        state.FormStored = true;
        state.StoredForm = state.WorkingForm;
        TellHistoryTrouble(state);
        return WriteResult::Done;
    }
    if (IsSaveConflict(io)) {
        AskReloadAfterConflict(state, io);
        return WriteResult::Abandoned;
    }
    if (io == ioFormDamaged) {
        // The form stays changed in memory: saving it again may succeed.
        ShowDamagedForm(*state.Program, written, state.FormFileName);
        return WriteResult::Abandoned;
    }
    if (io == ioFormFileFull) {
        // Trying again cannot help: the form stays changed, unsaved.
        ShowIOError(*state.Program, io);
        return WriteResult::Abandoned;
    }
    if (io == sys::ioLockAbandoned) return AskBreakAbandonedLock(state) ? WriteResult::Retry : WriteResult::Abandoned;
    return FromRetryAnswer(AskRetrySave(*state.Program, io));
}

WriteResult WriteCurrentFormUntilSettled(FormState& state) {
    // A deletion elsewhere may have moved the form: the check below passes
    // over the form's own record, under the number it has now.
    FollowMovedForm(state);
    // Asked once, not again for each retry of a failed write.
    if (state.FormFileOpen && state.FormFile && state.ConfirmSave) {
        if (state.TakeWindowData) state.TakeWindowData(state.WorkingForm);
        if (!state.ConfirmSave(state)) return WriteResult::Abandoned;
    }
    WriteResult result;
    do {
        result = WriteCurrentForm(state);
    } while (result == WriteResult::Retry);
    if (result == WriteResult::Done) state.FormChanged = false;
    return result;
}
