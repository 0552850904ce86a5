/*
 * Asks whether a changed form should be saved and turns the button pressed into an answer the
 * caller can act on. AskSaveChanges leaves an unchanged form alone; otherwise it runs the dialog
 * and, on yes, the whole saving loop of WriteCurrentFormUntilSettled.
 */
#include "quillbox/forms/savechanges.h"

#include <string>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/writeform.h"

TSaveChangesDialog::TSaveChangesDialog(std::int32_t formNumber) : TDialog(TRect(0, 0, 40, 7), "Achtung!") {
    options |= ofCentered;
    helpCtx = hcSaveForm;
    // \x03 centres one line of static text, so it stands again after \r. The first literal ends
    // right after it because the F of Formular is a hex digit and would become part of the escape.
    insert(new TStaticText(TRect(1, 1, 39, 4),
                           "\x03"
                           "Formular " +
                               std::to_string(formNumber) + " wurde geändert!\r\x03Soll es gespeichert werden?"_cp437));
    insert(new TButton(TRect(2, 4, 12, 6), "~J~A", cmYes, bfDefault | bfGrabFocus));
    insert(new TButton(TRect(14, 4, 24, 6), "~N~ein", cmNo, bfNormal));
    insert(new TButton(TRect(26, 4, 37, 6), "~A~bbruch", cmCancel, bfNormal));
    // Must follow the inserts: it moves the focus on to the first button, "Ja".
    selectNext(false);
}

SaveChangesAnswer AskSaveChanges(FormState& state, TEvent& event) {
    if (!state.FormChanged) return SaveChangesAnswer::GoOn;

    // A dialog the application refuses (low memory) counts as cancelled.
    TProgram& program = *state.Program;
    const std::uint16_t answer = program.executeDialog(new TSaveChangesDialog(state.FormPosition));
    SaveChangesAnswer result = SaveChangesAnswer::Cancelled;
    switch (answer) {
        case cmYes:
            // Abandoned comes back not only for a failed write but also when ConfirmSave refuses
            // or a save conflict was reported.
            if (WriteCurrentFormUntilSettled(state) == WriteResult::Done) {
                result = SaveChangesAnswer::GoOn;
            } else {
                // Cleared so that the command that led here is not carried out by a later handler.
                // Cancelling leaves the event as it is, so the caller must look at the answer.
                event.what = evNothing;
                result = SaveChangesAnswer::Abandoned;
            }
            break;
        case cmNo:
            // Only the flag is dropped; the edits stay in WorkingForm until something else is
            // loaded there.
            state.FormChanged = false;
            result = SaveChangesAnswer::GoOn;
            break;
        default: break;
    }
    return result;
}
