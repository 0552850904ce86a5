/*
 * Draws the menu as a single row and reports where each name sits in it. draw and getItemRect walk
 * the items separately but must agree on the layout, because the base class finds the item under
 * the mouse through getItemRect.
 */
#include "platform/ui/views/menubar.h"

#include "platform/ui/views/drawbuffer.h"

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu) {
    growMode = gfGrowHiX;
    options |= ofPreProcess;  // its keys act before the focused view sees them
}

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

TMenuBar::~TMenuBar() { delete menu; }

void TMenuBar::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', mapColor(1), size.x);
    if (menu != nullptr) {
        int x = 1;
        for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
            if (p->isSeparator()) continue;
            const int len = cstrlen(p->name);
            // The name's last column, x + len, must lie inside the view: at x = 1 a name of 5
            // needs a width of at least 7.
            if (x + len < size.x) {
                const std::uint16_t colors = itemColors(*p, p == current);
                b.moveChar(x, ' ', colors & 0xFF, 1);
                b.moveCStr(x + 1, p->name, colors);
                b.moveChar(x + len + 1, ' ', colors & 0xFF, 1);
            }
            // Advances even past a name that was not drawn, which keeps the columns in step with
            // getItemRect.
            x += len + 2;
        }
    }
    writeBuf(0, 0, size.x, 1, b);
}

TRect TMenuBar::getItemRect(TMenuItem* item) {
    // Each item is a blank, its name and a blank, the first from column 1 on.
    TRect r(1, 0, 1, 1);
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (p->isSeparator()) continue;
        r.a.x = r.b.x;
        r.b.x += cstrlen(p->name) + 2;
        if (p == item) return r;
    }
    return TRect(0, 0, 0, 0);
}
