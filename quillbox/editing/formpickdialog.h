// The common part of the copy and delete dialogs: a form of the open form
// file is chosen by number while four lines of it are shown. The forms are
// read into the dialog's own Scratch record, never into the working form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/dialog.h"
#include "quillbox/editing/formpickdata.h"
#include "quillbox/store/formrecord.h"

struct FormState;
class TNumberInput;

class TFormPickDialog : public TDialog {
public:
    TFormPickDialog(FormState& state, std::string aTitle);

    TNumberInput* Number = nullptr;  // owned as a subview
    FormRecord Scratch{};            // the form whose lines are shown
    FormPickData Data{};             // the transfer record

    // The number of the form in Scratch; 0 while no form has been read.
    std::int32_t shownForm() const { return shownForm_; }

protected:
    // Inserts the number input (1 to `formCount`), its label and the four
    // preview lines, in this order.
    void insertPicker(std::int32_t formCount);
    // Reads form `formNumber` into Scratch and its lines into Data; a failed
    // read leaves both, and the form shown, as they were.
    bool preview(std::int32_t formNumber);
    // Whether the number text in Data differs from the one handled last.
    bool numberTextChanged() const { return Data.Number.get() != lastNumber_; }
    // The number text in Data becomes the one handled last.
    void rememberNumberText() { lastNumber_ = Data.Number.get(); }

    FormState& state_;

private:
    std::int32_t shownForm_ = 0;
    std::string lastNumber_;  // the number text handled last
};
