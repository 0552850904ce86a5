// The first part of the form window: address and main units
// (CustomerPart), titled with the form file and its number of forms.
#pragma once

#include <string>

#include "quillbox/editing/formpart.h"

struct FormState;

class TCustomerWindow : public TFormPart {
public:
    // Enables the commands that need a form and sets CustomerWindowShown.
    explicit TCustomerWindow(FormState& state);
    // Disables them again, enables cmQuit, cmOpenFile, cmNewFile (and
    // cmDeleteForm with a form file open) and clears CustomerWindowShown.
    ~TCustomerWindow() override;
    void refreshTitle() override;

protected:
    TFormPart* otherPart() const override;
};

// "Datei [" name "] mit " N " Formularen": N counts the records of the form
// file and the working form when it is not stored yet.
std::string CustomerWindowTitle(FormState& state);
