/*
 * Turns clicks, drags and keys into changes of value, and maps value to a thumb position and back.
 * Input ends in setValue, and through it in setParams, which limits the value, redraws the bar and
 * broadcasts a change to the owner. While the thumb is dragged, dragPos_ takes the place of the
 * computed position in draw, and value changes only when the drag ends.
 */
#include "platform/ui/views/scrollbar.h"

#include <algorithm>

#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/group.h"

namespace {

// Arrow towards the minimum, arrow towards the maximum, page area, thumb,
// and the page area of a bar without a range.
constexpr std::uint8_t kVChars[5] = {term::cp437Byte(U'▲'), term::cp437Byte(U'▼'), term::cp437Byte(U'▒'),
                                     term::cp437Byte(U'■'), term::cp437Byte(U'▓')};
constexpr std::uint8_t kHChars[5] = {term::cp437Byte(U'◄'), term::cp437Byte(U'►'), term::cp437Byte(U'▒'),
                                     term::cp437Byte(U'■'), term::cp437Byte(U'▓')};

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    // A vertical bar follows its owner's right edge and stretches in height; a horizontal one
    // follows the bottom edge and stretches in width.
    growMode = vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

TPalette& TScrollBar::getPalette() const {
    static TPalette palette("\x04\x05\x05");
    return palette;
}

int TScrollBar::getSize() const { return std::max(3, vertical() ? size.y : size.x); }

int TScrollBar::getPos() const {
    const int r = maxVal - minVal;
    if (r == 0) return 1;
    // Adding half the range rounds to the nearest cell. With length 25, range 0 to 100 and value
    // 50 this is (50 * 22 + 50) / 100 + 1 = 12, the middle of the cells 1 to 23.
    return static_cast<int>((static_cast<long>(value - minVal) * (getSize() - 3) + (r >> 1)) / r) + 1;
}

void TScrollBar::draw() {
    const std::uint8_t* chars = vertical() ? kVChars : kHChars;
    const int s = getSize() - 1;
    const int pos = dragPos_ >= 0 ? dragPos_ : getPos();
    TDrawBuffer b;
    b.moveChar(0, chars[0], getColor(2), 1);
    if (maxVal == minVal) {
        b.moveChar(1, chars[4], getColor(1), s - 1);
    } else {
        b.moveChar(1, chars[2], getColor(1), s - 1);
        b.moveChar(pos, chars[3], getColor(3), 1);
    }
    b.moveChar(s, chars[1], getColor(2), 1);
    // A vertical bar is one cell per row: the buffer's cells run down the bar.
    writeBuf(0, 0, size.x, size.y, b);
}

void TScrollBar::scrollDraw() { message(owner, evBroadcast, cmScrollBarChanged, this); }

int TScrollBar::scrollStep(int part) {
    // Bit 1 of a part selects page or arrow step, bit 0 the direction. The vertical parts are the
    // horizontal ones plus 4, which leaves both bits alone: sbPageUp is 6, so it gives -pgStep.
    const int step = (part & 2) ? pgStep : arStep;
    return (part & 1) ? step : -step;
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // The maximum is raised to the minimum first, because std::clamp needs an ordered range.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    const int oldValue = value;
    if (oldValue != aValue || minVal != aMin || maxVal != aMax) {
        // The fields are set before the redraw and the broadcast, so a receiver that reads the bar
        // finds the new value and range. A change of range alone redraws without a broadcast.
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        drawView();
        if (oldValue != aValue) scrollDraw();
    }
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }

void TScrollBar::setStep(int aPgStep, int aArStep) { setParams(value, minVal, maxVal, aPgStep, aArStep); }

void TScrollBar::setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }

// Returns -1 outside extent. The caller passes an extent one cell larger than the bar, so a mark
// of -1 counts as the first arrow and one just past the end as the last.
int TScrollBar::partAt(TPoint mouse, const TRect& extent, int thumb) const {
    if (!extent.contains(mouse)) return -1;
    const int mark = vertical() ? mouse.y : mouse.x;
    // The thumb is tested before the page areas, which are defined as the cells on either side of
    // it.
    if (mark == thumb) return sbIndicator;
    int part;
    if (mark < 1)
        part = sbLeftArrow;
    else if (mark < thumb)
        part = sbPageLeft;
    else if (mark < getSize() - 1)
        part = sbPageRight;
    else
        part = sbRightArrow;
    return vertical() ? part + 4 : part;
}

void TScrollBar::trackThumb(TEvent& event) {
    // The mouse may stray one cell beside the bar and still drag the thumb.
    TRect extent = getExtent();
    extent.grow(1, 1);
    const int s = getSize() - 1;
    bool tracking = false;
    int pos = getPos();
    do {
        const TPoint mouse = makeLocal(event.mouse.where);
        tracking = extent.contains(mouse);
        // Off the bar the thumb jumps back to the place of the unchanged value, so releasing the
        // button there cancels the drag.
        pos = tracking ? std::clamp(vertical() ? mouse.y : mouse.x, 1, std::max(1, s - 1)) : getPos();
        if (pos != dragPos_) {
            dragPos_ = pos;
            drawView();
        }
    } while (mouseEvent(event, evMouseMove));
    // From here draw uses getPos again; this must come before setValue, whose redraw would
    // otherwise still show the dragged position.
    dragPos_ = -1;
    drawView();
    // A bar of length 3 has s = 2 and a single thumb cell, so there is nothing to convert and the
    // division by track would be by zero.
    if (tracking && s > 2) {
        const int track = s - 2;
        // The reverse of getPos, also rounded: with length 25 and range 0 to 100, position 12
        // gives (11 * 100 + 11) / 22 = 50.
        setValue(static_cast<int>((static_cast<long>(pos - 1) * (maxVal - minVal) + (track >> 1)) / track) + minVal);
    }
}

bool TScrollBar::handleKey(TEvent& event) {
    // sbIndicator stands for "no step" here: the keys that jump to an end of the range set
    // newValue and leave part as it is.
    int part = sbIndicator;
    int newValue = value;
    const std::uint16_t key = ctrlToArrow(event.keyDown.keyCode);
    if (!vertical()) {
        switch (key) {
            case term::kbLeft: part = sbLeftArrow; break;
            case term::kbRight: part = sbRightArrow; break;
            case term::kbCtrlLeft: part = sbPageLeft; break;
            case term::kbCtrlRight: part = sbPageRight; break;
            case term::kbHome: newValue = minVal; break;
            case term::kbEnd: newValue = maxVal; break;
            default: return false;
        }
    } else {
        switch (key) {
            case term::kbUp: part = sbUpArrow; break;
            case term::kbDown: part = sbDownArrow; break;
            case term::kbPgUp: part = sbPageUp; break;
            case term::kbPgDn: part = sbPageDown; break;
            case term::kbCtrlPgUp: newValue = minVal; break;
            case term::kbCtrlPgDn: newValue = maxVal; break;
            default: return false;
        }
    }
    // Sent only for keys the bar acts on, as others have already returned false, and before the
    // value changes.
    message(owner, evBroadcast, cmScrollBarClicked, this);
    if (part != sbIndicator) newValue = value + scrollStep(part);
    setValue(newValue);
    return true;
}

void TScrollBar::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        message(owner, evBroadcast, cmScrollBarClicked, this);
        TRect extent = getExtent();
        extent.grow(1, 1);
        const int part = partAt(makeLocal(event.mouse.where), extent, getPos());
        if (part == sbIndicator) {
            trackThumb(event);
        } else if (part != -1) {
            // Repeats while the button stays down over the part it pressed.
            do {
                // The thumb position is computed anew on each repeat. Paging therefore stops once
                // the thumb reaches the mouse, since the cell under it is then no longer the page
                // area that was pressed.
                if (partAt(makeLocal(event.mouse.where), extent, getPos()) == part) setValue(value + scrollStep(part));
            } while (mouseEvent(event, evMouseAuto));
        }
        clearEvent(event);
    } else if (event.what == evKeyDown && (state & sfVisible)) {
        // A key the bar does not use stays uncleared, so other views can still handle it.
        if (handleKey(event)) clearEvent(event);
    }
}
