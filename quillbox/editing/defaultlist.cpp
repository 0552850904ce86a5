/*
 * Runs a list dialog from loading a line's entries to putting one of them into the form. The
 * dialog owns the entries and its viewer holds a bare pointer to them, so reloading and closing
 * detach the viewer first. Adding, changing and deleting touch the entries in memory and set
 * ListChanged; the file is written on request, or on closing after a question. Taking an entry
 * ends in cmCancel and so passes through the same question.
 */
#include "quillbox/editing/defaultlist.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/defaultlistfile.h"
#include "quillbox/editing/defaultlistviewer.h"
#include "quillbox/editing/entrydialogs.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/editing/listcontexts.h"
#include "quillbox/editing/listtakeover.h"
#include "quillbox/forms/appstate.h"

namespace {

const char* const kSaveErrorText =
    "Die Änderungen in der Liste konnten nicht in die Datei geschrieben werden. "
    "Möglicherweise ist sie schreibgeschützt."_cp437;
const char* const kSaveQuestion = "Die Liste wurde geändert. Soll Sie gespeichert werden?"_cp437;

// Loading, saving and reloading all form the path here from the dialog's Context, so they meet the
// same file.
std::string listPath(FormState& state, std::uint16_t context) {
    return ListFilePath(state.Program->system(), state.ProgramDir, ListFileNumber(context));
}

// The commands that need an entry to work on.
TCommandSet entryCommands() {
    TCommandSet commands;
    commands.enableCmd({cmChangeEntry, cmTakeEntry, cmDeleteEntry});
    return commands;
}

// The part's data through a copy of its block, changed by TakeOverEntry.
template <typename Block>
void takeOverInto(TView* part, std::uint16_t context, const std::string& entry) {
    if (part == nullptr) return;
    // The block is filled from the part first, so the fields TakeOverEntry leaves alone go back
    // with the values they had.
    Block block{};
    part->getData(&block);
    TakeOverEntry(block, context, entry);
    part->setData(&block);
    part->drawView();
}

}  // namespace

TDefaultList::TDefaultList(FormState& formState, std::uint16_t context)
    : TDialog(TRect(0, 0, 72, 17), "Vorgaben-Liste"), Context(context), state_(formState) {
    options |= ofCentered;
    helpCtx = hcDefaultList;

    // Loaded before the viewer is built, which takes a bare pointer to these entries.
    Entries = LoadDefaultList(state_.Program->system(), state_.StreamRegistry, listPath(state_, Context), &Stored);
    state_.StreamErrorFlag = false;  // a missing or unreadable list is an empty one

    auto* scrollBar = new TScrollBar(TRect(69, 2, 70, 13));
    insert(scrollBar);
    Viewer = new TDefaultListViewer(TRect(2, 2, 69, 13), scrollBar, Entries.get());
    insert(Viewer);
    insert(new TButton(TRect(1, 14, 15, 16), "Ü~b~ernehmen"_cp437, cmTakeEntry, bfGrabFocus));
    insert(new TButton(TRect(16, 14, 23, 16), "~N~eu", cmNewEntry, bfGrabFocus));
    insert(new TButton(TRect(24, 14, 34, 16), "Än~d~ern"_cp437, cmChangeEntry, bfGrabFocus));
    insert(new TButton(TRect(35, 14, 46, 16), "~L~öschen"_cp437, cmDeleteEntry, bfNormal));
    insert(new TButton(TRect(47, 14, 58, 16), "~S~ichern", cmSaveList, bfGrabFocus));
    insert(new TButton(TRect(59, 14, 70, 16), "~A~bbruch", cmCancel, bfNormal));
    showCount();
    selectNext(false);
}

void TDefaultList::handleEvent(TEvent& event) {
    // A refused close clears the event before TDialog sees it, so the dialog does not end. After a
    // close that went through, Entries is null and the test further down skips the list commands.
    if (event.what == evCommand && event.message.command == cmCancel && !closeList()) clearEvent(event);
    TDialog::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
        putCommand(cmTakeEntry);
    }
    if (event.what == evCommand && Entries != nullptr) {
        switch (event.message.command) {
            case cmTakeEntry: takeEntry(); break;
            case cmNewEntry: newEntry(); break;
            case cmChangeEntry: changeEntry(); break;
            case cmDeleteEntry: deleteEntry(); break;
            case cmSaveList: saveList(); break;
            default: break;
        }
    }
    clearEvent(event);
}

bool TDefaultList::hasFocusedEntry() const {
    // In an empty list focused 0 fails the test 0 < 0, so changing, deleting and taking do
    // nothing.
    return Entries != nullptr && Viewer->focused >= 0 && Viewer->focused < Entries->count();
}

// Has to follow every change to Entries: until then the viewer's range and the entry commands
// still belong to the old count.
void TDefaultList::showCount() {
    Viewer->setRange(Entries->count());
    Viewer->drawView();
    // New and save are not in this set, so an empty list can still be filled and stored.
    if (Entries->count() == 0)
        state_.Program->disableCommands(entryCommands());
    else
        state_.Program->enableCommands(entryCommands());
}

void TDefaultList::newEntry() {
    const bool address = IsAddressList(Context);
    if (const std::optional<std::string> typed = AskEntry(*state_.Program, address, "")) {
        // An empty entry changes nothing. One already present is not
        // inserted again, yet the list counts as changed.
        if (!IsEmptyEntry(*typed, address)) {
            ListChanged = true;
            Entries->insert(*typed);
        }
    }
    showCount();
}

void TDefaultList::changeEntry() {
    if (!hasFocusedEntry()) return;
    const bool address = IsAddressList(Context);
    if (const std::optional<std::string> typed = AskEntry(*state_.Program, address, Entries->at(Viewer->focused))) {
        // A change to nothing deletes the entry; one that equals another
        // entry leaves that one alone.
        ListChanged = true;
        // Removing comes before inserting because the insert can shift positions in the sorted
        // list. With B, D and the focus on 1, changing D to A by inserting first would give A, B,
        // D, and position 1 would then delete B.
        Entries->atFree(Viewer->focused);
        if (!IsEmptyEntry(*typed, address)) Entries->insert(*typed);
    }
    showCount();
}

void TDefaultList::deleteEntry() {
    if (!hasFocusedEntry()) return;
    Entries->atFree(Viewer->focused);
    ListChanged = true;
    showCount();
}

void TDefaultList::takeEntry() {
    if (!hasFocusedEntry()) return;
    const std::string entry = Entries->at(Viewer->focused);
    // The block type has to match the part's data record, since getData and setData receive
    // nothing but its address.
    if (IsCustomerPartContext(Context))
        takeOverInto<CustomerPart>(FindCustomerWindow(state_), Context, entry);
    else
        takeOverInto<ComponentPart>(FindComponentWindow(state_), Context, entry);
    state_.FormChanged = true;
    // The dialog closes the usual way, with the question for a changed list.
    putCommand(cmCancel);
}

// After a conflict the result is false even when the stored list was loaded instead, so a dialog
// that was closing stays open and shows the loaded entries.
bool TDefaultList::saveList() {
    sys::System& system = state_.Program->system();
    const std::string path = listPath(state_, Context);
    std::string backup;
    const sys::IoResult result = SaveDefaultList(system, path, *Entries, &Stored, &backup);
    state_.StreamErrorFlag = false;  // reported here
    if (result == ioListChangedElsewhere) {
        if (MessageBoxRect(*state_.Program, TRect(7, 4, 62, 15),
                           "Die Liste wurde inzwischen von einem anderen Programm geändert. Ihre Änderungen "
                           "wurden nicht gespeichert.\rSoll die gespeicherte Liste geladen werden? Ihre "
                           "Änderungen gehen dabei verloren."_cp437,
                           mfWarning | mfYesButton | mfNoButton) == cmYes)
            reloadList();
        return false;
    }
    if (result != sys::ioOk) {
        MessageBoxRect(*state_.Program, TRect(7, 5, 52, 14), kSaveErrorText, mfError | mfOKButton);
        return false;  // the list stays changed: closing asks again
    }
    if (!backup.empty())
        MessageBox(*state_.Program,
                   "Die Listendatei enthielt keine lesbare Liste. Sie ist unter [" + backup + "] aufbewahrt.",
                   mfWarning | mfOKButton);
    // Called to renew Stored from the file just written, so the next save starts from its present
    // contents. The returned collection is dropped at once; the dialog keeps its own entries and
    // the viewer's pointer stays good.
    LoadDefaultList(system, state_.StreamRegistry, path, &Stored);
    state_.StreamErrorFlag = false;
    ListChanged = false;
    return true;
}

void TDefaultList::reloadList() {
    // Assigning Entries destroys the collection the viewer points at, so the viewer lets go first
    // and gets the new one before showCount redraws it.
    Viewer->List = nullptr;
    Entries = LoadDefaultList(state_.Program->system(), state_.StreamRegistry, listPath(state_, Context), &Stored);
    state_.StreamErrorFlag = false;
    Viewer->List = Entries.get();
    ListChanged = false;
    showCount();
}

bool TDefaultList::closeList() {
    if (Entries == nullptr) return true;
    // An unchanged list closes without a question, and saveList runs only after a yes. Any other
    // answer drops the changes.
    if (ListChanged && MessageBox(*state_.Program, kSaveQuestion, mfInformation | mfYesButton | mfNoButton) == cmYes &&
        !saveList())
        return false;
    // The dialog goes on handling the command after this, so the viewer must not keep a pointer to
    // the freed entries.
    Viewer->List = nullptr;
    Entries.reset();
    return true;
}

void RunDefaultList(FormState& state, std::uint16_t context) {
    TProgram* program = state.Program;
    TCommandSet commands;
    // Taken before the dialog is built, because its constructor already switches the entry
    // commands through showCount.
    program->getCommands(commands);
    program->executeDialog(new TDefaultList(state, context));
    program->setCommands(commands);
}
