/*
 * Presents one history list as a single-column TListViewer and turns the closing keys into the end
 * of a modal run. Texts flow from the store through entry and getText to the base class's draw.
 * The range is taken once, in the constructor, so entries recorded later need a new setRange
 * before they can be shown.
 */
#include "platform/ui/views/historyviewer.h"

#include <algorithm>

#include "platform/terminal/keycodes.h"
#include "platform/ui/data/historystore.h"
#include "platform/ui/views/scrollbar.h"

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               const THistoryStore* aLists, std::uint8_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), lists(aLists), historyId(aHistoryId) {
    setRange(entryCount());
    // Entry 0 is the line's own text, just recorded; the one before it is
    // the likelier choice.
    if (range > 1) focusItem(1);
    // A longest entry of 40 characters in a view 30 cells wide gives a maximum indent of 13; max
    // keeps it at 0 when the texts fit.
    if (hScrollBar) hScrollBar->setRange(0, std::max(0, historyWidth() - size.x + 3));
}

int THistoryViewer::entryCount() const { return lists ? lists->count(historyId) : 0; }

std::string THistoryViewer::entry(int index) const { return lists ? lists->at(historyId, index) : std::string(); }

TPalette& THistoryViewer::getPalette() const {
    static TPalette palette("\x06\x06\x07\x06\x06", 5);
    return palette;
}

std::string THistoryViewer::getText(int item, int maxLen) {
    std::string s = entry(item);
    // The inner max matters: a negative maxLen cast to size_t would become a huge length.
    if (static_cast<int>(s.size()) > maxLen) s.resize(static_cast<std::size_t>(std::max(0, maxLen)));
    return s;
}

int THistoryViewer::historyWidth() const {
    int width = 0;
    for (int i = 0; i < entryCount(); ++i) width = std::max(width, static_cast<int>(entry(i).size()));
    return width;
}

void THistoryViewer::handleEvent(TEvent& event) {
    // Tested before the base class sees the press, so a double click takes the entry that already
    // has the focus.
    const bool doubleClick = event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick);
    if (doubleClick || (event.what == evKeyDown && event.keyDown.keyCode == term::kbEnter)) {
        endModal(cmOK);
        clearEvent(event);
    } else if ((event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc) ||
               (event.what == evCommand && event.message.command == cmCancel)) {
        endModal(cmCancel);
        clearEvent(event);
    } else {
        TListViewer::handleEvent(event);
    }
}
