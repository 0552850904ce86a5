// Copying a form (cmCopyForm): a chosen form of the open form file is
// appended at its end, and the copy can be loaded at once.
#pragma once

#include <cstdint>

#include "quillbox/editing/formpickdialog.h"

struct FormState;

// "Formular kopieren": the file, its number of forms, the number input and
// the chosen form's four lines. "~K~opieren" appends the form whose lines
// are shown and asks whether to load the copy; "~J~a" ends the dialog with
// CopyAppended set, "~N~ein" leaves it open for further copies.
class TCopyDialog : public TFormPickDialog {
public:
    // Proposes form `proposed`; when it cannot be read, the number and the
    // lines stay empty.
    TCopyDialog(FormState& state, std::int32_t proposed);

    void handleEvent(TEvent& event) override;

    bool CopyAppended = false;  // the user wants the appended copy loaded

private:
    void copyShownForm();
    void endDialog();
};

// The copy command: with an empty file a message and nothing else; while a
// changed form is shown, the changed-form question first. The dialog
// proposes the form shown (form 1 without the form window); when building
// it met a device error, it is not run. A loaded copy becomes the working
// form, stored and shown; otherwise the working form and its position stay.
void CopyFormCommand(FormState& state);
