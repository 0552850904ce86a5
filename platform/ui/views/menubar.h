// TMenuBar: the one-line menu at the top of the screen. Its items stand left
// to right, each as a blank, the name and a blank, from column 1 on. F10 (or
// cmMenu) opens the submenu of the default item (the first, or the one last
// used), Alt+hot key opens that item's submenu, a mouse press the submenu
// under the mouse. F10 in a box closes the box and leaves the bar
// highlighted; F10 on the bar closes it. The bar owns its menu.
#pragma once

#include "platform/ui/views/menuview.h"

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    TMenuBar(const TRect& bounds, TSubMenu& aMenu);  // makes a TMenu of the chain
    ~TMenuBar() override;                            // deletes the menu

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};
