/*
 * Talks to the user when a save was refused, and brings the state in line with the file
 * afterwards. WriteCurrentForm comes here on a save conflict or an abandoned lock. A conflict
 * leads through the question to ReloadFormFile, which either rereads the form or turns it into a
 * new one, and the save itself counts as abandoned. For an abandoned lock the result tells the
 * writer whether to try again. Both paths work on the shared FormState, whose position and flags
 * decide where the next save goes.
 */
#include "quillbox/forms/saveconflict.h"

#include <algorithm>

#include "platform/system/lockfile.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfile.h"

namespace {

// 64 columns by 13 rows, with 8 columns free on either side of an 80-column screen.
const TRect kConflictBox(8, 4, 72, 17);

}  // namespace

std::string SaveConflictText(const FormState& state, sys::IoResult conflict) {
    const std::string file = "[" + state.FormFileName + "]";
    const std::string form = "Formular " + std::to_string(state.FormPosition);
    // Shared by the two cases in which the form has no record of its own to go back to. It is
    // plain ASCII and so needs no _cp437.
    const char* keptAsNew =
        "\r\rSoll die Datei neu geladen werden? Ihr Formular bleibt dann als neues Formular am Ende "
        "der Datei stehen und kann dort gespeichert werden.";
    switch (conflict) {
        case ioFormChangedElsewhere:
            return form +
                   " wurde inzwischen von einem anderen Programm geändert und gespeichert. "
                   "Ihre Änderungen wurden nicht gespeichert.\r\r"
                   "Soll die Datei neu geladen werden? Ihre Änderungen gehen dabei verloren."_cp437;
        case ioFormGone:
            return "Die Datei " + file + " enthält "_cp437 + form +
                   " nicht mehr: es wurde inzwischen von einem anderen Programm gelöscht. "
                   "Das Formular wurde nicht gespeichert."_cp437 +
                   keptAsNew;
        default:
            return "Die Datei " + file +
                   " wurde inzwischen von einem anderen Programm gelöscht, umbenannt oder ersetzt. "
                   "Das Formular wurde nicht gespeichert."_cp437 +
                   keptAsNew;
    }
}

void AskReloadAfterConflict(FormState& state, sys::IoResult conflict) {
    Beep(*state.Program);
    if (MessageBoxRect(*state.Program, kConflictBox, SaveConflictText(state, conflict),
                       mfWarning | mfYesButton | mfNoButton) == cmYes)
        ReloadFormFile(state, conflict);
}

void ReloadFormFile(FormState& state, sys::IoResult conflict) {
    // Path, number and window state are taken before the file is closed, so that nothing closing
    // or opening does to the state can change them.
    const std::string path = state.FormFileDir + state.FormFileName;
    const std::int32_t number = state.FormPosition;
    const bool windowShown = state.FormWindowShown();
    CloseFormFile(state);
    // When opening fails, the old file is closed already, so the commands are set to those for no
    // open file.
    if (const sys::IoResult io = OpenFormFileAt(state, path); io != sys::ioOk) {
        ShowIOError(*state.Program, io);
        ApplyCommandState(*state.Program, OpenFileCommandState(false));
        return;
    }
    // Without a form window there is no form to reread or renumber, and nothing to refresh.
    if (!windowShown) return;
    // An unchanged stored form shows what the file holds now under its number.
    const bool reread = conflict == ioFormChangedElsewhere || (state.FormStored && !state.FormChanged);
    // The count is checked before the read because the file may have become shorter. A number past
    // its end, or a failed read, leads to the other branch, where the form becomes a new one.
    if (reread && number <= FormRecordCount(state) && ReadFormRecord(state, number, state.WorkingForm) == sys::ioOk) {
        state.FormStored = true;
        state.FormChanged = false;
    } else {
        // With FormStored false the next save appends instead of writing over a record that may
        // now belong to another form. In a file of 12 forms the position becomes 13. FormChanged
        // is not touched, so unsaved edits still count as unsaved.
        state.FormStored = false;
        state.FormPosition = FormRecordCount(state) + 1;
    }
    // The window gets the form before the refresh event is queued, so the redraw finds the new
    // data.
    if (state.GiveWindowData) state.GiveWindowData(state.WorkingForm);
    TEvent refresh;
    refresh.what = evFormRefresh;
    state.Program->putEvent(refresh);
}

bool AskBreakAbandonedLock(FormState& state) {
    // False makes WriteCurrentForm answer Abandoned instead of trying again.
    if (state.FormFileSystem == nullptr) return false;
    sys::System& system = *state.FormFileSystem;
    const sys::LockHolder& holder = state.LockInTheWay;
    // Whole minutes, rounded down: 150 seconds give 2. A lock time ahead of this clock would give
    // a negative number and is shown as 0.
    const std::int64_t minutes = std::max<std::int64_t>(0, (system.secondsSince1970() - holder.since) / 60);
    // A lock without a machine name cannot say who holds it, so the text speaks of a program that
    // could not finish writing it.
    const std::string who = holder.machine.empty()
                                ? std::string("einem Programm, das sie nicht zu Ende schreiben konnte")
                                : holder.user + " auf dem Rechner " + holder.machine;
    Beep(*state.Program);
    const std::string text = "Die Datei [" + state.FormFileName + "] ist seit " + std::to_string(minutes) +
                             " Minuten gesperrt, von " + who +
                             ". So lange dauert kein Speichern: das Programm dort ist vermutlich beendet "
                             "worden.\r\rSoll die Sperre aufgehoben werden? Nur wenn dort sicher nichts "
                             "mehr gespeichert wird."_cp437;
    if (MessageBoxRect(*state.Program, kConflictBox, text, mfWarning | mfYesButton | mfNoButton) != cmYes) return false;
    std::string target;
    if (system.writeTarget(state.FormFileDir + state.FormFileName, target) != sys::ioOk) return false;
    // The holder shown in the question is passed along, so that a lock taken by someone else while
    // the dialog stood open is not the one removed.
    const sys::IoResult io = sys::BreakAbandonedLock(system, target, holder);
    if (io != sys::ioOk && io != sys::ioLockViolation) {
        ShowIOError(*state.Program, io);
        return false;
    }
    return true;  // another holder by now: the retry waits for it
}
