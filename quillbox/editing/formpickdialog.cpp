/*
 * Lays out the number input with its four preview lines and reads the chosen form for them. A
 * preview updates the record but not the views, so the derived dialog must call setData afterwards
 * to show it.
 */
#include "quillbox/editing/formpickdialog.h"

#include <algorithm>

#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "quillbox/editing/numberinput.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formlimits.h"

namespace {}  // namespace

TFormPickDialog::TFormPickDialog(FormState& formState, std::string aTitle)
    : TDialog(TRect(0, 0, 31, 13), std::move(aTitle)), state_(formState) {
    options |= ofCentered;
}

void TFormPickDialog::insertPicker(std::int32_t formCount) {
    // An empty file (count 0) still gets the valid range 1 to 1.
    const auto highest = static_cast<std::int16_t>(std::clamp(formCount, 1, kMostFormsInFile));
    Number = new TNumberInput(TRect(18, 3, 28, 4), 1, highest);
    insert(Number);
    insert(new TLabel(TRect(1, 3, 17, 4), "~F~ormularnummer:", Number));
    for (int i = 0; i < static_cast<int>(kFormPickLines); ++i) {
        // The lines show the chosen form; they take no focus.
        auto* line = new TInputLine(TRect(2, 5 + i, 29, 6 + i), kFormPickLineLength);
        line->options &= static_cast<std::uint16_t>(~ofSelectable);
        insert(line);
    }
}

bool TFormPickDialog::preview(std::int32_t formNumber) {
    if (ReadFormRecord(state_, formNumber, Scratch) != 0) return false;
    FillFormPickLines(Scratch, Data);
    // Set only after a successful read, so the number keeps matching the form in Scratch; the
    // delete dialog hands both to the deletion.
    shownForm_ = formNumber;
    return true;
}
