#include "platform/ui/views/window.h"

#include <algorithm>

#include "platform/terminal/keycodes.h"
#include "platform/ui/views/frame.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"

TWindow::TWindow(const TRect& bounds, std::string aTitle, short aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber), title(std::move(aTitle)) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // The frame is inserted first, so it is the back-most subview and every
    // control lies on top of it.
    frame = new TFrame(getExtent());
    insert(frame);
}

void TWindow::close() {
    if (valid(cmClose)) {
        // Cleared first, so that code running during the teardown finds no frame instead of one
        // being deleted.
        frame = nullptr;
        destroy(this);
    }
}

// The length argument is ignored: the caller gets the whole title, however long.
const std::string& TWindow::getTitle(int) const { return title; }

// The palettes are static and returned by reference, so a change made through the result recolours
// every window using that palette.
TPalette& TWindow::getPalette() const {
    // Frame passive, frame active, frame icon, scroll bar page, scroll bar
    // controls, scroller normal, scroller selected, reserved.
    static TPalette blue("\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 8);
    static TPalette cyan("\x10\x11\x12\x13\x14\x15\x16\x17", 8);
    static TPalette gray("\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F", 8);
    switch (palette) {
        case wpCyanWindow: return cyan;
        case wpGrayWindow: return gray;
        default: return blue;
    }
}

void TWindow::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    // A null infoPtr addresses whichever window gets the command; otherwise it must point to this
    // one.
    auto forThisWindow = [&] { return event.message.infoPtr == nullptr || event.message.infoPtr == this; };
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmResize:
                if ((flags & (wfMove | wfGrow)) && owner) {
                    TRect limits = owner->getExtent();
                    TPoint minSize, maxSize;
                    sizeLimits(minSize, maxSize);
                    // Masking flags keeps the close and zoom bits out of the drag mode.
                    dragView(event, dragMode | (flags & (wfMove | wfGrow)), limits, minSize, maxSize);
                    clearEvent(event);
                }
                break;
            case cmClose:
                if ((flags & wfClose) && forThisWindow()) {
                    // clearEvent is a member call, so it has to come before close, which may
                    // delete the object.
                    clearEvent(event);
                    if (!(state & sfModal)) {
                        close();  // may delete this window: nothing may follow
                    } else {
                        // A modal window ends as if cancelled.
                        event.what = evCommand;
                        event.message.command = cmCancel;
                        // The cancel is queued for the modal loop, then the local event is cleared
                        // so that the current dispatch does not act on it as well.
                        putEvent(event);
                        clearEvent(event);
                    }
                }
                break;
            case cmZoom:
                if ((flags & wfZoom) && forThisWindow()) {
                    zoom();
                    clearEvent(event);
                }
                break;
            default: break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == term::kbTab) {
            focusNext(false);
            clearEvent(event);
        } else if (event.keyDown.keyCode == term::kbShiftTab) {
            focusNext(true);
            clearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
               event.message.infoLong == number && (options & ofSelectable)) {
        select();
        clearEvent(event);
    }
}

void TWindow::setState(std::uint16_t aState, bool enable) {
    TGroup::setState(aState, enable);
    if (aState & sfSelected) {
        setState(sfActive, enable);
        offerCommands(enable);
    }
}

void TWindow::awaken() {
    TGroup::awaken();
    if (state & sfSelected) offerCommands(true);
}

// The window commands are there while a window is selected.
void TWindow::offerCommands(bool enable) {
    TProgram* p = program();
    if (p == nullptr) return;
    TCommandSet windowCommands;
    windowCommands.enableCmd({cmNext, cmPrev});
    if (flags & (wfGrow | wfMove)) windowCommands.enableCmd(cmResize);
    if (flags & wfClose) windowCommands.enableCmd(cmClose);
    if (flags & wfZoom) windowCommands.enableCmd(cmZoom);
    if (enable)
        p->enableCommands(windowCommands);
    else
        p->disableCommands(windowCommands);
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
    TView::sizeLimits(min, max);
    min = minWinSize;
}

void TWindow::zoom() {
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    if (size != maxSize) {
        zoomRect = getBounds();
        TRect r(0, 0, maxSize.x, maxSize.y);
        locate(r);
    } else {
        // The screen may have shrunk while the window was zoomed: a window
        // that no longer fits where it stood is centred again (a centred
        // one) or moved in.
        TRect r = zoomRect;
        if (owner && (r.b.x > owner->size.x || r.b.y > owner->size.y)) {
            const TPoint extent{std::min(r.b.x - r.a.x, maxSize.x), std::min(r.b.y - r.a.y, maxSize.y)};
            TPoint at{std::min(r.a.x, owner->size.x - extent.x), std::min(r.a.y, owner->size.y - extent.y)};
            if (options & ofCenterX) at.x = (owner->size.x - extent.x) / 2;
            if (options & ofCenterY) at.y = (owner->size.y - extent.y) / 2;
            r = TRect(at.x, at.y, at.x + extent.x, at.y + extent.y);
        }
        locate(r);
    }
}

TScrollBar* TWindow::standardScrollBar(std::uint16_t aOptions) {
    // On the frame: the right edge between the corners, or the bottom edge
    // leaving two columns at each end (the grow corner sits there).
    const TRect e = getExtent();
    // In a 40x10 window the vertical bar gets (39,1,40,9) and the horizontal one (2,9,38,10).
    const TRect r = (aOptions & sbVertical) ? TRect(e.b.x - 1, e.a.y + 1, e.b.x, e.b.y - 1)
                                            : TRect(e.a.x + 2, e.b.y - 1, e.b.x - 2, e.b.y);
    auto* bar = new TScrollBar(r);
    insert(bar);
    // Post-processing lets the bar see keys that the focused view has left unhandled.
    if (aOptions & sbHandleKeyboard) bar->options |= ofPostProcess;
    return bar;
}
