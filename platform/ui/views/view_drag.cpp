// TView::dragView: moving and resizing a view with the mouse (while the
// button is held) or the keyboard (arrows until Enter; Esc puts it back).
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/view.h"

namespace {

int range(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Applies the size and move limits of `mode`, then moves the view there.
void moveGrow(TView& view, TPoint p, TPoint s, const TRect& limits, TPoint minSize, TPoint maxSize, std::uint8_t mode) {
    s.x = range(s.x, minSize.x, maxSize.x);
    s.y = range(s.y, minSize.y, maxSize.y);
    // At least one column and row stay inside the limits.
    p.x = range(p.x, limits.a.x - s.x + 1, limits.b.x - 1);
    p.y = range(p.y, limits.a.y - s.y + 1, limits.b.y - 1);
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
    view.locate(r);
}

// An arrow key moves the view, or with Shift held resizes it.
void change(std::uint8_t mode, TPoint delta, TPoint& p, TPoint& s, std::uint8_t shiftState) {
    if ((mode & dmDragMove) && !(shiftState & kbShift))
        p += delta;
    else if ((mode & dmDragGrow) && (shiftState & kbShift))
        s += delta;
}

}  // namespace

void TView::dragView(TEvent& event, std::uint8_t mode, TRect& limits, TPoint minSize, TPoint maxSize) {
    setState(sfDragging, true);
    if (event.what == evMouseDown) {
        if (mode & dmDragMove) {
            // The view keeps its offset to the mouse (both are compared in
            // the same frame: only differences matter).
            const TPoint offset = origin - event.mouse.where;
            do {
                moveGrow(*this, event.mouse.where + offset, size, limits, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        } else {
            const TPoint offset = size - event.mouse.where;
            do {
                moveGrow(*this, origin, event.mouse.where + offset, limits, minSize, maxSize, mode);
            } while (mouseEvent(event, evMouseMove));
        }
    } else {
        const TRect saveBounds = getBounds();
        do {
            TPoint p = origin, s = size;
            keyEvent(event);
            if (event.what != evKeyDown) break;  // the terminal went away
            const std::uint8_t shift = event.keyDown.controlKeyState;
            switch (event.keyDown.keyCode) {
                case term::kbLeft: change(mode, {-1, 0}, p, s, shift); break;
                case term::kbRight: change(mode, {1, 0}, p, s, shift); break;
                case term::kbUp: change(mode, {0, -1}, p, s, shift); break;
                case term::kbDown: change(mode, {0, 1}, p, s, shift); break;
                case term::kbCtrlLeft: change(mode, {-8, 0}, p, s, shift); break;
                case term::kbCtrlRight: change(mode, {8, 0}, p, s, shift); break;
                case term::kbHome: p.x = limits.a.x; break;
                case term::kbEnd: p.x = limits.b.x - s.x; break;
                case term::kbPgUp: p.y = limits.a.y; break;
                case term::kbPgDn: p.y = limits.b.y - s.y; break;
                default: break;
            }
            moveGrow(*this, p, s, limits, minSize, maxSize, mode);
        } while (event.keyDown.keyCode != term::kbEsc && event.keyDown.keyCode != term::kbEnter);
        if (event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc) {
            TRect r = saveBounds;
            locate(r);
        }
    }
    setState(sfDragging, false);
}
