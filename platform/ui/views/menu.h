// Menu data: items, submenus and menus, built with `+` chains:
//
//   *new TSubMenu("~D~atei", kbNoKey)
//       + *new TMenuItem("~L~aden...", 103, kbF3, 3001, "F3")
//       + newLine()
//       + *new TMenuItem("~E~nde", cmQuit, kbAltX, 3003, "ALT+X")
//   + *new TSubMenu("~H~ilfe", kbNoKey)
//       + *new TMenuItem("I~n~fo", 104, kbShiftF10, 3011, "Shift+F10");
//
// A TSubMenu + TMenuItem adds the item to the last submenu of the chain; a
// TSubMenu + TSubMenu appends the second submenu after the first; a
// TMenuItem + TMenuItem appends to a flat list (a local menu). Every part of
// a chain is allocated with new; the TMenu made from the chain owns all of it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/constants.h"

struct TMenu;

class TMenuItem {
public:
    // A command item; `param` is the key text shown at the right.
    TMenuItem(std::string name, std::uint16_t command, std::uint16_t keyCode, std::uint16_t helpCtx = hcNoContext,
              std::string param = {}, TMenuItem* next = nullptr);
    // An item that opens `subMenu` (allocated with new; owned by the item).
    TMenuItem(std::string name, std::uint16_t keyCode, TMenu& subMenu, std::uint16_t helpCtx = hcNoContext,
              TMenuItem* next = nullptr);
    virtual ~TMenuItem();  // deletes the submenu, not the items after this one
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    bool isSeparator() const { return name.empty(); }
    bool isSubMenu() const { return subMenu != nullptr; }
    // Adds `item` (and whatever follows it) at the end of this item's chain.
    void append(TMenuItem* item);

    TMenuItem* next = nullptr;
    std::string name;           // with "~x~" hot-key marks; empty iff a separator
    std::uint16_t command = 0;  // 0 for separators and submenu items
    bool disabled = false;      // kept equal to !commandEnabled(command); for submenus: all items disabled
    std::uint16_t keyCode = 0;  // the key that fires the command while no menu is open
    std::uint16_t helpCtx = hcNoContext;
    std::string param;         // key text shown at the right (command items only)
    TMenu* subMenu = nullptr;  // non-null iff this item opens a submenu
};

// An item that opens a submenu; items added with `+` go into that submenu.
class TSubMenu : public TMenuItem {
public:
    TSubMenu(std::string name, std::uint16_t keyCode, std::uint16_t helpCtx = hcNoContext);
};

// A list of items and the one highlighted first when the menu opens.
struct TMenu {
    TMenu() = default;
    explicit TMenu(TMenuItem& itemList);  // deflt = the first item
    TMenu(TMenuItem& itemList, TMenuItem& theDefault);
    ~TMenu();  // deletes every item of the list (and so their submenus)
    TMenu(const TMenu&) = delete;
    TMenu& operator=(const TMenu&) = delete;

    TMenuItem* items = nullptr;
    TMenuItem* deflt = nullptr;
};

// A separator line (an item without a name).
TMenuItem& newLine();

TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);
