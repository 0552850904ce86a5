// TDefaultList ("Vorgaben-Liste"): the default list of the focused input
// line of the form window, a sorted list of texts kept in a list file in
// the program directory. The user takes an entry over into the form
// ("Ü~b~ernehmen", a double click or Space), or keeps the list: new,
// change, delete ("~L~öschen", also Del), save.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/data/stringcollection.h"
#include "platform/ui/views/dialog.h"
#include "quillbox/common/commands.h"
#include "quillbox/store/listfile.h"

class TDefaultListViewer;
struct FormState;

class TDefaultList : public TDialog {
public:
    // Loads the list of `context` (an input line's help context, 2009 or
    // higher); "Ändern", "Übernehmen" and "Löschen" are enabled only when it
    // has entries. The list has the focus.
    TDefaultList(FormState& state, std::uint16_t context);

    // cmCancel first runs the closing rule (the question whether a changed
    // list is saved; the entries are dropped; a save that fails keeps the
    // dialog open with its list), then the dialog's handling;
    // a selected list item becomes cmTakeEntry; then this dialog's
    // commands. Every event ends here.
    void handleEvent(TEvent& event) override;

    std::unique_ptr<TStringCollection> Entries;  // null once the dialog closes
    TDefaultListViewer* Viewer = nullptr;        // owned as a subview; shows Entries
    std::uint16_t Context;                       // the line's help context, before grouping into files
    bool ListChanged = false;                    // entries were added, changed or deleted since the last save
    StoredList Stored;                           // what the list file held when loaded or last saved

private:
    bool hasFocusedEntry() const;
    void showCount();  // the viewer's range follows the entries, then the commands
    void newEntry();
    void changeEntry();
    void deleteEntry();
    void takeEntry();
    bool saveList();   // false when the list could not be saved
    bool closeList();  // false when the dialog must stay: a save asked for failed
    void reloadList();

    FormState& state_;
};

// The cmDefaultList command for a line with a list: the dialog, run by the
// program's executeDialog. The command
// set is as before afterwards, so the switched entry commands never reach
// other dialogs.
void RunDefaultList(FormState& state, std::uint16_t context);
