#include "quillbox/editing/copyform.h"

#include "platform/text/shownname.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/errors.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/editing/numberinput.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/historynotice.h"
#include "quillbox/forms/savechanges.h"
#include "quillbox/forms/saveconflict.h"
#include "quillbox/store/formfile.h"

namespace {

constexpr const char* kEmptyFile = "Die Datei ist leer, es kann keine Kopie eines anderen Datensatzes angelegt werden!";
constexpr const char* kCopiedLoadIt =
    "Das Formular wurde an das Ende der Datei kopiert.\rSoll das Formular geladen werden?";

bool BothPartsShown(const FormState& state) { return state.CustomerWindowShown && state.ComponentWindowShown; }

// The copy, the last form of the file, becomes the working form and is shown.
void LoadCopy(FormState& state, std::int32_t startPosition) {
    if (const sys::IoResult io = ReadFormRecord(state, FormRecordCount(state), state.WorkingForm); io != sys::ioOk) {
        state.FormPosition = startPosition;
        ShowIOError(*state.Program, io);
        return;
    }
    state.FormStored = true;
    if (state.FormWindowShown())
        SetFormWindowsData(state, state.WorkingForm);
    else
        ShowFormWindows(state);
    QueueFormRefresh(state);
}

}  // namespace

TCopyDialog::TCopyDialog(FormState& formState, std::int32_t proposed)
    : TFormPickDialog(formState, "Formular kopieren") {
    helpCtx = hcCopyForm;
    const std::int32_t formCount = FormRecordCount(formState);
    insert(new TStaticText(TRect(2, 1, 30, 2), "Datei: [" + shownName(formState.FormFileName, 28 - 9) + "]"));
    insert(new TStaticText(TRect(2, 2, 30, 3), "Formulare: " + std::to_string(formCount).substr(0, 5)));
    insertPicker(formCount);
    insert(new TButton(TRect(1, 10, 15, 12), "~K~opieren", cmCopyForm, bfDefault | bfGrabFocus));
    insert(new TButton(TRect(16, 10, 29, 12), "~A~bbruch", cmCancel, bfNormal));
    selectNext(false);

    if (preview(proposed)) Data.Number.setZeroPadded(std::to_string(proposed));
    rememberNumberText();
    setData(&Data);
}

void TCopyDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    getData(&Data);
    if (numberTextChanged()) {
        // The number input keeps its text within 1 to the number of forms;
        // a form that cannot be read leaves the lines shown before.
        const std::optional<std::int32_t> formNumber = NumberInputValue(Data.Number.get());
        if (formNumber && preview(*formNumber)) setData(&Data);
        rememberNumberText();
    }
    if (event.what == evCommand && event.message.command == cmCopyForm) copyShownForm();
    clearEvent(event);
}

// Appends the form whose lines are shown. Only a copy that was written is
// announced and can be loaded; a failed write is reported instead.
void TCopyDialog::copyShownForm() {
    if (shownForm() == 0) {
        Beep(*state_.Program);  // no form has been read: there is nothing to copy
        return;
    }
    std::int32_t appended = 0;
    if (const sys::IoResult io = AppendFormRecord(state_, Scratch, appended, hist::Kind::Copied); io != sys::ioOk) {
        if (IsSaveConflict(io)) {
            AskReloadAfterConflict(state_, io);
            endDialog();
        } else if (io == ioFormDamaged) {
            ShowDamagedForm(*state_.Program, appended, state_.FormFileName);
        } else {
            ShowIOError(*state_.Program, io);
        }
        return;
    }
    TellHistoryTrouble(state_);
    if (MessageBox(*state_.Program, kCopiedLoadIt, mfConfirmation | mfYesButton | mfNoButton) != cmYes) return;
    CopyAppended = true;
    endDialog();
}

void TCopyDialog::endDialog() { putCommand(cmCancel); }

void CopyFormCommand(FormState& state) {
    TProgram* app = state.Program;
    if (FormRecordCount(state) < 1) {
        MessageBox(*state.Program, kEmptyFile, mfInformation | mfOKButton);
        return;
    }
    if (state.FormWindowShown() && state.FormChanged) {
        TEvent event;
        event.what = evCommand;
        event.message.command = cmCopyForm;
        if (AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return;
    }
    const std::int32_t startPosition = state.FormPosition;

    state.CriticalErrorFlag = false;
    auto* dialog = new TCopyDialog(state, BothPartsShown(state) ? startPosition : 1);
    bool loadCopy = false;
    if (state.CriticalErrorFlag) {
        destroy(dialog);  // the device error has been reported; the dialog would show nothing sound
    } else {
        app->executeView(dialog, [&loadCopy](TCopyDialog& copy, std::uint16_t) { loadCopy = copy.CopyAppended; });
    }

    if (loadCopy) {
        LoadCopy(state, startPosition);
    } else if (state.FormWindowShown() && !state.FormStored) {
        // A new form keeps standing one past the end, which a copy has moved.
        state.FormPosition = FormRecordCount(state) + 1;
        QueueFormRefresh(state);
    } else {
        state.FormPosition = startPosition;
    }
}
