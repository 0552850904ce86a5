/*
 * Shows failures to the user in modal boxes. Three of the functions only report; AskRetrySave also
 * turns the button pressed into an answer for its caller.
 */
#include "quillbox/common/errors.h"

#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/state.h"
#include "quillbox/store/errortexts.h"

// Needs state.Program to be set, as it is dereferenced unchecked. The flag is set only after the
// message box has returned.
void SystemErrorHandler(QuillboxState& state, int errorCode, const std::string& drive) {
    MessageBox(*state.Program, SystemErrorText(errorCode, drive), mfWarning | mfOKButton);
    state.CriticalErrorFlag = true;
}

void ShowIOError(TProgram& program, sys::IoResult code) {
    MessageBoxRect(program, TRect(15, 5, 65, 15), IoErrorText(code), mfWarning | mfOKButton);
}

void ShowDamagedForm(TProgram& program, std::int32_t number, const std::string& fileName) {
    MessageBoxRect(program, TRect(13, 4, 67, 16), DamagedFormText(number, fileName), mfError | mfOKButton);
}

RetryAnswer AskRetrySave(TProgram& program, sys::IoResult code) {
    auto* dialog = new TDialog(TRect(0, 0, 40, 10), "Achtung!");
    // Centring decides the position, so the rectangle above matters only for its size, 40 by 10.
    dialog->options |= ofCentered;
    dialog->insert(new TStaticText(TRect(2, 1, 38, 6), RetrySaveText(code)));
    dialog->insert(new TButton(TRect(14, 7, 24, 9), "Nein", cmNo, bfNormal));
    dialog->insert(new TButton(TRect(26, 7, 37, 9), "Abbruch", cmCancel, bfNormal));
    // Inserted last, so it has the focus: Enter retries.
    dialog->insert(new TButton(TRect(2, 7, 12, 9), "Ja", cmYes, bfDefault));

    // Any result other than Ja or Nein counts as Abandon, so closing the dialog never means going
    // on without saving.
    switch (program.executeDialog(dialog)) {
        case cmYes: return RetryAnswer::Retry;
        case cmNo: return RetryAnswer::GoOn;
        default: return RetryAnswer::Abandon;
    }
}
