#include "platform/ui/views/history.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/data/historystore.h"
#include "platform/ui/views/group.h"
#include "platform/ui/views/historywindow.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/program.h"

namespace {

// Commands that only look at a view or take it down without an answer: the
// line's text is not an answer then.
bool isEndingCommand(std::uint16_t command) {
    return command != cmValid && command != cmCancel && command != cmReleasedFocus && command != cmClose;
}

}  // namespace

THistory::THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette& THistory::getPalette() const {
    static TPalette palette("\x16\x17", 2);
    return palette;
}

void THistory::draw() {
    // "▐↓▌": the arrow in the button colour, the half blocks in the sides' colour.
    TDrawBuffer b;
    b.moveCStr(0, "▐~↓~▌"_cp437, getColor(0x0102));
    writeLine(0, 0, size.x, size.y, b);
}

void THistory::recordHistory(const std::string& s) {
    if (TProgram* p = program()) p->histories().add(historyId, s);
}

THistoryWindow* THistory::initHistoryWindow(const TRect& bounds) {
    TProgram* p = program();
    auto* w = new THistoryWindow(bounds, p ? &p->histories() : nullptr, historyId);
    // The window shows the hint of the line it serves.
    w->helpCtx = link->getHelpCtx();
    if (w->helpCtx == hcNoContext && owner) w->helpCtx = owner->getHelpCtx();
    return w;
}

void THistory::openWindow() {
    recordHistory(link->data);
    // Over the line and below it, one cell wider on each side: the frame's
    // top edge sits above the line, so the list's first row (the text just
    // recorded) covers the line itself. Clipped to the owner.
    TRect r = link->getBounds();
    r.a.x -= 1;
    r.b.x += 1;
    r.b.y += 7;
    r.a.y -= 1;
    r.intersect(owner->getExtent());
    r.b.y -= 1;
    THistoryWindow* window = initHistoryWindow(r);
    if (!window) return;
    if (owner->execView(window) == cmOK) {
        const std::string chosen = window->getSelection();
        link->data = chosen.substr(0, static_cast<std::size_t>(link->maxLen));
        link->selectAll(true);
        link->drawView();
    }
    destroy(window);
}

void THistory::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    const bool downInLine =
        event.what == evKeyDown && ctrlToArrow(event.keyDown.keyCode) == term::kbDown && (link->state & sfFocused);
    if (event.what == evMouseDown || downInLine) {
        if (link->focus()) openWindow();
        clearEvent(event);
    } else if (event.what == evBroadcast) {
        if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
            event.message.command == cmRecordHistory)
            recordHistory(link->data);
    }
}

bool THistory::valid(std::uint16_t command) {
    if (isEndingCommand(command)) recordHistory(link->data);
    return true;
}
