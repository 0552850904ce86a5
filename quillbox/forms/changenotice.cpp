/*
 * Turns a change found in the form file into what the user sees. The store compares and updates
 * the state first; the window is then refreshed through a queued event. One entry point also
 * reports to the user, the other stays silent.
 */
#include "quillbox/forms/changenotice.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formchange.h"

namespace {

void RefreshFormWindow(FormState& state) {
    TEvent refresh;
    refresh.what = evFormRefresh;
    state.Program->putEvent(refresh);
}

}  // namespace

bool NoticeFormFileChange(FormState& state) {
    if (state.Program == nullptr) return false;
    // Whether the window shows a stored form before the file is looked at
    // (a form read again may turn out gone).
    const bool showsStoredForm = state.FormWindowShown() && state.FormStored;
    const FormFileChange change = TakeFormFileChange(state, state.FormWindowShown(), state.FormChanged);
    if (!change.noticed) return false;
    // A failed reopen ends here with its own error, yet still counts as noticed.
    if (change.reopen != sys::ioOk) {
        ShowIOError(*state.Program, change.reopen);
        ApplyCommandState(*state.Program, OpenFileCommandState(false));
        return true;
    }
    if (showsStoredForm) {
        // Edits in the window are not overwritten, and an empty callback would throw if called.
        if (state.GiveWindowData && !state.FormChanged) state.GiveWindowData(state.WorkingForm);
        RefreshFormWindow(state);
    }
    // The literals are split after \x03 because the D of "Die" is a hex digit and would join the
    // escape.
    MessageBox(*state.Program,
               "\x03"
               "Die Datei [" +
                   state.FormFileName +
                   "] wurde inzwischen von einem anderen Programm geändert.\r\x03"
                   "Die Formulare werden so gezeigt, wie die Datei sie jetzt enthält."_cp437,
               mfInformation | mfOKButton);
    return true;
}

void FollowMovedForm(FormState& state) {
    // The store call stands first, so the position follows even without a program.
    if (FollowMovedFormInFile(state) && state.Program != nullptr) RefreshFormWindow(state);
}
