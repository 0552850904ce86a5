#include "quillbox/forms/savechanges.h"

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/desktop.h"
#include "platform/ui/program.h"
#include "platform/ui/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/writeform.h"

TSaveChangesDialog::TSaveChangesDialog(std::int32_t formNumber) : TDialog(TRect(0, 0, 40, 7), "Achtung!") {
    options |= ofCentered;
    helpCtx = hcSaveForm;
    insert(new TStaticText(TRect(1, 1, 39, 4), "\x03" "Formular " + std::to_string(formNumber) +
                                                   " wurde ge\x84ndert!\r\x03Soll es gespeichert werden?"));
    insert(new TButton(TRect(2, 4, 12, 6), "~J~A", cmYes, bfDefault | bfGrabFocus));
    insert(new TButton(TRect(14, 4, 24, 6), "~N~ein", cmNo, bfNormal));
    insert(new TButton(TRect(26, 4, 37, 6), "~A~bbruch", cmCancel, bfNormal));
    selectNext(false);
}

std::uint8_t AskSaveChanges(FormState& state, TEvent& event) {
    std::uint8_t result = scGoOn;
    if (!state.FormChanged) return result;

    // A dialog the application refuses (low memory) counts as cancelled.
    TView* dialog = TProgram::application->validView(new TSaveChangesDialog(state.FormPosition));
    if (dialog == nullptr) return scCancelled;
    const std::uint16_t answer = TProgram::application->deskTop->execView(dialog);
    switch (answer) {
    case cmYes:
        do {
            WriteCurrentForm(state, result);
        } while (result != wfAbandon && result != wfDone);
        if (result == wfDone) state.FormChanged = false;
        if (result == wfAbandon) event.what = evNothing;
        break;
    case cmNo:
        state.FormChanged = false;
        result = scGoOn;
        break;
    default:
        result = scCancelled;
        break;
    }
    destroy(dialog);
    return result;
}
