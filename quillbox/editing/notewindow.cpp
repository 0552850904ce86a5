#include "quillbox/editing/notewindow.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/notememo.h"
#include "quillbox/editing/notesmovenotice.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/changenotice.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notesmove.h"
#include "quillbox/store/notestore.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The low byte is the character, so a key code ending in 0x61 (97) counts whatever its high byte,
// while one ending in 0x0D (13) does not. Del and Backspace are compared as whole key codes.
bool MarksNoteChanged(std::uint16_t keyCode) {
    const std::uint8_t charCode = keyCode & 0xFF;
    return (charCode >= 32 && charCode <= 254) || keyCode == term::kbDel || keyCode == term::kbBack;
}

TNoteWindow::TNoteWindow(FormState& formState) : TDialog(TRect(0, 0, 50, 14), "Notiz"), state_(formState) {
    options |= ofCentered;
    helpCtx = hcNotes;
    auto* vScrollBar = new TScrollBar(TRect(47, 2, 48, 9));
    insert(vScrollBar);
    auto* hScrollBar = new TScrollBar(TRect(2, 9, 47, 10));
    insert(hScrollBar);
    loadNote(hScrollBar, vScrollBar);
    insert(new TButton(TRect(1, 11, 14, 13), "~S~peichern", cmSaveList, bfGrabFocus));
    insert(new TButton(TRect(16, 11, 29, 13), "S~c~hließen"_cp437, cmCancel, bfNormal));
    selectNext(false);
}

void TNoteWindow::loadNote(TScrollBar* hScrollBar, TScrollBar* vScrollBar) {
    NoteChanged = false;
    CloseAfterSave = false;
    // A flag left raised by an earlier stream would hide a readable note.
    state_.StreamErrorFlag = false;
    CompletePendingNotes(state_.Program->system(), state_);
    const std::string path = NotesFileToRead(state_.Program->system(), state_.ProgramDir, formPath());
    NoteFile = OpenNotesFile(state_.Program->system(), path, &state_.StreamRegistry);
    std::unique_ptr<TMemo> stored;
    if (!state_.StreamErrorFlag) stored = NoteFile->get<TMemo>(NoteKey(state_.FormPosition));
    NoteFile.reset();
    if (stored != nullptr && !state_.StreamErrorFlag) {
        LoadedNote = StoredFormOf(&state_.StreamRegistry, stored.get());
        Memo = stored.release();
        Memo->setScrollBars(hScrollBar, vScrollBar);
    } else {
        state_.StreamErrorFlag = false;
        Memo = NewNoteMemo(hScrollBar, vScrollBar).release();
    }
    insert(Memo);
}

void TNoteWindow::handleEvent(TEvent& event) {
    if (!NoteChanged && event.what == evKeyDown && MarksNoteChanged(event.keyDown.keyCode)) NoteChanged = true;
    if (event.what == evCommand && event.message.command == cmCancel && NoteChanged) {
        if (MessageBox(*state_.Program, "Die Notiz wurde geändert. Soll Sie gespeichert werden?"_cp437,
                       mfInformation | mfYesButton | mfNoButton) == cmYes) {
            // Saved first; the save then asks for the close again.
            CloseAfterSave = true;
            event.message.command = cmSaveList;
        }
    }
    TDialog::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmSaveList) saveNote();
    clearEvent(event);
}

void TNoteWindow::saveNote() {
    sys::System& system = state_.Program->system();
    const bool closeAfter = CloseAfterSave;
    CloseAfterSave = false;
    CompletePendingNotes(system, state_);
    // Notes that DOS kept beside the program go beside the form file first,
    // so this note joins them there.
    if (!TellNotesMove(state_, MoveNotesOfOpenFormFile(system, state_))) return;
    const std::string path = NotesFilePath(system, formPath());
    // Notes belong to form numbers: in a form file another instance has
    // replaced (a form deleted), this form may stand under another number
    // now. The file is taken as it is now (the user is told once) and the
    // note follows its form; it is refused only when the form is not found
    // where it stands now, so it never lands on another form.
    const bool replaced = CheckFormFileIdentity(state_) != sys::ioOk;
    const FormRecord loaded = state_.StoredForm;
    NoticeFormFileChange(state_);
    // The notice shows the form under its new number when it moved, and
    // whatever now stands under the old one when it was deleted: then the
    // stored form is another.
    const bool anotherForm =
        replaced && state_.FormStored && std::memcmp(&loaded, &state_.StoredForm, sizeof loaded) != 0;
    if (CheckFormFileIdentity(state_) != sys::ioOk || anotherForm) {
        MessageBox(*state_.Program,
                   std::string("Die Datei [") + state_.FormFileName +
                       "] wurde inzwischen von einem anderen Programm geändert oder ersetzt. "
                       "Die Notiz wurde nicht gespeichert."_cp437,
                   mfError | mfOKButton);
        return;
    }
    NotesReport report;
    const NotesResult result =
        SaveNote(system, path, NoteKey(state_.FormPosition), StoredMemoOf(*Memo), LoadedNote, report);
    state_.StreamErrorFlag = false;
    if (result == NotesResult::ChangedElsewhere) {
        Beep(*state_.Program);
        if (MessageBoxRect(*state_.Program, TRect(8, 4, 72, 17), NoteConflictText(state_.FormPosition),
                           mfWarning | mfYesButton | mfNoButton) == cmYes)
            takeStoredNote();
        return;
    }
    if (result == NotesResult::Failed) {
        // The text stays in the window, still changed, to be saved again.
        MessageBox(*state_.Program, NotesFileErrorText(state_.FormFileName), mfError | mfOKButton);
        return;
    }
    if (!report.backup.empty())
        MessageBox(*state_.Program, NotesBackupText(state_.FormFileName, report), mfWarning | mfOKButton);
    LoadedNote = StoredFormOf(&state_.StreamRegistry, Memo);
    NoteChanged = false;
    if (closeAfter) {
        putCommand(cmCancel);
    }
}

void TNoteWindow::takeStoredNote() {
    const std::string path = NotesFileToRead(state_.Program->system(), state_.ProgramDir, formPath());
    const std::unique_ptr<TResourceFile> file = OpenNotesFile(state_.Program->system(), path, &state_.StreamRegistry);
    std::unique_ptr<TMemo> stored;
    if (file->stream().status() == stOk) stored = file->get<TMemo>(NoteKey(state_.FormPosition));
    state_.StreamErrorFlag = false;
    std::vector<char> record(Memo->dataSize(), '\0');
    if (stored != nullptr) {
        std::vector<char> theirs(stored->dataSize(), '\0');
        stored->getData(std::as_writable_bytes(std::span(theirs)));
        std::copy_n(theirs.begin(), std::min(theirs.size(), record.size()), record.begin());
    }
    Memo->setData(std::as_bytes(std::span(record)));
    Memo->drawView();
    LoadedNote = StoredFormOf(&state_.StreamRegistry, stored.get());
    NoteChanged = false;
}

std::string TNoteWindow::formPath() const { return state_.FormFileDir + state_.FormFileName; }

std::string NoteConflictText(std::int32_t formNumber) {
    return "Die Notiz zu Formular " + std::to_string(formNumber) +
           " wurde inzwischen von einem anderen Programm geändert und gespeichert. Ihre Notiz wurde nicht "
           "gespeichert.\r\rSoll die gespeicherte Notiz geladen werden? Ihr Text geht dabei verloren."_cp437;
}

void RunNoteWindow(FormState& state) { state.Program->executeDialog(new TNoteWindow(state)); }
