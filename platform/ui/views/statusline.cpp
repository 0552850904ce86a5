/*
 * Shows the items that belong to the current help context and turns their keys and clicks into
 * commands. update follows the help context of the top view, and findItems then picks the matching
 * definition's list, which draw, itemAt and handleEvent all walk. A key becomes its command within
 * the same event, while a click puts a new command event in the queue. The line owns its chain of
 * definitions, and each definition owns its items.
 */
#include "platform/ui/views/statusline.h"

#include <utility>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/drawbuffer.h"
#include "platform/ui/views/menucolors.h"

namespace {

constexpr std::string_view kHintSeparator = "│ "_cp437;  // a vertical bar and a blank

}  // namespace

TStatusItem::TStatusItem(std::string aText, std::uint16_t aKeyCode, std::uint16_t aCommand, TStatusItem* aNext)
    : next(aNext), text(std::move(aText)), keyCode(aKeyCode), command(aCommand) {}

TStatusDef::TStatusDef(std::uint16_t aMin, std::uint16_t aMax, TStatusItem* aItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(aItems) {}

// Items are released one by one with delete, so they must come from new and belong to one
// definition only. The next pointer is read before its item is gone.
TStatusDef::~TStatusDef() {
    while (items != nullptr) {
        TStatusItem* following = items->next;
        delete items;
        items = following;
    }
}

// Appends to the last definition of the chain, not to d itself: in d1 + d2 + item the item goes to
// d2. Returning d lets such sums continue from the head of the chain.
TStatusDef& operator+(TStatusDef& d, TStatusItem& i) {
    TStatusDef* last = &d;
    while (last->next != nullptr) last = last->next;
    if (last->items == nullptr) {
        last->items = &i;
    } else {
        TStatusItem* p = last->items;
        while (p->next != nullptr) p = p->next;
        p->next = &i;
    }
    return d;
}

TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2) {
    TStatusDef* last = &d1;
    while (last->next != nullptr) last = last->next;
    last->next = &d2;
    return d1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
    // Pre-processing lets the line see keys ahead of the focused view; broadcasts are needed to
    // hear of changes to the command set.
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    findItems();
}

TStatusLine::~TStatusLine() {
    while (defs != nullptr) {
        TStatusDef* following = defs->next;
        delete defs;
        defs = following;
    }
}

TPalette& TStatusLine::getPalette() const {
    static TPalette palette("\x02\x03\x04\x05\x06\x07", 6);
    return palette;
}

std::string TStatusLine::hint(std::uint16_t) { return {}; }

// The first definition whose range holds helpCtx wins, both ends included, so a wide catch-all
// range belongs after the narrow ones. Without a match the list is empty, and neither keys nor
// clicks find an item.
void TStatusLine::findItems() {
    items = nullptr;
    for (TStatusDef* d = defs; d != nullptr; d = d->next) {
        if (helpCtx >= d->min && helpCtx <= d->max) {
            items = d->items;
            return;
        }
    }
}

void TStatusLine::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', mapColor(cNormal), size.x);
    int x = 0;
    for (TStatusItem* p = items; p != nullptr; p = p->next) {
        // An item without text takes no columns and cannot be clicked, but its key still works in
        // handleEvent.
        if (p->text.empty()) continue;
        const int len = cstrlen(p->text);
        if (x + len < size.x) {
            const bool enabled = commandEnabled(p->command);
            const bool selected = p == selected_;
            std::uint8_t text, key;
            if (!enabled) {
                text = key = selected ? cSelectedDisabled : cDisabled;
            } else if (selected) {
                text = cSelected;
                key = cShortcutSelected;
            } else {
                text = cNormal;
                key = cShortcut;
            }
            // The low byte colours the plain text, the high byte the marked shortcut. A disabled
            // item has the same colour in both, so its shortcut does not stand out.
            const std::uint16_t colors = static_cast<std::uint16_t>(mapColor(text) | (mapColor(key) << 8));
            b.moveChar(x, ' ', mapColor(text), 1);
            b.moveCStr(x + 1, p->text, colors);
            b.moveChar(x + len + 1, ' ', mapColor(text), 1);
        }
        // Each item takes its text plus a blank on both sides: a length of 7 at column 0 fills 0
        // to 8, and the next item starts at 9. itemAt counts the same widths, so the two must
        // change together.
        x += len + 2;
    }
    // The separator takes two cells, so this leaves at least one for the hint and keeps the length
    // passed to substr positive.
    if (x < size.x - 2) {
        const std::string text = hint(helpCtx);
        if (!text.empty()) {
            b.moveStr(x, kHintSeparator, mapColor(cNormal));
            x += static_cast<int>(kHintSeparator.size());
            b.moveStr(x, std::string_view(text).substr(0, size.x - x), mapColor(cNormal));
        }
    }
    writeBuf(0, 0, size.x, 1, b);
}

TStatusItem* TStatusLine::itemAt(int column) {
    int x = 0;
    for (TStatusItem* p = items; p != nullptr; p = p->next) {
        if (p->text.empty()) continue;
        const int end = x + cstrlen(p->text) + 2;
        if (column >= x && column < end) return p;
        x = end;
    }
    return nullptr;
}

void TStatusLine::trackMouse(TEvent& event) {
    // Highlight the item under the mouse while the button is held; the
    // command follows when the button is released over an item.
    do {
        TPoint local = makeLocal(event.mouse.where);
        TStatusItem* p = local.y == 0 ? itemAt(local.x) : nullptr;
        if (p != selected_) {
            selected_ = p;
            drawView();
        }
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    // selected_ dates from the last pass of the loop, before the event that ended it.
    TStatusItem* chosen = event.what == evMouseUp ? selected_ : nullptr;  // not when the input ended
    if (chosen != nullptr) {
        // The release event tells where the button came up.
        TPoint local = makeLocal(event.mouse.where);
        if (local.y != 0 || itemAt(local.x) != chosen) chosen = nullptr;
    }
    selected_ = nullptr;
    drawView();
    // A disabled item can be highlighted but sends nothing.
    if (chosen != nullptr && commandEnabled(chosen->command)) {
        TEvent command;
        command.what = evCommand;
        command.message.command = chosen->command;
        command.message.infoPtr = nullptr;
        putEvent(command);
    }
    // The click is used up even when no item was chosen.
    clearEvent(event);
}

void TStatusLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: trackMouse(event); break;
        case evKeyDown:
            for (TStatusItem* p = items; p != nullptr; p = p->next) {
                // A key whose item is disabled stays a key event and goes on to the other views.
                if (p->keyCode == event.keyDown.keyCode && commandEnabled(p->command)) {
                    // Turned into the command in place: the program hands keys
                    // to the status line before anyone else sees them.
                    event.what = evCommand;
                    event.message.command = p->command;
                    event.message.infoPtr = nullptr;
                    return;
                }
            }
            break;
        case evBroadcast:
            // Whether a command is enabled decides its item's colours.
            if (event.message.command == cmCommandSetChanged) drawView();
            break;
        default: break;
    }
}

void TStatusLine::update() {
    TView* top = TopView();
    const std::uint16_t ctx = top != nullptr ? top->getHelpCtx() : std::uint16_t{hcNoContext};
    if (ctx != helpCtx) {
        // The new context must be stored first, because findItems selects by it and draw passes it
        // to hint.
        helpCtx = ctx;
        findItems();
        drawView();
    }
}
