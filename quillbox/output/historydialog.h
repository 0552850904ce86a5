// "Verlauf": the history window of the open form file. It lists the changes
// of the current form and every deletion of the file, newest first (time,
// machine/user, kind, form, name); "~A~nzeigen" shows the chosen entry's
// form as it was, the way the load/print dialog previews a form;
// "~W~iederherstellen" takes its change back (restoreform.h): a deleted form
// comes back at the end with its note, a changed form gets its state before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/views/dialog.h"
#include "platform/ui/views/listviewer.h"
#include "quillbox/history/historyfile.h"

struct FormState;

// The entries the window lists: the changes made to form `current` (0:
// every change) and every deletion, newest first.
std::vector<hist::EntryInfo> EntriesShown(const hist::HistoryScan& scan, std::int32_t current);

// An entry's line in the list (code page 437): id, "24.12.26 09:15",
// machine/user, kind, form number and name in columns.
std::string HistoryLineText(const hist::EntryInfo& entry);

class THistoryList : public TListViewer {
public:
    THistoryList(const TRect& bounds, TScrollBar* scrollBar);
    // Shows these entries from the first on (not owned: they outlive the list).
    void show(const std::vector<hist::EntryInfo>* entries);
    std::string getText(int item, int maxLen) override;
    // The focused entry; null when the list is empty.
    const hist::EntryInfo* focusedEntry() const;

private:
    const std::vector<hist::EntryInfo>* entries_ = nullptr;
};

class THistoryDialog : public TDialog {
public:
    // The history of the open form file, for form `current` (0: all).
    THistoryDialog(FormState& formState, std::int32_t currentForm);

    void handleEvent(TEvent& event) override;

    // Reads the history again and shows it.
    void reload();
    const std::vector<hist::EntryInfo>& entries() const { return entries_; }
    bool Restored = false;  // a change was taken back: the form file changed

private:
    void showEntry();
    void restoreEntry();
    void afterRestore(std::int32_t formNumber, bool overwrite);

    FormState& state_;
    std::int32_t current_;
    std::vector<hist::EntryInfo> entries_;
    THistoryList* list_;
};

// The command: with a changed form in the window first the question whether
// to save it; then the window.
void HistoryCommand(FormState& state);
