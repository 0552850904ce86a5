/*
 * Provides the patterned area behind the windows, switches between windows by command and refits
 * them after a resize. The background is an ordinary child view, inserted first, and marks the
 * place behind which no window is sent. The children see an event before the desktop acts on it.
 */
#include "platform/ui/views/desktop.h"

#include <algorithm>
#include <vector>

TBackground::TBackground(const TRect& bounds, std::uint8_t aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
    TDrawBuffer b;
    b.moveChar(0, pattern, getColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

TPalette& TBackground::getPalette() const {
    static TPalette palette("\x01", 1);
    return palette;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    background = new TBackground(getExtent(), defaultBkgrnd);
    insert(background);
}

void TDeskTop::handleEvent(TEvent& event) {
    TGroup::handleEvent(event);
    if (event.what != evCommand) return;
    // Both commands first ask whether the focus may be released. A refusal leaves the order as it
    // is, but the command is still cleared.
    switch (event.message.command) {
        case cmNext:
            // The next window in insertion order comes to the front (with
            // ofTopSelect); with two windows this toggles between them.
            if (valid(cmReleasedFocus)) selectNext(false);
            break;
        case cmPrev:
            // The front window goes to the back, just before the background.
            if (valid(cmReleasedFocus) && current) current->putInFrontOf(background);
            break;
        default: return;
    }
    clearEvent(event);
}

void TDeskTop::changeBounds(const TRect& bounds) {
    const TPoint oldSize = size;
    // Centring must be noted before the resize, while the old size still applies: a 48-wide dialog
    // at 16 is centred on 80 columns and moves to 26 on 100.
    std::vector<TView*> centredX, centredY;
    forEach([&](TView* p) {
        if ((p->options & ofCenterX) && p->origin.x == (oldSize.x - p->size.x) / 2) centredX.push_back(p);
        if ((p->options & ofCenterY) && p->origin.y == (oldSize.y - p->size.y) / 2) centredY.push_back(p);
    });
    TGroup::changeBounds(bounds);
    forEach([&](TView* p) {
        TPoint at = p->origin;
        if (std::find(centredX.begin(), centredX.end(), p) != centredX.end()) at.x = (size.x - p->size.x) / 2;
        if (std::find(centredY.begin(), centredY.end(), p) != centredY.end()) at.y = (size.y - p->size.y) / 2;
        // The outer max wins, so a view wider than the desktop starts at 0 and keeps its left edge
        // visible.
        at.x = std::max(0, std::min(at.x, size.x - p->size.x));
        at.y = std::max(0, std::min(at.y, size.y - p->size.y));
        if (at.x != p->origin.x || at.y != p->origin.y) p->moveTo(at.x, at.y);
    });
}
