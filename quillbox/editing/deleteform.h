// Deleting a form (cmDeleteForm) while no form is shown: a chosen form is
// removed from the open form file, and the forms after it move down by
// one number together with their notes.
#pragma once

#include <cstdint>

#include "quillbox/editing/formpickdialog.h"

struct FormState;

// "Formular löschen": the file and its number of forms, the number input
// and the chosen form's four lines. "~L~öschen" asks once more and then
// removes the form whose lines are shown (formdelete.h), moves the notes
// along and ends the dialog; a failure is reported and leaves the form
// file as it was.
class TDeleteDialog : public TFormPickDialog {
public:
    // Starts on form 1.
    explicit TDeleteDialog(FormState& state);

    void handleEvent(TEvent& event) override;

private:
    void deleteShownForm();

    std::int32_t formCount_;
};

// The delete command: with an empty file a message; then the free-space
// check for the temporary file (strictly more free bytes than the file
// has) and a trial creation of it, each refusing with its message; then
// the dialog.
void DeleteFormCommand(FormState& state);
