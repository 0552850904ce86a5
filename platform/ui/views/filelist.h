// TFileList: the entries of a file dialog's directory (see fileentries.h) in
// two columns, with the one scroll bar (a horizontal bar below the list) that
// follows the focused entry. Focusing an entry broadcasts cmFileFocused to
// the owner with infoPtr = the entry (an empty entry when the list is empty);
// Space or a double click broadcasts cmFileDoubleClicked with the entry.
// Typing characters jumps to the first entry whose shown name starts with
// the characters typed so far (ignoring letter case); Backspace takes the
// last one back, any other key starts afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "platform/ui/data/fileentries.h"
#include "platform/ui/views/listviewer.h"

class TFileList : public TListViewer {
public:
    TFileList(const TRect& bounds, TScrollBar* aScrollBar);

    void focusItem(int item) override;
    std::string getText(int item, int maxLen) override;
    void handleEvent(TEvent& event) override;
    void selectItem(int item) override;
    void setState(std::uint16_t aState, bool enable) override;

    // Lists `directory` (absolute) with `wildCard`. On failure the list
    // stays as it was and the result is returned.
    sys::IoResult readDirectory(sys::System& system, const std::string& directory, std::string_view wildCard);
    // Shows these entries (sorted already) and focuses the first.
    void newList(std::vector<TSearchRec> entries);
    const std::vector<TSearchRec>& entries() const { return entries_; }
    const TSearchRec* focusedEntry() const;  // null when the list is empty

private:
    bool searchKey(const TEvent& event);

    std::vector<TSearchRec> entries_;
    std::string search_;  // the characters typed for the incremental search
    TSearchRec noEntry_;  // what cmFileFocused carries for an empty list
};
