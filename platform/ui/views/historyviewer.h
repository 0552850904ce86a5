// THistoryViewer: the list of one history list's entries, newest first, in
// a THistoryWindow. Enter or a double click ends the window's modal run with
// cmOK (the focused entry is the choice), Esc with cmCancel.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/listviewer.h"

class THistoryStore;
class THistoryViewer : public TListViewer {
public:
    // `lists`: the history lists (not owned; null shows an empty list).
    THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const THistoryStore* lists,
                   std::uint8_t aHistoryId);

    TPalette& getPalette() const override;  // 5 entries into the window: 6, 6, 7, 6, 6
    std::string getText(int item, int maxLen) override;
    void handleEvent(TEvent& event) override;
    int historyWidth() const;  // the length of the longest entry
    int entryCount() const;
    std::string entry(int index) const;  // 0 the newest; empty outside the list

    const THistoryStore* lists;
    std::uint8_t historyId;
};
