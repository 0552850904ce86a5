#include "quillbox/output/loadform.h"

#include <optional>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/errors.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/editing/numberinput.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/savechanges.h"
#include "quillbox/output/loadprintdialog.h"
#include "quillbox/store/formfile.h"

namespace {

bool FormWindowOpen(const FormState& state) { return state.CustomerWindowShown && state.ComponentWindowShown; }

// The form the dialog starts with: the one in the window, the last one
// when the window holds a new form (its position is one past the end), or
// the first without a window.
std::int32_t ProposedForm(const FormState& state, std::int32_t position) {
    if (!FormWindowOpen(state)) return 1;
    return state.FormStored ? position : position - 1;
}

// "~L~aden": form `number` becomes the working form and is shown.
void LoadChosenForm(FormState& state, std::int32_t number, std::int32_t startPosition) {
    FormRecord form;
    if (const sys::IoResult io = ReadFormRecord(state, number, form); io != sys::ioOk) {
        // The preview of the same record was read a moment before; should
        // the file fail now, say so and leave the working form alone.
        state.FormPosition = startPosition;
        ShowIOError(*state.Program, io);
        return;
    }
    state.WorkingForm = form;
    state.StoredForm = form;
    state.FormStored = true;
    if (FormWindowOpen(state))
        SetFormWindowsData(state, state.WorkingForm);
    else
        ShowFormWindows(state);
    QueueFormRefresh(state);
}

}  // namespace

void LoadFormCommand(FormState& state) {
    TProgram* app = state.Program;
    const std::int32_t formCount = FormRecordCount(state);
    if (formCount < 1) {
        message(app, evCommand, cmNewForm, nullptr);
        return;
    }
    if (FormWindowOpen(state) && state.FormChanged) {
        TEvent event;
        event.what = evCommand;
        event.message.command = cmLoadForm;
        if (AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return;
    }

    auto* dialog = new TLoadPrintDialog(state, state.FormFileName, formCount);
    const std::int32_t startPosition = state.FormPosition;
    const std::int32_t proposed = ProposedForm(state, startPosition);
    if (dialog->readPreview(proposed) != sys::ioOk) {
        state.FormPosition = startPosition;
        destroy(dialog);
        return;
    }
    dialog->buildPreview();
    dialog->Data.Number.setZeroPadded(std::to_string(proposed));
    LoadPrintData data = dialog->Data;

    std::optional<std::int32_t> chosen;
    if (app->executeDialog(dialog, data) == cmOK) {
        chosen = NumberInputValue(data.Number.get());
        if (chosen && (*chosen < 1 || *chosen > formCount)) chosen.reset();
    }

    if (chosen)
        LoadChosenForm(state, *chosen, startPosition);
    else
        state.FormPosition = startPosition;
}
