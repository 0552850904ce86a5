#include "quillbox/editing/customerwindow.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfields.h"
#include "quillbox/store/formfile.h"

namespace {

// The frame shows at most this much of the title of the 80-column window.
constexpr std::size_t kTitleRoom = 70;

// The double line between the address and the units.
const std::string kDoubleLine(76, term::cp437Char(U'═'));

}  // namespace

std::string CustomerWindowTitle(FormState& state) {
    const std::int32_t forms = FormRecordCount(state) + (state.FormStored ? 0 : 1);
    const std::string rest = "] mit " + std::to_string(forms) + " Formularen";
    const std::string open = "Datei [";
    return open + shownName(state.FormFileName, kTitleRoom - open.size() - rest.size()) + rest;
}

TCustomerWindow::TCustomerWindow(FormState& formState) : TFormPart(formState, CustomerWindowTitle(formState)) {
    ApplyCommandState(*formState.Program, FormWindowCreatedCommandState());
    formState.CustomerWindowShown = true;

    // Each input line, then its label, in the order of the field table
    // (the order of the fields of CustomerPart, so of the data record).
    for (const FormField& f : kCustomerFields) {
        if (f.ruleAbove) insert(new TStaticText(TRect(2, f.line.y - 1, 78, f.line.y), kDoubleLine));
        auto* input = new TInputLine(TRect(f.line.from, f.line.y, f.line.to, f.line.y + 1), f.length);
        input->helpCtx = f.listContext;
        insert(input);
        insert(new TLabel(TRect(f.label.from, f.line.y, f.label.to, f.line.y + 1), std::string(f.label.text), input));
    }

    selectNext(false);
}

TCustomerWindow::~TCustomerWindow() {
    ApplyCommandState(*state_.Program, FormWindowClosedCommandState(state_.FormFileOpen));
    state_.CustomerWindowShown = false;
}

TFormPart* TCustomerWindow::otherPart() const { return FindComponentWindow(state_); }

void TCustomerWindow::refreshTitle() { title = CustomerWindowTitle(state_); }
