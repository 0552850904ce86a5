/*
 * Lists the changes recorded for the open form file and lets the user look at one or take it back.
 * HistoryCommand settles unsaved edits, picks the form and runs the dialog; reload reads the
 * history, filters it through EntriesShown into entries_ and hands the list a pointer to that
 * vector. Both buttons start from the list's focused entry: one reads the entry's forms and
 * previews one of them, the other passes its id to RestoreFromHistory and lets the open form
 * window follow. The list only borrows entries_, so replacing the vector has to be followed by
 * show.
 */
#include "quillbox/output/historydialog.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/calendar.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/errors.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/editing/notesmovenotice.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/historynotice.h"
#include "quillbox/forms/savechanges.h"
#include "quillbox/forms/saveconflict.h"
#include "quillbox/output/loadprintdata.h"
#include "quillbox/output/preview.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/restoreform.h"
#include "quillbox/store/uppercase.h"

namespace {

// Shared by the headings, the list and the scroll bar beside it: the list covers columns 2 to 76
// and the bar stands in column 77 of the 80 wide dialog.
constexpr int kListWidth = 75;

// Gives exactly `width` characters, so the columns after it stay aligned. Cutting comes first,
// which keeps width - text.size() from wrapping below zero. A text too long loses its end even
// when right-aligned: "7" in 4 becomes "   7", but "12345" becomes "1234".
std::string cut(std::string text, std::size_t width, bool right = false) {
    if (text.size() > width) text.resize(width);
    const std::string pad(width - text.size(), ' ');
    return right ? pad + text : text + pad;
}

// Expects seconds already in local time and converts no time zone. The result is 14 characters
// wide, which the column headings rely on.
std::string timeText(std::int64_t localSeconds) {
    const sys::DateTime t = sys::dateTimeFromSeconds(localSeconds);
    char text[24];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d", t.day, t.month, t.year % 100, t.hour, t.minute);
    return text;
}

// An input line that shows data and takes no focus, as the load/print
// dialog's preview lines.
TInputLine* shownLine(int x, int y, int width, int maxLength) {
    auto* line = new TInputLine(TRect(x, y, x + width, y + 1), maxLength);
    // Without this bit selectNext passes over the line, so in showForm the focus lands on the OK
    // button.
    line->options &= static_cast<std::uint16_t>(~ofSelectable);
    return line;
}

// The form of `entry` as it was: a deleted one, one before its change, a new
// one as it was made.
void showForm(TProgram& program, const hist::EntryInfo& entry, const FormRecord& form) {
    const std::string title = entry.shape == hist::Shape::Delete      ? "Gelöschtes Formular"_cp437
                              : entry.shape == hist::Shape::Overwrite ? "Formular vor der Änderung"_cp437
                                                                      : "Formular, wie es angelegt wurde";
    auto* dialog = new TDialog(TRect(0, 0, 70, 19), title + " (Eintrag " + std::to_string(entry.id) + ")");
    dialog->options |= ofCentered;
    dialog->helpCtx = hcHistory;
    // The dialog fills its input lines from the raw bytes of `data`, so their order, number and
    // maximum lengths below have to match the layout of LoadPrintData.
    LoadPrintData data{};
    BuildPreview(form, data);
    // Set after BuildPreview so that the number the form had at the change is what stands there.
    data.Number.set(std::to_string(entry.number));
    dialog->insert(new TStaticText(TRect(2, 1, 16, 2), "Formularnummer"));
    dialog->insert(shownLine(18, 1, 10, 5));
    dialog->insert(shownLine(35, 1, 33, 31));
    dialog->insert(new TStaticText(TRect(2, 3, 14, 4), "Kundendaten:"));
    for (std::size_t i = 0; i < kCustomerPreviewLines; ++i)
        dialog->insert(shownLine(2, 4 + static_cast<int>(i), 66, 64));
    dialog->insert(new TStaticText(TRect(2, 8, 15, 9), "Rechnerdaten:"));
    for (std::size_t i = 0; i < kComputerPreviewLines; ++i)
        dialog->insert(shownLine(2, 9 + static_cast<int>(i), 66, 64));
    dialog->insert(new TButton(TRect(29, 16, 41, 18), "~O~K", cmOK, bfDefault));
    dialog->selectNext(false);
    program.executeDialog(dialog, std::as_writable_bytes(std::span(&data, 1)));
}

}  // namespace

// Walks the scan backwards, so newest first depends on scan.entries running from oldest to newest.
// Entries still open or given up are left out. With finished entries 1 (form 3 changed), 2 (form 5
// changed) and 3 (form 5 deleted), current 3 gives 3, 1 and current 0 gives 3, 2, 1.
std::vector<hist::EntryInfo> EntriesShown(const hist::HistoryScan& scan, std::int32_t current) {
    std::vector<hist::EntryInfo> shown;
    for (auto it = scan.entries.rbegin(); it != scan.entries.rend(); ++it)
        if (it->state == hist::State::Done &&
            (current == 0 || it->number == current || it->shape == hist::Shape::Delete))
            shown.push_back(*it);
    return shown;
}

// The columns before the name take 4 + 14 + 16 + 17 + 5 characters and five blanks, 61 in all,
// which leaves 14 of the list's 75 for the name. Machine and user share one column of 16, so a
// long machine name pushes the user out. The name is not cut here; getText limits the whole line.
std::string HistoryLineText(const hist::EntryInfo& e) {
    return cut(std::to_string(e.id), 4, true) + ' ' + timeText(e.localSeconds) + ' ' +
           cut(shownFileName(e.machine) + '/' + shownFileName(e.user), 16) + ' ' +
           cut(std::string(hist::KindName(e.kind)), 17) + ' ' + cut(std::to_string(e.number), 5, true) + ' ' + e.name;
}

THistoryList::THistoryList(const TRect& bounds, TScrollBar* scrollBar) : TListViewer(bounds, 1, nullptr, scrollBar) {
    setRange(0);
}

// Has to be called again whenever the vector's contents are replaced, even at the same address,
// since the range is taken from its size here. The focus returns to the first entry each time; an
// empty list gets no focusItem, having no item 0.
void THistoryList::show(const std::vector<hist::EntryInfo>* entries) {
    entries_ = entries;
    setRange(entries ? static_cast<int>(entries->size()) : 0);
    if (range > 0) focusItem(0);
    drawView();
}

std::string THistoryList::getText(int item, int maxLen) {
    if (entries_ == nullptr || item < 0 || item >= static_cast<int>(entries_->size()) || maxLen <= 0) return {};
    return HistoryLineText((*entries_)[static_cast<std::size_t>(item)]).substr(0, static_cast<std::size_t>(maxLen));
}

// The pointer leads into the borrowed vector and is good only until that is refilled. The range
// check also covers an empty list whose focus index is still 0.
const hist::EntryInfo* THistoryList::focusedEntry() const {
    if (entries_ == nullptr || focused < 0 || focused >= static_cast<int>(entries_->size())) return nullptr;
    return &(*entries_)[static_cast<std::size_t>(focused)];
}

THistoryDialog::THistoryDialog(FormState& formState, std::int32_t currentForm)
    : TDialog(TRect(0, 0, 80, 21), "Verlauf"), state_(formState), current_(currentForm) {
    options |= ofCentered;
    helpCtx = hcHistory;
    const std::string which = currentForm == 0
                                  ? std::string("alle Änderungen"_cp437)
                                  : "Formular " + std::to_string(currentForm) + " und alle gelöschten"_cp437;
    insert(new TStaticText(TRect(2, 1, 78, 2), "Datei: [" + shownName(formState.FormFileName, 30) + "]  " + which));
    // Each heading stands one column further right than its field in HistoryLineText: the time
    // begins at offset 5 there, "Zeit" at offset 6 here. Changing a width there means moving the
    // headings too.
    insert(new TStaticText(TRect(2, 3, 2 + kListWidth, 4),
                           "   Nr Zeit           Rechner/Benutzer Art               Form. Name"));
    auto* bar = new TScrollBar(TRect(2 + kListWidth, 4, 3 + kListWidth, 16));
    insert(bar);
    list_ = new THistoryList(TRect(2, 4, 2 + kListWidth, 16), bar);
    insert(list_);
    insert(new TButton(TRect(2, 17, 16, 19), "~A~nzeigen", cmShowEntry, bfDefault));
    insert(new TButton(TRect(18, 17, 40, 19), "~W~iederherstellen", cmRestoreEntry, bfNormal));
    insert(new TButton(TRect(42, 17, 56, 19), "~S~chließen"_cp437, cmCancel, bfNormal));
    selectNext(false);
    // Comes last because reload already uses list_.
    reload();
}

void THistoryDialog::reload() {
    hist::HistoryScan scan;
    const sys::IoResult io = hist::ReadHistory(*state_.FormFileSystem, state_.FormFileDir + state_.FormFileName,
                                               state_.FormFile.get(), scan);
    // A history that cannot be read shows as an empty list, without a message; the buttons then
    // only beep.
    entries_ = io == sys::ioOk ? EntriesShown(scan, current_) : std::vector<hist::EntryInfo>{};
    list_->show(&entries_);
}

void THistoryDialog::handleEvent(TEvent& event) {
    // The inherited handling goes first, so events it has used up no longer match below; closing
    // through cmCancel is left to it.
    TDialog::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmShowEntry) {
        showEntry();
        clearEvent(event);
    } else if (event.what == evCommand && event.message.command == cmRestoreEntry) {
        restoreEntry();
        clearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
        // A double click or Enter on a line shows it.
        showEntry();
        clearEvent(event);
    }
}

void THistoryDialog::showEntry() {
    TProgram& program = *state_.Program;
    const hist::EntryInfo* entry = list_->focusedEntry();
    if (entry == nullptr) {
        Beep(program);
        return;
    }
    hist::EntryContents contents;
    const sys::IoResult io =
        hist::ReadEntryOf(*state_.FormFileSystem, state_.FormFileDir + state_.FormFileName, *entry, contents);
    if (io != sys::ioOk) {
        if (io == hist::ioEntryDamaged)
            MessageBox(program,
                       "\x03"
                       "Dieser Eintrag des Verlaufs ist beschädigt."_cp437,
                       mfError | mfOKButton);
        else
            ShowIOError(program, io);
        return;
    }
    // An append recorded only the form after it; the other two shapes show the form before the
    // change. If the entry holds no such form, nothing opens.
    const std::optional<FormRecord>& form = entry->shape == hist::Shape::Append ? contents.after : contents.before;
    if (form) showForm(program, *entry, *form);
}

void THistoryDialog::restoreEntry() {
    TProgram& program = *state_.Program;
    const hist::EntryInfo* chosen = list_->focusedEntry();
    if (chosen == nullptr) {
        Beep(program);
        return;
    }
    // A copy, because `chosen` points into entries_, which reload replaces.
    const hist::EntryInfo entry = *chosen;
    if (entry.shape == hist::Shape::Append) {
        MessageBox(program,
                   "\x03"
                   "Dieser Eintrag hat ein Formular angelegt; einen früheren Stand gibt es nicht."_cp437,
                   mfInformation | mfOKButton);
        return;
    }
    const std::string question =
        entry.shape == hist::Shape::Delete
            ? "\x03"
              "Das gelöschte Formular wird mit seiner Notiz als neues Formular am Ende der Datei "
              "wiederhergestellt. Fortfahren?"_cp437
            : "\x03"
              "Formular " +
                  std::to_string(entry.number) + " bekommt seinen Stand vor dieser Änderung zurück. Fortfahren?"_cp437;
    // Any answer but Yes, closing the box included, leaves the file untouched.
    if (MessageBox(program, question, mfConfirmation | mfYesButton | mfNoButton) != cmYes) return;

    // The entry is named by its id, not by its place in the list, so one dropped from the history
    // since the list was read comes back as EntryGone.
    const RestoreOutcome outcome = RestoreFromHistory(*state_.FormFileSystem, state_, entry.id);
    switch (outcome.result) {
        case RestoreResult::Done:
            MessageBox(program,
                       "\x03"
                       "Formular " +
                           std::to_string(outcome.number) + " wurde wiederhergestellt.",
                       mfInformation | mfOKButton);
            break;
        case RestoreResult::NoteFailed:
            MessageBox(program,
                       "Die Notizdatei [" + UpperCase(NotesBaseName(state_.FormFileName)) +
                           ".NOT] konnte nicht geschrieben werden. Das Formular wurde nicht wiederhergestellt."_cp437,
                       mfError | mfOKButton);
            break;
        case RestoreResult::AlreadyRestored:
            MessageBox(program,
                       "\x03"
                       "Dieses Formular wurde schon wiederhergestellt.",
                       mfInformation | mfOKButton);
            break;
        case RestoreResult::ChangedElsewhere:
            Beep(program);
            MessageBox(program,
                       "Das Formular wurde seitdem geändert oder gelöscht, auch von einem anderen Programm. Es "
                       "wurde nichts geschrieben."_cp437,
                       mfWarning | mfOKButton);
            break;
        case RestoreResult::EntryDamaged:
            MessageBox(program,
                       "\x03"
                       "Dieser Eintrag des Verlaufs ist beschädigt."_cp437,
                       mfError | mfOKButton);
            break;
        case RestoreResult::EntryGone:
            MessageBox(program,
                       "\x03"
                       "Dieser Eintrag steht nicht mehr im Verlauf: Er wurde inzwischen als einer der ältesten "
                       "entfernt. Es wurde nichts geschrieben."_cp437,
                       mfInformation | mfOKButton);
            break;
        case RestoreResult::UnknownEntry:
        case RestoreResult::NothingBefore:
        case RestoreResult::Failed:
            // These results can come without an I/O error of their own; ioFileNotFound then stands
            // in, so that the user still gets a message.
            ShowIOError(program, outcome.io != sys::ioOk ? outcome.io : sys::IoResult{sys::ioFileNotFound});
            break;
    }
    // Reported whatever the result was, since the notes file may have been moved or backed up even
    // when the restore itself did not succeed.
    if (outcome.notesMove.kind != NotesMove::Kind::Nothing) TellNotesMove(state_, outcome.notesMove);
    if (!outcome.notesReport.backup.empty())
        MessageBox(program, NotesBackupText(state_.FormFileName, outcome.notesReport), mfWarning | mfOKButton);
    if (outcome.result == RestoreResult::Done) {
        TellHistoryTrouble(state_);
        afterRestore(outcome.number, entry.shape == hist::Shape::Overwrite);
    }
    // Runs after failures too, so that entries added or dropped in the meantime show up.
    reload();
}

// The form window follows: a form given back its state there shows it (when
// it holds no changes of its own; those a later save finds in conflict), a
// new form there keeps standing after the last one.
void THistoryDialog::afterRestore(std::int32_t formNumber, bool overwrite) {
    // Set before the early return, so that it also holds when no form window is open.
    Restored = true;
    if (!state_.FormWindowShown()) return;
    // Only an unchanged window showing this very form is read again; edits in progress are never
    // overwritten here.
    if (overwrite && state_.FormStored && state_.FormPosition == formNumber && !state_.FormChanged) {
        if (ReadFormRecord(state_, formNumber, state_.WorkingForm) == sys::ioOk)
            SetFormWindowsData(state_, state_.WorkingForm);
    } else if (!state_.FormStored) {
        // A new form's position is one past the last form. With 12 forms it stood at 13; a deleted
        // form brought back takes 13, so the new one moves to 14.
        state_.FormPosition = FormRecordCount(state_) + 1;
    }
    QueueFormRefresh(state_);
}

void HistoryCommand(FormState& state) {
    if (!state.FormFileOpen || !state.FormFile || state.FormFileSystem == nullptr) {
        Beep(*state.Program);
        return;
    }
    // The question comes before the dialog opens, because a restore may write the form being
    // edited; any answer but GoOn drops the command.
    if (state.FormWindowShown() && state.FormChanged) {
        TEvent event;
        event.what = evCommand;
        event.message.command = cmHistory;
        if (AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return;
    }
    // Read after the question, so it reflects what that left behind. A new form not yet stored has
    // no history of its own and gives 0, the whole list.
    const std::int32_t current = state.FormWindowShown() && state.FormStored ? state.FormPosition : 0;
    state.Program->executeDialog(new THistoryDialog(state, current));
}
