/*
 * Builds the window around a viewer that reads from file_, and turns Esc into a close command. A
 * modal close only ends the event loop and deletes nothing, so the code that ran the window can
 * still ask currentTopic() afterwards. Other events go on to TWindow.
 */
#include "platform/ui/views/helpwindow.h"

#include "platform/terminal/keycodes.h"
#include "platform/ui/data/helpfile.h"
#include "platform/ui/views/helpviewer.h"
#include "platform/ui/views/scrollbar.h"

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context, const HelpNavigation& navigation)
    : TWindow(TRect(0, 0, 50, 18), "Hilfe", wnNoNumber), file_(std::move(file)) {
    options |= ofCentered;
    TRect r = getExtent();
    r.grow(-2, -1);
    // The bars come first, because the viewer's constructor already shows its topic and sets their
    // ranges.
    TScrollBar* h = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
    viewer = new THelpViewer(r, h, v, file_.get(), context, navigation);
    insert(viewer);
}

// The subviews go before the file, since the viewer reads from it.
THelpWindow::~THelpWindow() { deleteSubviews(); }

TPalette& THelpWindow::getPalette() const {
    static TPalette helpColours("\x80\x81\x82\x83\x84\x85\x86\x87", 8);
    return helpColours;
}

void THelpWindow::handleEvent(TEvent& event) {
    // The key event is rewritten in place, so it meets the modal test below just as a close
    // command does.
    if (event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc) {
        event.what = evCommand;
        event.message.command = cmClose;
        event.message.infoPtr = nullptr;
    }
    if (event.what == evCommand && event.message.command == cmClose && (state & sfModal) &&
        (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
        endModal(cmClose);
        clearEvent(event);
        return;
    }
    TWindow::handleEvent(event);
}

std::uint16_t THelpWindow::currentTopic() const { return viewer->currentTopic(); }
