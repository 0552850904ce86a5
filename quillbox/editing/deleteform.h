// Deleting a form (cmDeleteForm) while no form is shown: a chosen form is
// removed from the open form file, and the forms after it move down by
// one number together with their notes.
#pragma once

#include <cstdint>

#include <string>

#include "platform/system/system.h"
#include "quillbox/editing/formpickdialog.h"
#include "quillbox/store/formdelete.h"
#include "quillbox/store/notesmove.h"
#include "quillbox/store/notestore.h"

struct FormState;

// What became of a deletion of a form and the move of its notes.
struct DeleteOutcome {
    sys::IoResult io = sys::ioOk;  // of the form file (a conflict, ioDeleteCancelled); nothing changed unless ioOk
    bool notesFailed = false;      // the notes could not be rewritten: nothing changed
    NotesReport notesReport;       // backup not empty: the notes file was damaged and is kept under that name
    NotesMove notesMove;           // notes beside the program moved first; Failed: nothing changed
    sys::IoResult renameReported = sys::ioOk;  // done, though the rename reported this failure
    bool done() const { return io == sys::ioOk && !notesFailed; }
};

// Deletes form `number` (with `expected`: still those bytes) and moves the
// notes along, so that the form file and its notes change together or not
// at all, also when the program ends between the steps: the new form file
// is written completely, then the renumbered notes, which wait staged for
// the new form file (sys::FileReplacement::stage); then the form file is
// renamed into place, then the notes. A program that ends between the two
// renames leaves staged notes that CompletePendingNotes puts in place.
// Notes still beside the program are moved beside the form file first, so
// they are renumbered there.
DeleteOutcome DeleteFormAndNotes(sys::System& system, FormState& state, std::int32_t number, const FormRecord* expected,
                                 const DeleteProgress& progress = {}, std::int64_t bytesPerStep = kDeleteBytesPerStep);

// "Formular löschen": the file and its number of forms, the number input
// and the chosen form's four lines. "~L~öschen" asks once more and then
// removes the form whose lines are shown (formdelete.h), moves the notes
// along and ends the dialog; a failure is reported and leaves the form
// file as it was. While the file is rewritten a small window says so and,
// when it takes longer, how far it is; Esc then ends the deletion with the
// form file and the notes as they were.
class TDeleteDialog : public TFormPickDialog {
public:
    // Starts on form 1.
    explicit TDeleteDialog(FormState& state);

    void handleEvent(TEvent& event) override;

    // Bytes copied between two looks at the keyboard (and at the progress).
    std::int64_t BytesPerStep = kDeleteBytesPerStep;

private:
    void deleteShownForm();

    std::int32_t formCount_;
};

// The delete command: with an empty file a message; then the free-space
// check for the temporary file (strictly more free bytes than the file
// has) and a trial creation of it, each refusing with its message; then
// the dialog.
void DeleteFormCommand(FormState& state);
