#include "quillbox/editing/formcommands.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/editing/notesmovenotice.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/openfile.h"
#include "quillbox/forms/savechanges.h"
#include "quillbox/store/blankform.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/notesmove.h"
#include "quillbox/store/notestore.h"

namespace {

// Another form of the file becomes the working form, shown in the window.
void showStoredForm(FormState& state, std::int32_t number) {
    if (ReadFormRecord(state, number, state.WorkingForm) != sys::ioOk) return;
    state.FormStored = true;
    SetFormWindowsData(state, state.WorkingForm);
    QueueFormRefresh(state);
}

}  // namespace

void NewForm(FormState& state) {
    state.FormStored = false;
    NewBlankForm(state.WorkingForm, state.Program->system().now());
    // One past the last form, so the window shows the number it will get.
    state.FormPosition = FormRecordCount(state) + 1;
    ShowFormWindows(state);
    QueueFormRefresh(state);
}

void NewFormCommand(FormState& state, TEvent& event) {
    if (state.FormWindowShown()) {
        if (AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return;
        DisposeFormWindows(state);
    }
    NewForm(state);
}

void PrevFormCommand(FormState& state, TEvent& event) {
    const std::int32_t position = state.FormPosition;
    if (position <= 1) {
        Beep(*state.Program);
        MessageBox(*state.Program,
                   "\r\x03"
                   "Anfang der Datei erreicht!",
                   mfInformation | mfOKButton);
        return;
    }
    if (AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return;
    showStoredForm(state, position - 1);
}

void NextFormCommand(FormState& state, TEvent& event) {
    const std::int32_t position = state.FormPosition;
    const std::int32_t count = FormRecordCount(state);
    if (position < count) {
        if (AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return;
        showStoredForm(state, position + 1);
        return;
    }
    Beep(*state.Program);
    if (count > 0 || state.FormChanged) {
        const std::uint16_t answer = MessageBox(*state.Program,
                                                "\x03"
                                                "Ende der Datei erreicht!\r\r\x03"
                                                "neues Formular anhängen?"_cp437,
                                                mfInformation | mfYesButton | mfNoButton);
        if (answer == cmYes && AskSaveChanges(state, event) == SaveChangesAnswer::GoOn) {
            DisposeFormWindows(state);
            NewForm(state);
        }
    } else {
        MessageBox(*state.Program,
                   "Sie bearbeiten eine leere Datei, die z. Zt. nur ein leeres Formular enthält. "
                   "Noch ein neues Formular kann nicht angehängt werden."_cp437,
                   mfInformation | mfOKButton);
    }
}

bool OpenFileCommand(FormState& state, TEvent& event) {
    if (state.FormWindowShown() && AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return false;
    if (!OpenFormFile(state, "*.dat")) return false;
    // A deletion that ended between its two renames is finished first.
    CompletePendingNotes(state.Program->system(), state);
    // Notes that DOS kept beside the program go beside the form file now,
    // so every machine that opens it sees them; the user is told once.
    TellNotesMove(state, MoveNotesOfOpenFormFile(state.Program->system(), state));
    // The old file's form goes, and the load/print dialog follows at once.
    DisposeFormWindows(state);
    state.Program->putCommand(cmLoadForm);
    return true;
}
