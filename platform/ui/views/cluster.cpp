/*
 * Lays out, draws and operates a column-wise list of items, leaving what pressing means to derived
 * classes through mark() and press(). Two things are kept apart: sel is the item the cursor is on,
 * value is the data, which this code itself changes only in copyDataFrom. column() is the single
 * source of the layout, shared by drawing, mouse hits and the cursor. Keys and clicks first settle
 * sel, then call press() and redraw.
 */
#include "platform/ui/views/cluster.h"

#include <algorithm>
#include <cstring>

#include "platform/terminal/keycodes.h"
#include "platform/ui/views/group.h"
#include "platform/ui/views/markers.h"

namespace {

char upper(std::uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }

// Each item is an icon of five columns, its text and a gap of one column.
constexpr int kIconWidth = 5;

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings)
    : TView(bounds), strings(std::move(aStrings)) {
    // Pre- and post-processing let the cluster see keys while another view has the focus, which
    // its hot keys depend on.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    cursor = {2, 0};
    state |= sfCursorVis;
}

TPalette& TCluster::getPalette() const {
    static TPalette palette("\x10\x11\x12\x12");
    return palette;
}

// Walks all items up to the one asked for, adding the finished column's width at each column
// start. With three rows and a longest first-column text of 6, item 3 starts at 0 + 6 + 5 + 1 =
// 12. An item past the end is allowed: callers use it to find where a column stops.
int TCluster::column(int item) const {
    if (size.y <= 0 || item < size.y) return 0;
    // Each column is as wide as its longest item plus the icon and a gap.
    int width = 0, col = -(kIconWidth + 1), length = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % size.y == 0) {
            col += width + kIconWidth + 1;
            width = 0;
        }
        if (i < count()) length = cstrlen(strings[i]);
        width = std::max(width, length);
    }
    return col;
}

int TCluster::findSel(TPoint p) const {
    if (!getExtent().contains(p)) return -1;
    // Steps a column at a time until the next one starts right of the point. Each step moves at
    // least six cells on, so the loop ends even past the last item.
    int i = 0;
    while (p.x >= column(i + size.y)) i += size.y;
    const int s = i + p.y;
    // The last column may be short; a point on its empty rows is no item.
    return s < count() ? s : -1;
}

void TCluster::drawBox(const char* icon, std::uint8_t marker) {
    const std::uint16_t cNorm = getColor(0x0301);
    const std::uint16_t cSel = getColor(0x0402);
    const bool selected = (state & sfSelected) != 0;
    const int columns = size.y > 0 ? (count() + size.y - 1) / size.y : 0;
    TDrawBuffer b;
    for (int i = 0; i < size.y; ++i) {
        b.moveChar(0, ' ', cNorm & 0xFF, size.x);
        for (int j = 0; j < columns; ++j) {
            const int cur = j * size.y + i;
            if (cur >= count()) continue;
            const int col = column(cur);
            if (col >= size.x) continue;
            const std::uint16_t color = (cur == sel && selected) ? cSel : cNorm;
            // Fills to the right edge, so the selected colour reaches up to the next column, which
            // then paints over the rest.
            b.moveChar(col, ' ', color & 0xFF, size.x - col);
            b.moveStr(col, icon, color & 0xFF);
            if (mark(cur)) b.putChar(col + 2, marker);
            b.moveCStr(col + kIconWidth, strings[cur], color);
            if (markers::shown(*this) && selected && cur == sel) {
                b.putChar(col, markers::kSelected[0]);
                // The start of the next column less one is this column's gap, so the closing
                // marker covers no text.
                b.putChar(column(cur + size.y) - 1, markers::kSelected[1]);
            }
        }
        writeBuf(0, i, size.x, 1, b);
    }
    // Two cells in is the icon's marker column, where the cursor blinks.
    cursor = {column(sel) + 2, size.y > 0 ? row(sel) : 0};
}

void TCluster::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & sfSelected) drawView();
}

void TCluster::moveSel(std::uint16_t key) {
    const int n = count();
    switch (key) {
        case term::kbUp:
            if (--sel < 0) sel = n - 1;
            break;
        case term::kbDown:
            if (++sel >= n) sel = 0;
            break;
        case term::kbRight:
            // To the same row of the next column, or round to the next row.
            sel += size.y;
            if (sel >= n) {
                // With 5 items in 3 rows, Right from item 4 gives 7, past the end, and (7 + 1) % 3
                // = 2, the next row's first item. From item 2 it gives 5, and 6 % 3 = 0 wraps to
                // the top.
                sel = (sel + 1) % size.y;
                if (sel >= n) sel = 0;
            }
            break;
        case term::kbLeft:
            if (sel > 0) {
                sel -= size.y;
                if (sel < 0) {
                    // The reverse of Right: with 5 items in 3 rows, Left from item 1 gives -2,
                    // then 6 - 2 - 1 = 3, the previous row in the last column. A cell past the end
                    // falls back to the last item.
                    sel = ((n + size.y - 1) / size.y) * size.y + sel - 1;
                    if (sel >= n) sel = n - 1;
                }
            } else {
                sel = n - 1;
            }
            break;
        default: break;
    }
    movedTo(sel);
    drawView();
}

void TCluster::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    // moveSel divides by size.y and wraps within the item count, so neither may be zero beyond
    // here.
    if (!(options & ofSelectable) || count() == 0 || size.y <= 0) return;
    if (event.what == evMouseDown) {
        const int i = findSel(makeLocal(event.mouse.where));
        if (i != -1) sel = i;
        drawView();
        // The item presses when the button is released over it.
        while (mouseEvent(event, evMouseMove)) {}
        // Released elsewhere, findSel gives another item or -1, and nothing is pressed.
        if (findSel(makeLocal(event.mouse.where)) == sel) press(sel);
        drawView();
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;
    const std::uint16_t key = ctrlToArrow(event.keyDown.keyCode);
    const bool focused = (state & sfFocused) != 0;
    // Without the focus, arrows are left uncleared for other views.
    if (key == term::kbUp || key == term::kbDown || key == term::kbRight || key == term::kbLeft) {
        if (focused) {
            moveSel(key);
            clearEvent(event);
        }
        return;
    }
    for (int i = 0; i < count(); ++i) {
        const char c = hotKey(strings[i]);
        if (c == 0) continue;
        // The plain letter counts when the cluster has the focus, or when the
        // focused view has passed it on.
        if (event.keyDown.keyCode == getAltCode(c) ||
            ((focused || (owner && owner->phase == Phase::postProcess)) && upper(event.keyDown.charCode()) == c)) {
            select();
            sel = i;
            movedTo(sel);
            press(sel);
            drawView();
            clearEvent(event);
            return;
        }
    }
    // Checked after the hot keys, and only with the focus, so a blank meant for another view
    // presses nothing here.
    if (focused && event.keyDown.charCode() == ' ') {
        press(sel);
        drawView();
        clearEvent(event);
    }
}

std::size_t TCluster::dataSize() { return sizeof(std::uint16_t); }

// The record must have room for the two bytes of value, which are copied in the machine's byte
// order.
void TCluster::copyDataTo(std::span<std::byte> rec) { std::memcpy(rec.data(), &value, sizeof value); }

void TCluster::copyDataFrom(std::span<const std::byte> rec) {
    std::memcpy(&value, rec.data(), sizeof value);
    drawView();
}
