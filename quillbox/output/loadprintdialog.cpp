#include "quillbox/output/loadprintdialog.h"

#include <algorithm>

#include "platform/text/shownname.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/numberinput.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/preview.h"
#include "quillbox/output/printdialog.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formlimits.h"

namespace {

// The text stands on the bottom frame line from column 5 and ends before the
// dialog's corner.
constexpr std::size_t kFrameTextLength = 64;

// A preview line: shows data, takes no focus.
TInputLine* PreviewLine(int y, int maxLength, int ax = 2) {
    auto* line = new TInputLine(TRect(ax, y, 68, y + 1), maxLength);
    line->options &= static_cast<std::uint16_t>(~ofSelectable);
    return line;
}

}  // namespace

std::string LoadPrintFrameText(const std::string& fileName, std::int32_t formCount) {
    const std::string open = " aktuelle Datei: [";
    const std::string rest = "]    Anzahl Formulare: [" + std::to_string(formCount) + "] ";
    return open + shownName(fileName, kFrameTextLength - open.size() - rest.size()) + rest;
}

TLoadPrintDialog::TLoadPrintDialog(FormState& formState, const std::string& fileName, std::int32_t formCount)
    : TDialog(TRect(0, 0, 70, 20), "Formular laden/drucken"), state_(formState) {
    options |= ofCentered;
    helpCtx = hcLoadForm;

    const std::string frameText = LoadPrintFrameText(fileName, formCount);
    insert(new TStaticText(TRect(5, 19, 5 + static_cast<int>(frameText.size()), 20), frameText));

    const auto highest = static_cast<std::int16_t>(std::clamp(formCount, 1, kMostFormsInFile));
    Number = new TNumberInput(TRect(18, 1, 28, 2), 1, highest);
    insert(Number);
    insert(new TLabel(TRect(1, 1, 16, 2), "~F~ormularnummer", Number));
    insert(PreviewLine(1, 31, 35));

    insert(new TStaticText(TRect(2, 3, 14, 4), "Kundendaten:"));
    for (std::size_t i = 0; i < kCustomerPreviewLines; ++i) insert(PreviewLine(4 + static_cast<int>(i), 64));
    insert(new TStaticText(TRect(2, 8, 15, 9), "Rechnerdaten:"));
    for (std::size_t i = 0; i < kComputerPreviewLines; ++i) insert(PreviewLine(9 + static_cast<int>(i), 64));

    insert(new TButton(TRect(1, 17, 12, 19), "~L~aden", cmOK, bfDefault | bfGrabFocus));
    insert(new TButton(TRect(14, 17, 27, 19), "~A~bbruch", cmCancel, bfNormal));
    insert(new TButton(TRect(29, 17, 40, 19), "~D~rucken", cmPrintForm, bfGrabFocus));
    selectNext(false);
}

sys::IoResult TLoadPrintDialog::readPreview(std::int32_t formNumber) {
    return ReadFormRecord(state_, formNumber, PreviewRecord);
}

void TLoadPrintDialog::buildPreview() { BuildPreview(PreviewRecord, Data); }

void TLoadPrintDialog::numberChanged() {
    getData(&Data);
    const std::optional<std::int32_t> formNumber = NumberInputValue(Data.Number.get());
    // The number input keeps its text within 1 to the number of forms; a
    // failed read leaves the preview as it was.
    if (!formNumber || readPreview(*formNumber) != sys::ioOk) return;
    buildPreview();
    setData(&Data);
}

// Prints the form whose preview is shown, with the number shown; the
// load/print dialog stays open afterwards.
void TLoadPrintDialog::printPreview() {
    getData(&Data);
    const std::optional<std::int32_t> formNumber = NumberInputValue(Data.Number.get());
    if (formNumber) RunPrintDialog(state_, PreviewRecord, *formNumber);
}

void TLoadPrintDialog::handleEvent(TEvent& event) {
    if (event.what == evCommand) {
        if (event.message.command == cmNumberChanged) numberChanged();
        if (event.message.command == cmPrintForm) printPreview();
    }
    // The number input sees the command too: it takes the selection away
    // that setData left, so typing goes on appending digits.
    TDialog::handleEvent(event);
    clearEvent(event);
}
