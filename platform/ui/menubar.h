// TMenuBar: the one-line menu at the top of the screen. Its items stand left
// to right, each as a blank, the name and a blank, from column 1 on. F10 (or
// cmMenu) highlights the first item, Alt+hot key opens that item's submenu,
// a mouse press opens the submenu under the mouse. The bar owns its menu.
#pragma once

#include "platform/ui/menuview.h"

class TMenuBar : public TMenuView {
public:
    TMenuBar(const TRect& bounds, TMenu* aMenu);
    TMenuBar(const TRect& bounds, TSubMenu& aMenu);  // makes a TMenu of the chain
    ~TMenuBar() override;  // deletes the menu

    void draw() override;
    TRect getItemRect(TMenuItem* item) override;
};
