// TMenuBox: a framed box with one line per item (" name   key text") and
// ├───┤ lines for separators. Its size comes from the items; the bounds
// given to the constructor only say where it may go: the box sits at their
// top-left corner and moves left or up only as far as it must to stay inside
// them. The size is known right after construction. A box does not own its
// menu (a submenu belongs to its parent's menu; a free-standing box's menu
// is deleted by whoever made it).
#pragma once

#include "platform/ui/views/menuview.h"

class TMenuBox : public TMenuView {
public:
    TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;

    // The rectangle a box for `menu` takes within `bounds`.
    static TRect boxRect(const TRect& bounds, const TMenu* menu);
};
