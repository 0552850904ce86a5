// TMenuView: what the menu bar and the menu boxes share. While no menu is
// open, the view turns the keys of its items (F3, Alt+X, ...) into their
// commands and opens itself on a mouse press, an Alt+hot key or cmMenu.
// execute() is the modal menu loop: it opens submenus as TMenuBox views,
// follows keys and the mouse, and returns the chosen command (0 if none).
//
// An item is disabled exactly when its command is disabled in the program's
// command set, a submenu item when all of its items are; disabled items are
// drawn greyed and cannot be chosen. The flags follow cmCommandSetChanged.
#pragma once

#include <cstdint>

#include "platform/ui/views/menu.h"
#include "platform/ui/views/view.h"

class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent = nullptr);

    std::uint16_t execute() override;
    void handleEvent(TEvent& event) override;
    std::uint16_t getHelpCtx() override;    // the highlighted item's context while open
    TPalette& getPalette() const override;  // 1..6: app entries 2..7

    // The item of this menu whose hot key is `ch` (case-insensitive), or null.
    TMenuItem* findItem(char ch);
    // The command item, in this menu or any of its submenus, whose key is
    // `keyCode`, or null.
    TMenuItem* hotKey(std::uint16_t keyCode);
    // Where an item lies, in this view's coordinates.
    virtual TRect getItemRect(TMenuItem* item);
    // The view that shows a submenu of this one.
    virtual TMenuView* newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);

    // Sets each item's disabled flag from the command set of the program the
    // view runs in; true when one changed.
    bool updateMenu(TMenu* menu);
    void awaken() override;  // the items as the command set has them now

    TMenuView* parentMenu = nullptr;
    TMenu* menu = nullptr;
    TMenuItem* current = nullptr;  // the highlighted item; null when none is

protected:
    // The colours of an item: low byte name, high byte hot key.
    std::uint16_t itemColors(const TMenuItem& item, bool selected) const;
    bool isBar() const { return size.y == 1; }

    // While executing: open the highlighted submenu as soon as it is
    // highlighted (after Enter, Down, a hot key or a mouse press on the bar).
    bool autoSelect = false;

private:
    enum class Action { none, select, leave };
    // What one execute() keeps between two events.
    struct Execution {
        bool mouseActive = false;    // a button went down over this menu
        TMenuItem* shown = nullptr;  // the item drawn highlighted
        std::uint16_t result = 0;    // the command chosen; 0 while none is
    };

    bool openDefault_ = false;  // the next execute() opens the default submenu at once

    TMenuView* topMenu();
    TMenuItem* itemAt(TPoint global);      // the item under a screen point, or null
    bool mouseInMenus(TPoint global);      // over this menu or one of its parents
    bool mouseInOwnerItem(TPoint global);  // over the parent's highlighted item
    void moveCurrent(bool forwards);       // to the next or previous selectable item
    bool selectable(const TMenuItem* item) const;
    // execute()'s steps: the highlighted item at the start (true: wait for
    // an event first), what an event asks for, and doing it (opening the
    // highlighted submenu or choosing its command).
    bool beginExecution();
    Action actionFor(TEvent& event, Execution& run);
    Action handleMouse(const TEvent& event, Execution& run);
    Action carryOut(TEvent& event, Action action, std::uint16_t& result);
    Action handleKey(TEvent& event, std::uint16_t& result);
    Action toggle(TEvent& event);                // F10 or cmMenu while open
    std::uint16_t openSubMenu(TMenuItem* item);  // runs its box, returns the command chosen there
    void open(TEvent& event);                    // runs the menu on `event` and posts the chosen command
};
