/*
 * Lays out and draws a vertical menu: a top border, one row for each item and a bottom border.
 * boxRect fixes size and place before the base class is constructed, so it is static and works
 * from the menu and the bounds alone. draw and getItemRect rely on the margins and row count it
 * adds up, so a change to the layout has to be made in all three.
 */
#include "platform/ui/views/menubox.h"

#include <algorithm>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/drawbuffer.h"

namespace {

// Box-drawing characters of code page 437.
constexpr std::uint8_t kHorizontal = term::cp437Byte(U'─'), kVertical = term::cp437Byte(U'│');
constexpr std::uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9;
constexpr std::uint8_t kTeeRight = term::cp437Byte(U'├'), kTeeLeft = term::cp437Byte(U'┤');
constexpr std::uint8_t kSubMenuArrow = term::cp437Byte(U'►');

// A line of the frame: a blank margin, the left character, the fill, the
// right character and a blank margin.
void frameLine(TDrawBuffer& b, int width, std::uint8_t left, std::uint8_t fill, std::uint8_t right, std::uint8_t attr) {
    b.moveChar(0, ' ', attr, 1);
    b.moveChar(1, left, attr, 1);
    // The fill leaves out two cells at either end: a width of 10 gives 6 cells, columns 2 to 7.
    b.moveChar(2, fill, attr, width - 4);
    b.moveChar(width - 2, right, attr, 1);
    b.moveChar(width - 1, ' ', attr, 1);
}

}  // namespace

TRect TMenuBox::boxRect(const TRect& bounds, const TMenu* menu) {
    // Three cells before the name (margin, frame, blank), three after the
    // line (blank, frame, margin); the key text or the submenu arrow two
    // cells after the longest name.
    int w = 10, h = 2;
    // Without items the box keeps its minimum of ten columns and the two border rows.
    if (menu != nullptr) {
        for (const TMenuItem* p = menu->items; p != nullptr; p = p->next) {
            if (!p->isSeparator()) {
                // A name of 6 with the key text "F3" gives 6 + 6 + 2 + 2 = 16. draw then puts the
                // name in columns 3 to 8 and the key text in 11 and 12, leaving blank, frame and
                // margin in 13 to 15.
                int l = cstrlen(p->name) + 6;
                if (p->isSubMenu())
                    l += 3;
                else if (!p->param.empty())
                    l += static_cast<int>(p->param.size()) + 2;
                w = std::max(w, l);
            }
            // Separators count as well, since each takes a row.
            ++h;
        }
    }
    TRect r;
    // Without enough room to the right, the box is aligned to the right edge instead: bounds from
    // 70 to 80 and w = 16 give 64 to 80. The rows below follow the same rule with the bottom edge.
    if (bounds.a.x + w <= bounds.b.x) {
        r.a.x = bounds.a.x;
        r.b.x = bounds.a.x + w;
    } else {
        r.a.x = bounds.b.x - w;
        r.b.x = bounds.b.x;
    }
    if (bounds.a.y + h <= bounds.b.y) {
        r.a.y = bounds.a.y;
        r.b.y = bounds.a.y + h;
    } else {
        r.a.y = bounds.b.y - h;
        r.b.y = bounds.b.y;
    }
    return r;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TMenuView(boxRect(bounds, aMenu), aMenu, aParentMenu) {
    state |= sfShadow;
    options |= ofPreProcess;
}

void TMenuBox::draw() {
    const std::uint8_t normal = mapColor(1);
    TDrawBuffer b;
    int y = 0;
    frameLine(b, size.x, kTopLeft, kHorizontal, kTopRight, normal);
    writeBuf(0, y++, size.x, 1, b);
    if (menu != nullptr) {
        for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
            if (p->isSeparator()) {
                frameLine(b, size.x, kTeeRight, kHorizontal, kTeeLeft, normal);
            } else {
                frameLine(b, size.x, kVertical, ' ', kVertical, normal);
                const std::uint16_t colors = itemColors(*p, p == current);
                // itemColors packs two attributes: the low byte colours the name, the high byte
                // its hot key.
                const std::uint8_t text = colors & 0xFF;
                // Colours the whole row between the frame sides, so a highlight spans more than
                // the name; it has to come before the texts, which it would otherwise erase.
                b.moveChar(2, ' ', text, size.x - 4);
                b.moveCStr(3, p->name, colors);
                if (p->isSubMenu())
                    b.moveChar(size.x - 4, kSubMenuArrow, text, 1);
                else if (!p->param.empty())
                    b.moveStr(size.x - 3 - static_cast<int>(p->param.size()), p->param, text);
            }
            writeBuf(0, y++, size.x, 1, b);
        }
    }
    frameLine(b, size.x, kBottomLeft, kHorizontal, kBottomRight, normal);
    writeBuf(0, y, size.x, 1, b);
}

TRect TMenuBox::getItemRect(TMenuItem* item) {
    int y = 1;
    // y starts below the top border and moves on for separators too, matching draw: the third
    // entry gets row 3. The columns are those the highlight fills, so the frame and margins belong
    // to no item.
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next, ++y)
        if (p == item) return TRect(2, y, size.x - 2, y + 1);
    return TRect(0, 0, 0, 0);
}
