/*
 * Frames a THistoryViewer with two scroll bars as a popup for a modal run. The viewer ends the run
 * on its closing keys, this class on a mouse press outside. The choice is read with getSelection
 * while the window still exists.
 */
#include "platform/ui/views/historywindow.h"

#include "platform/ui/views/historyviewer.h"
#include "platform/ui/views/scrollbar.h"

THistoryWindow::THistoryWindow(const TRect& bounds, const THistoryStore* lists, std::uint8_t historyId)
    : TWindow(bounds, std::string(), wnNoNumber) {
    flags = wfClose;
    TRect r = getExtent();
    r.grow(-1, -1);
    TScrollBar* h = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
    // The scroll bars must exist first, because the viewer's constructor sets their steps and
    // ranges.
    viewer = new THistoryViewer(r, h, v, lists, historyId);
    insert(viewer);
}

TPalette& THistoryWindow::getPalette() const {
    // Frame (passive, active, icons), scroll bar (page, arrows), viewer
    // (normal, focused), taken from the input line's and history's colours.
    static TPalette historyColours("\x13\x13\x15\x18\x17\x13\x14", 7);
    return historyColours;
}

void THistoryWindow::handleEvent(TEvent& event) {
    // Without a modal run there is nothing to end, so the press goes on to TWindow.
    if (event.what == evMouseDown && !containsMouse(event) && (state & sfModal)) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    TWindow::handleEvent(event);
}

std::string THistoryWindow::getSelection() const {
    if (viewer->range == 0) return {};
    return viewer->getText(viewer->focused, 255);
}
