#include "platform/ui/views/menuview.h"

#include <cctype>

#include "platform/terminal/keycodes.h"
#include "platform/ui/views/group.h"
#include "platform/ui/views/menubox.h"
#include "platform/ui/views/menucolors.h"
#include "platform/ui/views/program.h"

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// An event goes back to the front of the queue, so the next getEvent (of a
// parent menu, or of the menu about to run) sees it before any other.
void putBack(const TView* menu, const TEvent& e) {
    if (TProgram* program = menu->program()) program->unGetEvent(e);
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    eventMask |= evBroadcast;
}

void TMenuView::awaken() {
    if (menu != nullptr) updateMenu(menu);
}

TPalette& TMenuView::getPalette() const {
    static TPalette palette("\x02\x03\x04\x05\x06\x07", 6);
    return palette;
}

std::uint16_t TMenuView::itemColors(const TMenuItem& item, bool selected) const {
    std::uint8_t name, key;
    if (item.disabled) {
        name = key = selected ? cSelectedDisabled : cDisabled;
    } else if (selected) {
        name = cSelected;
        key = cShortcutSelected;
    } else {
        name = cNormal;
        key = cShortcut;
    }
    return static_cast<std::uint16_t>(mapColor(name) | (mapColor(key) << 8));
}

bool TMenuView::updateMenu(TMenu* aMenu) {
    bool changed = false;
    for (TMenuItem* p = aMenu->items; p != nullptr; p = p->next) {
        if (p->isSeparator()) continue;
        bool disabled;
        if (p->isSubMenu()) {
            if (updateMenu(p->subMenu)) changed = true;
            // A submenu is disabled when it offers nothing to choose.
            disabled = true;
            bool any = false;
            for (TMenuItem* q = p->subMenu->items; q != nullptr; q = q->next) {
                if (q->isSeparator()) continue;
                any = true;
                if (!q->disabled) disabled = false;
            }
            if (!any) disabled = false;
        } else {
            disabled = !commandEnabled(p->command);
        }
        if (disabled != p->disabled) {
            p->disabled = disabled;
            changed = true;
        }
    }
    return changed;
}

TMenuItem* TMenuView::findItem(char ch) {
    if (ch == 0 || menu == nullptr) return nullptr;
    ch = upper(ch);
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (p->isSeparator() || p->disabled) continue;
        char key = ::hotKey(p->name);
        if (key != 0 && upper(key) == ch) return p;
    }
    return nullptr;
}

namespace {

TMenuItem* findKey(TMenu* menu, std::uint16_t keyCode) {
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (p->isSubMenu()) {
            if (TMenuItem* q = findKey(p->subMenu, keyCode)) return q;
        } else if (!p->isSeparator() && p->keyCode != term::kbNoKey && p->keyCode == keyCode) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace

TMenuItem* TMenuView::hotKey(std::uint16_t keyCode) {
    if (menu == nullptr || keyCode == term::kbNoKey) return nullptr;
    return findKey(menu, keyCode);
}

TRect TMenuView::getItemRect(TMenuItem*) { return TRect(0, 0, 0, 0); }

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent) {
    return new TMenuBox(bounds, aMenu, aParent);
}

std::uint16_t TMenuView::getHelpCtx() {
    // The innermost highlighted item that has a context of its own.
    for (TMenuView* c = this; c != nullptr; c = c->parentMenu) {
        if (c->current != nullptr && !c->current->isSeparator() && c->current->helpCtx != hcNoContext)
            return c->current->helpCtx;
    }
    return TView::getHelpCtx();
}

TMenuView* TMenuView::topMenu() {
    TMenuView* p = this;
    while (p->parentMenu != nullptr) p = p->parentMenu;
    return p;
}

TMenuItem* TMenuView::itemAt(TPoint global) {
    if (menu == nullptr || !mouseInView(global)) return nullptr;
    TPoint local = makeLocal(global);
    for (TMenuItem* p = menu->items; p != nullptr; p = p->next) {
        if (!p->isSeparator() && getItemRect(p).contains(local)) return p;
    }
    return nullptr;
}

bool TMenuView::mouseInMenus(TPoint global) {
    for (TMenuView* p = parentMenu; p != nullptr; p = p->parentMenu)
        if (p->mouseInView(global)) return true;
    return false;
}

bool TMenuView::mouseInOwnerItem(TPoint global) {
    if (parentMenu == nullptr || parentMenu->current == nullptr) return false;
    return parentMenu->getItemRect(parentMenu->current).contains(parentMenu->makeLocal(global));
}

bool TMenuView::selectable(const TMenuItem* item) const { return item != nullptr && !item->isSeparator(); }

void TMenuView::moveCurrent(bool forwards) {
    if (menu == nullptr || menu->items == nullptr) return;
    TMenuItem* start = current != nullptr ? current : menu->items;
    TMenuItem* p = start;
    do {
        if (forwards) {
            p = p->next != nullptr ? p->next : menu->items;
        } else {
            // The previous item of a singly linked list: walk from the start.
            TMenuItem* prev = menu->items;
            if (p == menu->items) {
                while (prev->next != nullptr) prev = prev->next;
            } else {
                while (prev->next != p) prev = prev->next;
            }
            p = prev;
        }
    } while (!selectable(p) && p != start);
    if (selectable(p)) current = p;
}

TMenuView::Action TMenuView::handleKey(TEvent& e, std::uint16_t& result) {
    const std::uint16_t key = ctrlToArrow(e.keyDown.keyCode);
    switch (key) {
        case term::kbUp:
        case term::kbDown:
            if (!isBar())
                moveCurrent(key == term::kbDown);
            else if (key == term::kbDown)
                autoSelect = true;
            return Action::none;
        case term::kbLeft:
        case term::kbRight:
            if (isBar()) {
                moveCurrent(key == term::kbRight);
                return Action::none;
            }
            // In a box under the bar the arrows move along the bar (the bar
            // gets the key again); a box under a box closes on Left.
            if (parentMenu != nullptr && parentMenu->isBar()) return Action::leave;
            if (parentMenu != nullptr && key == term::kbLeft) {
                clearEvent(e);
                return Action::leave;
            }
            return Action::none;
        case term::kbHome:
        case term::kbEnd:
            if (menu != nullptr && menu->items != nullptr) {
                current = nullptr;
                if (key == term::kbHome) {
                    for (TMenuItem* p = menu->items; p != nullptr && current == nullptr; p = p->next)
                        if (selectable(p)) current = p;
                } else {
                    for (TMenuItem* p = menu->items; p != nullptr; p = p->next)
                        if (selectable(p)) current = p;
                }
            }
            return Action::none;
        case term::kbF10: return toggle(e);
        case term::kbEnter:
            if (isBar()) autoSelect = true;
            return Action::select;
        case term::kbEsc:
            // Esc closes a box under a box and a menu of its own; in a box
            // under the bar it closes the bar as well.
            if (parentMenu == nullptr || !parentMenu->isBar()) clearEvent(e);
            return Action::leave;
        default: break;
    }

    TMenuView* target = this;
    char ch = getAltChar(e.keyDown.keyCode);
    if (ch == 0)
        ch = static_cast<char>(e.keyDown.charCode());
    else
        target = topMenu();
    if (TMenuItem* p = target->findItem(ch)) {
        if (target == this) {
            if (isBar()) autoSelect = true;
            current = p;
            return Action::select;
        }
        // A hot key of the bar: let the bar open that submenu.
        if (parentMenu != target || parentMenu->current != p) return Action::leave;
        return Action::none;
    }
    // The keys of the items act while a menu is open, too.
    TMenuItem* p = topMenu()->hotKey(e.keyDown.keyCode);
    if (p != nullptr && commandEnabled(p->command)) {
        result = p->command;
        clearEvent(e);
        return Action::leave;
    }
    return Action::none;
}

std::uint16_t TMenuView::openSubMenu(TMenuItem* item) {
    TRect r = getItemRect(item);
    r.a.x += origin.x;
    r.a.y = r.b.y + origin.y;
    r.b = owner->size;
    if (isBar()) r.a.x--;  // the box's frame lines up with the highlighted name
    TMenuView* box = topMenu()->newSubView(r, item->subMenu, this);
    std::uint16_t command = owner->execView(box);
    destroy(box);
    return command;
}

TMenuView::Action TMenuView::toggle(TEvent& e) {
    // F10 in a box closes the boxes and leaves the bar highlighted; on the
    // bar itself (or in a menu of its own) it closes the menu.
    clearEvent(e);
    for (TMenuView* p = parentMenu; p != nullptr; p = p->parentMenu) p->autoSelect = false;
    if (parentMenu != nullptr && !parentMenu->isBar() && topMenu()->isBar()) {
        // A box under a box passes F10 on, so every box up to the bar closes.
        TEvent again;
        again.what = evCommand;
        again.message.command = cmMenu;
        putBack(this, again);
    }
    return Action::leave;
}

bool TMenuView::beginExecution() {
    // Opened by F10 or cmMenu: the default item's submenu opens at once,
    // before any event arrives.
    autoSelect = openDefault_;
    const bool waitForEvent = !openDefault_;
    openDefault_ = false;
    if (menu != nullptr) updateMenu(menu);
    current = menu != nullptr ? menu->deflt : nullptr;
    if (!selectable(current)) {
        current = nullptr;
        moveCurrent(true);
    }
    drawView();
    return waitForEvent;
}

TMenuView::Action TMenuView::handleMouse(const TEvent& e, Execution& run) {
    switch (e.what) {
        case evMouseDown:
            if (!mouseInView(e.mouse.where) && !mouseInOwnerItem(e.mouse.where)) return Action::leave;
            current = itemAt(e.mouse.where);
            run.mouseActive = true;
            if (isBar()) autoSelect = true;
            return Action::none;
        case evMouseUp:
            current = itemAt(e.mouse.where);
            if (mouseInOwnerItem(e.mouse.where)) {
                // Released over the item that opened this box: it stays open.
                current = menu->deflt;
            } else if (current != nullptr) {
                // Releasing over an open submenu's own item keeps it open.
                if (!(current->isSubMenu() && current == run.shown && autoSelect)) return Action::select;
            } else if (run.mouseActive && (!mouseInView(e.mouse.where) || isBar())) {
                return Action::leave;  // released outside the menus or beside the bar's names
            }
            return Action::none;
        case evMouseMove:
            if (e.mouse.buttons == 0) return Action::none;
            if (mouseInView(e.mouse.where) || mouseInOwnerItem(e.mouse.where)) {
                current = itemAt(e.mouse.where);
                if (isBar()) autoSelect = true;
            } else if (mouseInMenus(e.mouse.where)) {
                return Action::leave;  // the parent follows the mouse
            } else if (!isBar()) {
                current = nullptr;
            }
            return Action::none;
        default: return Action::none;
    }
}

TMenuView::Action TMenuView::actionFor(TEvent& e, Execution& run) {
    switch (e.what) {
        case evMouseDown:
        case evMouseUp:
        case evMouseMove: return handleMouse(e, run);
        case evKeyDown: return handleKey(e, run.result);
        case evCommand: return e.message.command == cmMenu ? toggle(e) : Action::leave;
        default: return Action::none;
    }
}

TMenuView::Action TMenuView::carryOut(TEvent& e, Action action, std::uint16_t& result) {
    const bool wantsOpen = action == Action::select || (action == Action::none && autoSelect);
    if (wantsOpen && current != nullptr && current->isSubMenu() && !current->disabled) {
        // The box sees the mouse event that opened it.
        if (e.what & (evMouseDown | evMouseMove)) putBack(this, e);
        result = openSubMenu(current);
        if (result == 0) return action;
        clearEvent(e);
        return Action::leave;
    }
    if (action == Action::select && current != nullptr && !current->isSubMenu()) {
        if (current->disabled || !commandEnabled(current->command)) return Action::none;  // cannot be chosen
        result = current->command;
        clearEvent(e);
        return Action::leave;
    }
    return action;
}

std::uint16_t TMenuView::execute() {
    bool waitForEvent = beginExecution();
    Execution run;
    for (;;) {
        TEvent e;
        if (waitForEvent) {
            getEvent(e);
            const TProgram* program = this->program();
            if (program && program->hungUp()) break;  // no more input will come
        }
        waitForEvent = true;
        const Action action = actionFor(e, run);
        if (current != run.shown) {
            run.shown = current;
            drawView();
        }
        if (carryOut(e, action, run.result) == Action::leave) {
            // An event this menu did not consume goes back to the parent
            // menu; a command also goes on to the program.
            if (e.what != evNothing && (parentMenu != nullptr || e.what == evCommand)) putBack(this, e);
            break;
        }
    }

    if (current != nullptr) menu->deflt = current;
    current = nullptr;
    drawView();
    return run.result;
}

void TMenuView::open(TEvent& event) {
    // execute() starts with the mouse press or hot key that opened the menu;
    // F10 and cmMenu open the default item's submenu.
    if (event.what == evCommand)
        openDefault_ = true;
    else
        putBack(this, event);
    std::uint16_t command = owner->execView(this);
    if (command != 0 && commandEnabled(command)) {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = nullptr;
        putEvent(e);
    }
    clearEvent(event);
}

void TMenuView::handleEvent(TEvent& event) {
    if (menu == nullptr) return;
    // The command set may have changed since the last cmCommandSetChanged
    // (that broadcast comes with the next idle pass): look at it now.
    if ((event.what & (evMouseDown | evKeyDown | evCommand)) && updateMenu(menu)) drawView();
    switch (event.what) {
        case evMouseDown: open(event); break;
        case evKeyDown:
            if (findItem(getAltChar(event.keyDown.keyCode)) != nullptr) {
                open(event);
            } else if (event.keyDown.keyCode == term::kbF10 && isBar()) {
                event.what = evCommand;  // as cmMenu when no status item maps F10
                event.message.command = cmMenu;
                open(event);
            } else if (TMenuItem* p = hotKey(event.keyDown.keyCode); p != nullptr && commandEnabled(p->command)) {
                event.what = evCommand;
                event.message.command = p->command;
                event.message.infoPtr = nullptr;
                putEvent(event);
                clearEvent(event);
            }
            break;
        case evCommand:
            if (event.message.command == cmMenu) open(event);
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged && updateMenu(menu)) drawView();
            break;
        default: break;
    }
}
