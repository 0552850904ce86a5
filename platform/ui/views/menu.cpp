/*
 * Builds and tears down a tree of menus: items chain through next, and a submenu item points to a
 * TMenu with a chain of its own. The + operators link nodes in place and return their left
 * operand, so a long expression keeps yielding its head, which a TMenu then takes as its list.
 */
#include "platform/ui/views/menu.h"

#include <utility>

TMenuItem::TMenuItem(std::string aName, std::uint16_t aCommand, std::uint16_t aKeyCode, std::uint16_t aHelpCtx,
                     std::string aParam, TMenuItem* aNext)
    : next(aNext), name(std::move(aName)), command(aCommand), keyCode(aKeyCode), helpCtx(aHelpCtx),
      param(std::move(aParam)) {}

TMenuItem::TMenuItem(std::string aName, std::uint16_t aKeyCode, TMenu& aSubMenu, std::uint16_t aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext), name(std::move(aName)), keyCode(aKeyCode), helpCtx(aHelpCtx), subMenu(&aSubMenu) {}

// Leaves next alone because the loop in ~TMenu walks the siblings; deleting them here too would
// free them twice.
TMenuItem::~TMenuItem() { delete subMenu; }

void TMenuItem::append(TMenuItem* item) {
    TMenuItem* last = this;
    while (last->next != nullptr) last = last->next;
    last->next = item;
}

TSubMenu::TSubMenu(std::string aName, std::uint16_t aKeyCode, std::uint16_t aHelpCtx)
    : TMenuItem(std::move(aName), aKeyCode, *new TMenu, aHelpCtx) {}

TMenu::TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}

TMenu::TMenu(TMenuItem& itemList, TMenuItem& theDefault) : items(&itemList), deflt(&theDefault) {}

TMenu::~TMenu() {
    // Iterative, so a long list cannot exhaust the stack.
    while (items != nullptr) {
        // Read before the delete, since the link lives inside the item.
        TMenuItem* next = items->next;
        delete items;
        items = next;
    }
}

TMenuItem& newLine() { return *new TMenuItem({}, 0, 0); }

TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
    // The item goes into the submenu that was added last.
    TMenuItem* target = &s;
    // Runs to the end of the chain without stopping at the first match: once B is appended to A,
    // an item added to A lands in B's menu.
    for (TMenuItem* p = &s; p != nullptr; p = p->next)
        if (p->isSubMenu()) target = p;
    TMenu* menu = target->subMenu;
    if (menu->items == nullptr) {
        menu->items = &i;
        menu->deflt = &i;
    } else {
        menu->items->append(&i);
    }
    return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
    s1.append(&s2);
    return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
    i1.append(&i2);
    return i1;
}
