#include "platform/ui/views/desktop.h"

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

void TDeskTop::changeBounds(const TRect& bounds) { changeBoundsKeepingSubviews(bounds); }
