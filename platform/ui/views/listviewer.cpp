/*
 * Shows numbered items in one or more columns and keeps one of them focused. Keys, mouse and wheel
 * work out a new index and pass it to focusItemNum, which limits it to the range and calls
 * focusItem to store it, update the vertical bar and adjust topItem. Changes of the vertical bar
 * come back as broadcasts and take the same path, while the horizontal bar only shifts the text.
 * Items run down a column before the next one starts, and drawing, hit testing and scrolling all
 * depend on that order.
 */
#include "platform/ui/views/listviewer.h"

#include <algorithm>

#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/group.h"
#include "platform/ui/views/markers.h"
#include "platform/ui/views/scrollbar.h"

namespace {

constexpr std::uint8_t kDivider = term::cp437Byte(U'│');
// While the mouse is held outside the list, every fourth repeat steps once.
constexpr int kMouseAutosToSkip = 4;

}  // namespace

// numCols is at least 1 because it serves as a divisor throughout.
TListViewer::TListViewer(const TRect& bounds, std::uint16_t aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(std::max<int>(1, aNumCols)) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    // One column pages by a line less than its height, so one line stays in sight. Several columns
    // step by columns: 10 rows and 3 columns give a page of 30 and an arrow step of 10.
    if (vScrollBar) {
        if (numCols == 1)
            vScrollBar->setStep(size.y - 1, 1);
        else
            vScrollBar->setStep(size.y * numCols, size.y);
    }
    if (hScrollBar) hScrollBar->setStep(size.x / numCols, 1);
}

TPalette& TListViewer::getPalette() const {
    static TPalette palette("\x1A\x1A\x1B\x1C\x1D");
    return palette;
}

void TListViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    if (hScrollBar) hScrollBar->setStep(size.x / numCols, hScrollBar->arStep);
    if (vScrollBar) vScrollBar->setStep(size.y, vScrollBar->arStep);
}

std::string TListViewer::getText(int, int) { return {}; }

int TListViewer::textWidth() const {
    // From one cell after the column's start to before its divider, less the
    // right marker where markers are drawn.
    const int colWidth = size.x / std::max<int>(numCols, 1) + 1;
    // With size.x 30 and 3 columns, colWidth is 11 and 9 characters fit, or 8 with markers.
    return std::max(0, colWidth - 2 - (markers::shown(*this) ? 1 : 0));
}

bool TListViewer::isSelected(int item) { return item == focused; }

void TListViewer::selectItem(int) { message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::draw() {
    const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    const std::uint8_t normalColor = getColor(active ? 1 : 2);
    const std::uint8_t focusedColor = getColor(3);
    const std::uint8_t selectedColor = getColor(4);
    const int indent = hScrollBar ? hScrollBar->value : 0;
    // The extra cell holds the divider; for a single column it falls just outside the view, so
    // none shows.
    const int colWidth = size.x / numCols + 1;
    TDrawBuffer b;
    for (int i = 0; i < size.y; ++i) {
        for (int j = 0; j < numCols; ++j) {
            // With 10 rows and topItem 20, row 3 of the second column is item 10 + 3 + 20 = 33.
            // itemAt reverses this and must change along with it.
            const int item = j * size.y + i + topItem;
            const int curCol = j * colWidth;
            std::uint8_t color;
            const std::uint8_t* marks;
            // The test of range matters because `focused` is 0 in an empty list too.
            if (active && focused == item && range > 0) {
                color = focusedColor;
                cursor = {curCol + 1, i};
                marks = markers::kSelected;
            } else if (item < range && isSelected(item)) {
                color = selectedColor;
                marks = markers::kDefault;
            } else {
                color = normalColor;
                marks = markers::kPlain;
            }
            b.moveChar(curCol, ' ', color, colWidth);
            if (item < range) {
                // Asks for `indent` characters more than the column holds, as that many are
                // skipped in front.
                const std::string text = getText(item, colWidth + indent);
                if (indent < static_cast<int>(text.size()))
                    b.moveStr(curCol + 1, std::string_view(text).substr(indent, colWidth), color);
                if (markers::shown(*this)) {
                    b.putChar(curCol, marks[0]);
                    b.putChar(curCol + colWidth - 2, marks[1]);
                }
            } else if (i == 0 && j == 0) {
                b.moveStr(curCol + 1, emptyText, getColor(1));
            }
            // Drawn after the text, so that a long item cannot cover the divider.
            b.moveChar(curCol + colWidth - 1, kDivider, getColor(5), 1);
        }
        writeLine(0, i, size.x, 1, b);
    }
}

void TListViewer::focusItem(int item) {
    // Stored before the bar is set, since the bar's change broadcast can lead back here. topItem
    // is settled only after the draw below, so those who call focusItemNum here follow it with
    // drawView.
    focused = item;
    if (vScrollBar)
        vScrollBar->setValue(item);
    else
        drawView();
    // Scroll so the item is shown: a whole column at a time in several columns.
    if (item < topItem) {
        // With 10 rows, item 17 in several columns makes 10 the top item, the start of its column.
        topItem = numCols == 1 ? item : item - item % size.y;
    } else if (item >= topItem + size.y * numCols) {
        // One column puts the item on the last row: item 12 with 10 rows gives topItem 3. With 3
        // columns, item 34 gives 34 - 4 - 20 = 10, so its column becomes the rightmost.
        topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
    }
    topItem = std::max(0, topItem);
}

// Callers may pass any index, even a negative one or one past the end; an empty list is left as it
// is.
void TListViewer::focusItemNum(int item) {
    if (item < 0)
        item = 0;
    else if (item >= range && range > 0)
        item = range - 1;
    if (range != 0) focusItem(item);
}

void TListViewer::setRange(int aRange) {
    range = aRange;
    // A shorter list pulls the focus back to its last item, and the top item must then not lie
    // behind the focus.
    if (focused >= aRange) focused = std::max(0, aRange - 1);
    if (topItem > focused) topItem = numCols == 1 ? focused : focused - focused % std::max(1, size.y);
    if (vScrollBar)
        vScrollBar->setParams(focused, 0, aRange - 1, vScrollBar->pgStep, vScrollBar->arStep);
    else
        drawView();
}

void TListViewer::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    // Both flags decide which colours draw uses.
    if (aState & (sfSelected | sfActive)) drawView();
}

int TListViewer::itemAt(TPoint local) const {
    const int colWidth = size.x / numCols + 1;
    // May give an index past the last item when the click falls on an empty row; focusItemNum
    // limits it.
    return local.y + size.y * (local.x / colWidth) + topItem;
}

void TListViewer::trackMouse(TEvent& event) {
    // Read before the loop, because mouseEvent overwrites the event.
    const bool doubleClick = (event.mouse.eventFlags & meDoubleClick) != 0;
    int oldItem = focused;
    int newItem = mouseInView(event.mouse.where) ? itemAt(makeLocal(event.mouse.where)) : oldItem;
    int count = 0;
    do {
        // The focus follows one pass behind the mouse; the call after the loop brings in the last
        // position.
        if (newItem != oldItem) {
            focusItemNum(newItem);
            drawView();
        }
        oldItem = newItem;
        const TPoint mouse = makeLocal(event.mouse.where);
        if (mouseInView(event.mouse.where)) {
            newItem = itemAt(mouse);
        } else if (event.what == evMouseAuto && ++count == kMouseAutosToSkip) {
            // Held beyond an edge: keep scrolling in that direction.
            count = 0;
            // A single column reacts only above and below, one item per step.
            if (numCols == 1) {
                if (mouse.y < 0)
                    newItem = focused - 1;
                else if (mouse.y >= size.y)
                    newItem = focused + 1;
            } else {
                // Left and right step by a whole column, above and below go to the ends of the
                // focused one: with 10 rows and item 17 focused, to 10 or 19.
                if (mouse.x < 0)
                    newItem = focused - size.y;
                else if (mouse.x >= size.x)
                    newItem = focused + size.y;
                else if (mouse.y < 0)
                    newItem = focused - focused % size.y;
                else if (mouse.y >= size.y)
                    newItem = focused - focused % size.y + size.y - 1;
            }
        }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    focusItemNum(newItem);
    drawView();
    // A double click on an empty row behind the last item moves the focus but selects nothing.
    if (doubleClick && range > newItem) selectItem(newItem);
}

bool TListViewer::handleKey(TEvent& event) {
    int newItem;
    if (event.keyDown.charCode() == ' ' && focused < range) {
        selectItem(focused);
        newItem = focused;
    } else {
        switch (ctrlToArrow(event.keyDown.keyCode)) {
            case term::kbUp: newItem = focused - 1; break;
            case term::kbDown: newItem = focused + 1; break;
            case term::kbRight:
                // Without a neighbouring column the key is left uncleared for other views.
                if (numCols == 1) return false;
                newItem = focused + size.y;
                break;
            case term::kbLeft:
                if (numCols == 1) return false;
                newItem = focused - size.y;
                break;
            case term::kbPgDn: newItem = focused + size.y * numCols; break;
            case term::kbPgUp: newItem = focused - size.y * numCols; break;
            case term::kbHome: newItem = topItem; break;
            // May point past the last item in a partly filled view; focusItemNum brings it back.
            case term::kbEnd: newItem = topItem + size.y * numCols - 1; break;
            case term::kbCtrlPgDn: newItem = range - 1; break;
            case term::kbCtrlPgUp: newItem = 0; break;
            default: return false;
        }
    }
    focusItemNum(newItem);
    drawView();
    return true;
}

void TListViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        trackMouse(event);
        clearEvent(event);
    } else if (event.what == evMouseWheel) {
        // As the arrow keys would: three lines a notch, a whole column in a
        // list of several columns, one entry in a list of one row.
        const int step = numCols > 1 ? size.y : std::min(kWheelLines, size.y);
        // The lower limit of 1 keeps the wheel working when the view has no height.
        if (range > 0) focusItemNum(focused + event.mouse.wheel * std::max(step, 1));
        drawView();
        clearEvent(event);
    } else if (event.what == evKeyDown) {
        if (handleKey(event)) clearEvent(event);
    } else if (event.what == evBroadcast && (options & ofSelectable)) {
        // infoPtr names the sender, so bars belonging to other views are ignored.
        if (event.message.command == cmScrollBarClicked &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
            focus();
        } else if (event.message.command == cmScrollBarChanged) {
            if (vScrollBar && event.message.infoPtr == vScrollBar) {
                // Dragging the vertical bar moves the focus itself, and the view scrolls to follow
                // it.
                focusItemNum(vScrollBar->value);
                drawView();
            } else if (hScrollBar && event.message.infoPtr == hScrollBar) {
                // A redraw is enough here, as draw reads the bar's value as its indent.
                drawView();
            }
        }
    }
}
