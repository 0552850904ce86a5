#include "quillbox/editing/componentwindow.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/datevalidator.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfields.h"

namespace {

// Drawn by the frame centred from column 5, so the column names stand above
// their input lines (13, 40, 57); "Tst" is written above the mark column.
const std::string kTableHeading =
    "═══════ Bezeichnung ══════════════ Nummer "
    "═════════ Lieferant ═══════ "_cp437;

const std::string kDoubleLine(76, term::cp437Char(U'═'));
constexpr std::uint8_t kActiveFrameColor = 2;
constexpr const FormField& kDateField = FieldNamed(FormPartId::Component, "Date");

}  // namespace

TComponentWindow::TComponentWindow(FormState& formState) : TFormPart(formState, kTableHeading) {
    formState.ComponentWindowShown = true;

    // The lines in the order of the field table (the order of the fields of
    // ComponentPart, so of the data record), each with what stands before
    // and behind it in the window.
    for (const FormField& f : kComponentFields) {
        const int y = f.line.y;
        if (f.ruleAbove) insert(new TStaticText(TRect(2, y - 1, 78, y), kDoubleLine));
        if (!f.caption.text.empty())
            insert(new TStaticText(TRect(f.caption.from, y, f.caption.to, y + 1), std::string(f.caption.text)));
        auto* input = new TInputLine(TRect(f.line.from, y, f.line.to, y + 1), f.length);
        input->helpCtx = f.listContext;
        insert(input);
        if (&f == &kDateField) {
            // The date check is the line's validator; every command asks it first.
            DateLine = input;
            DateLine->options |= ofValidate;
            DateLine->setValidator(new TDateValidator(*this, formState, formState.Program->system()));
        }
        if (!f.label.text.empty())
            insert(new TLabel(TRect(f.label.from, y, f.label.to, y + 1), std::string(f.label.text), input));
    }

    selectNext(false);
}

TComponentWindow::~TComponentWindow() { state_.ComponentWindowShown = false; }

void TComponentWindow::draw() {
    TFormPart::draw();
    writeStr(size.x - 5, 0, "Tst", kActiveFrameColor);
}

void TComponentWindow::handleEvent(TEvent& event) {
    // With an invalid date no command gets past this part.
    if (event.what == evCommand && !valid(cmClose)) {
        clearEvent(event);
        return;
    }
    TFormPart::handleEvent(event);
}

TFormPart* TComponentWindow::otherPart() const { return FindCustomerWindow(state_); }
