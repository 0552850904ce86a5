#include "quillbox/editing/deleteform.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "platform/ui/views/busywindow.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/common/errors.h"
#include "quillbox/editing/notesmovenotice.h"
#include "quillbox/editing/numberinput.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/historynotice.h"
#include "quillbox/forms/saveconflict.h"
#include "quillbox/store/formdelete.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notestore.h"
#include "quillbox/store/uppercase.h"

namespace {

constexpr const char* kEmptyFile = "Die Datei ist leer, es kann kein Formular gelöscht werden!"_cp437;
constexpr const char* kNoTemporaryFile =
    "Die Temporärdatei konnte trotz ausreichendem Speicherplatz nicht angelegt werden.\r"
    "Möglicherweise existiert die Datei [$DUMMY$.$$$] und ist schreibgeschützt.\r"
    "Beseitigen Sie das Problem und versuchen Sie es erneut."_cp437;
constexpr const char* kReallyDelete =
    "\x03"
    "Das Formular kann über den Verlauf wiederhergestellt werden. Sind Sie sicher, daß Sie das Formular "
    "löschen wollen?"_cp437;
const TRect kRefusalBox(10, 5, 70, 16);

// "Einen Moment bitte, ich lösche...": shown while the file is rewritten,
// with the progress and the way out when that takes longer.
TBusyWindow* NewBusyWindow(TProgram& program) {
    return new TBusyWindow(program, TRect(0, 0, 29, 4), TRect(2, 1, 27, 3),
                           "\x03"
                           "Einen Moment bitte,\r\x03"
                           "ich lösche..."_cp437);
}

}  // namespace

TDeleteDialog::TDeleteDialog(FormState& formState)
    : TFormPickDialog(formState, "Formular löschen"_cp437), formCount_(FormRecordCount(formState)) {
    helpCtx = hcDeleteForm;
    // The name line must fit its 27 columns, or the count would be pushed out.
    insert(new TStaticText(TRect(2, 1, 29, 3), "Datei: [" + shownName(formState.FormFileName, 27 - 9) +
                                                   "]\rFormulare: " + std::to_string(formCount_)));
    insertPicker(formCount_);
    insert(new TButton(TRect(1, 10, 14, 12), "~L~öschen"_cp437, cmDeleteForm, bfDefault));
    insert(new TButton(TRect(16, 10, 29, 12), "~A~bbruch", cmCancel, bfNormal));
    selectNext(false);

    preview(1);
    Data.Number.setZeroPadded("1");
    rememberNumberText();
    setData(&Data);
}

void TDeleteDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    getData(&Data);
    if (numberTextChanged()) {
        std::optional<std::int32_t> formNumber = NumberInputValue(Data.Number.get());
        if (formNumber && *formNumber > formCount_) {
            // Beyond the file: the last form, shown as well, so the form
            // deleted is always the one whose lines the user sees.
            formNumber = formCount_;
            Data.Number.setZeroPadded(std::to_string(formCount_));
        }
        if (formNumber) preview(*formNumber);
        setData(&Data);
        rememberNumberText();
    }
    if (event.what == evCommand && event.message.command == cmDeleteForm) deleteShownForm();
    clearEvent(event);
}

// Removes the form whose lines are shown, after the question, and ends the
// dialog. The notes of the forms after it move down with them, so every
// note stays with its form.
void TDeleteDialog::deleteShownForm() {
    const std::int32_t formNumber = shownForm();
    if (formNumber == 0) {
        Beep(*state_.Program);  // no form could be read: nothing to delete
        return;
    }
    if (MessageBox(*state_.Program, kReallyDelete, mfWarning | mfYesButton | mfNoButton) != cmYes) return;

    TProgram& program = *this->program();
    TBusyWindow* busy = NewBusyWindow(program);
    insert(busy);
    program.flushScreen();
    // Esc between two steps cancels: nothing is changed. Once all is
    // copied there is nothing left to wait for.
    const DeleteOutcome outcome = DeleteFormAndNotes(
        program.system(), state_, formNumber, &Scratch,
        [&](std::int64_t done, std::int64_t total) { return done >= total || !busy->update(done, total); },
        BytesPerStep);
    destroy(busy);

    if (IsSaveConflict(outcome.io)) {
        Beep(*state_.Program);
        if (MessageBoxRect(*state_.Program, TRect(8, 4, 72, 16),
                           "Die Datei [" + state_.FormFileName +
                               "] wurde inzwischen von einem anderen Programm geändert. Das Formular wurde "
                               "nicht gelöscht.\r\rSoll die Datei neu geladen werden?"_cp437,
                           mfWarning | mfYesButton | mfNoButton) == cmYes)
            ReloadFormFile(state_, outcome.io);
    } else if (outcome.notesMove.kind == NotesMove::Kind::Failed) {
        TellNotesMove(state_, outcome.notesMove);
    } else if (outcome.notesFailed) {
        MessageBox(*state_.Program,
                   "Die Notizdatei [" + UpperCase(NotesBaseName(state_.FormFileName)) +
                       ".NOT] konnte nicht neu geschrieben werden. Das Formular wurde nicht gelöscht."_cp437,
                   mfError | mfOKButton);
    } else if (outcome.io != sys::ioOk && outcome.io == state_.HistoryFault) {
        MessageBox(*state_.Program, HistoryRefusedDeleteText(state_.FormFileName, outcome.io), mfError | mfOKButton);
    } else if (outcome.io != sys::ioOk && outcome.io != ioDeleteCancelled) {
        ShowIOError(*state_.Program, outcome.io);
    }
    if (outcome.done() && outcome.renameReported != sys::ioOk)
        MessageBox(*state_.Program,
                   "Die Datei [" + state_.FormFileName + "] meldete beim Ersetzen einen Fehler (Fehler " +
                       std::to_string(static_cast<int>(outcome.renameReported)) +
                       "), wurde aber ersetzt: Das Formular wurde gelöscht. Es kann über den Verlauf "
                       "wiederhergestellt werden."_cp437,
                   mfWarning | mfOKButton);
    if (outcome.done()) TellHistoryTrouble(state_);
    if (outcome.notesMove.kind == NotesMove::Kind::Moved) TellNotesMove(state_, outcome.notesMove);
    if (!outcome.notesReport.backup.empty())
        MessageBox(*state_.Program, NotesBackupText(state_.FormFileName, outcome.notesReport), mfWarning | mfOKButton);
    putCommand(cmCancel);
}

DeleteOutcome DeleteFormAndNotes(sys::System& system, FormState& state, std::int32_t number, const FormRecord* expected,
                                 const DeleteProgress& progress, std::int64_t bytesPerStep) {
    DeleteOutcome outcome;
    state.HistoryFault = sys::ioOk;
    CompletePendingNotes(system, state);
    outcome.notesMove = MoveNotesOfOpenFormFile(system, state);
    if (outcome.notesMove.kind == NotesMove::Kind::Failed) {
        outcome.notesFailed = true;
        return outcome;
    }
    FormDeletion deletion(system, state);
    if (outcome.io = deletion.prepare(number, expected, progress, bytesPerStep); outcome.io != sys::ioOk)
        return outcome;

    const std::string notesPath = NotesFilePath(system, state.FormFileDir + state.FormFileName);
    sys::ReplaceLock notesLock(system);
    sys::FileReplacement notes(system);
    bool moveNotes = false;
    NotesReport report;
    std::string note;  // the form's own, kept in the history
    if (system.exists(notesPath) &&
        (notesLock.acquire(notesPath) != sys::ioOk ||
         PrepareRenumberedNotes(system, notesPath, number, notes, moveNotes, report, &note) != NotesResult::Done ||
         (moveNotes && notes.stage(deletion.newInode(), deletion.newSize()) != sys::ioOk))) {
        outcome.notesFailed = true;
        return outcome;
    }
    outcome.io = deletion.commit(note);
    outcome.renameReported = deletion.renameReported();
    if (outcome.io != sys::ioOk) return outcome;  // the staged notes go too
    outcome.notesReport = report;
    if (moveNotes && notes.commitStaged() != sys::ioOk) {
        // The form file is in place; the notes wait staged for it, and are
        // put in place now or when the file is next used.
        notes.leaveStaged();
        CompletePendingNotes(system, state);
    }
    return outcome;
}

void DeleteFormCommand(FormState& state) {
    if (state.FormWindowShown()) return;  // the command is disabled then: the shown form would lose its place
    if (FormRecordCount(state) < 1) {
        MessageBox(*state.Program, kEmptyFile, mfInformation | mfOKButton);
        return;
    }
    const DeleteSpace space = CheckDeleteSpace(state.Program->system(), state);
    if (!space.enough()) {
        Beep(*state.Program);
        MessageBoxRect(*state.Program, kRefusalBox, DeleteSpaceWarningText(space), mfWarning | mfOKButton);
        return;
    }
    if (TestDeleteTemporaryFile(state.Program->system(), state) != sys::ioOk) {
        Beep(*state.Program);
        MessageBoxRect(*state.Program, kRefusalBox, kNoTemporaryFile, mfError | mfOKButton);
        return;
    }

    state.Program->executeDialog(new TDeleteDialog(state));
    // A form file that could not be opened again after the deletion is
    // closed now; the commands that need one follow.
    if (!state.FormFileOpen) ApplyCommandState(*state.Program, OpenFileCommandState(false));
}
