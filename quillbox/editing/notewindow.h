// TNoteWindow ("Notiz"): the note of the working form in a small modal
// dialog with a text editor. The note lives in the notes file of the form
// file (notesfile.h), never in the form record; FormChanged is not touched.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/data/resourcefile.h"
#include "platform/ui/views/dialog.h"
#include "quillbox/store/notestore.h"

class TMemo;
struct FormState;

// Whether a key edits the note as far as the question on closing goes:
// characters 32 to 254, Del and Backspace. Enter, Tab, control, cursor and
// clipboard keys do not.
bool MarksNoteChanged(std::uint16_t keyCode);

class TNoteWindow : public TDialog {
public:
    // Loads the note of the working form: the stored memo with its stored
    // bounds and buffer size, or an empty one of 512 bytes when there is no
    // notes file, no note for the form or no readable one. The editor has
    // the focus.
    explicit TNoteWindow(FormState& state);

    // Change tracking (every key that reaches the window), the question on
    // cmCancel when the note was changed, and saving on cmSaveList; every
    // event is cleared afterwards. A save that fails keeps the window open
    // with its text, also when closing asked for it.
    void handleEvent(TEvent& event) override;

    TMemo* Memo = nullptr;  // the note's editor, a subview
    // The notes file, open only while the note is loaded.
    std::unique_ptr<TResourceFile> NoteFile;
    bool NoteChanged = false;     // a key that edits the note arrived since loading or saving
    bool CloseAfterSave = false;  // the save was asked for by closing: close when it is done
    // The note as it was loaded or last saved, so a save can tell whether
    // another instance saved this form's note meanwhile.
    StoredNote LoadedNote;

private:
    void loadNote(TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    void saveNote();
    void takeStoredNote();  // the note as the file holds it now replaces the text
    std::string formPath() const;

    FormState& state_;
};

// The question after a save refused because another instance saved the
// note of form `formNumber` meanwhile, put as a form's save conflict is.
std::string NoteConflictText(std::int32_t formNumber);

// The cmNotes command: the note window of the working form, run modally
// through the program's executeDialog, without a data record.
void RunNoteWindow(FormState& state);
