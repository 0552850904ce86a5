// TView: geometry, state and focus, events, commands and the data record.
// Drawing and colours are in view_write.cpp, dragging in view_drag.cpp.
#include "platform/ui/views/view.h"

#include <climits>

#include "platform/ui/views/group.h"
#include "platform/ui/views/program.h"

namespace {

bool hungUp(const TView* view) {
    const TProgram* program = view->program();
    return program && program->hungUp();
}

// v limited to lo..hi; lo wins when the limits cross.
int range(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

TView::TView(const TRect& bounds) { setBounds(bounds); }

// By now the derived parts are gone and the owner sees a bare TView; destroy() takes the view out
// earlier for that reason.
TView::~TView() {
    if (owner) owner->remove(this);
}

TProgram* TView::program() const {
    const TView* root = this;
    while (root->owner) root = root->owner;
    // The cast gives null when the root is an ordinary view, so callers must test the result. The
    // const_cast lets const methods hand out a program that can be changed.
    return dynamic_cast<TProgram*>(const_cast<TView*>(root));
}

// --- Geometry -------------------------------------------------------------

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(0, 0, size.x, size.y); }

TRect TView::getClipRect() const {
    // The part of the view that its owners do not cut off, in its own coordinates.
    TRect r = getExtent();
    // Sums the origins passed on the way up, so the clipped rectangle can be moved back at the
    // end. A 10x4 view at (5, 2) in a root 12 wide and 10 high becomes (5, 2, 12, 6) after the cut
    // and returns as (0, 0, 7, 4).
    TPoint offset;
    for (const TView* v = this; v->owner; v = v->owner) {
        r.move(v->origin.x, v->origin.y);
        offset += v->origin;
        // Must follow the move: the owner's extent is in the owner's coordinates.
        r.intersect(v->owner->getExtent());
    }
    r.move(-offset.x, -offset.y);
    return r;
}

// Stores the bounds as given, with neither size limits nor a repaint; the b corner lies just
// outside the view.
void TView::setBounds(const TRect& bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

void TView::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    drawView();
}

// Only computes the new bounds; applying them is left to the caller. The owner must already have
// its new size, since the old one is derived from it.
void TView::calcBounds(TRect& bounds, TPoint delta) {
    bounds = getBounds();
    if (!owner) return;
    // An edge with its grow flag follows the owner: by the same amount, or
    // (gfGrowRel) in proportion to the owner's old and new size.
    auto grow = [this](int& edge, int ownerSize, int d) {
        const int oldSize = ownerSize - d;
        // Adding half the old size rounds to the nearest cell: when the owner grows from 80 to
        // 100, edge 43 becomes (4300 + 40) / 80 = 54. An old size of 0 cannot be divided by, so
        // the edge is shifted instead.
        if ((growMode & gfGrowRel) && oldSize > 0)
            edge = (edge * ownerSize + oldSize / 2) / oldSize;
        else
            edge += d;
    };
    // With both flags of an axis and no gfGrowRel, the view moves and keeps its size; with only
    // the high one it stretches.
    if (growMode & gfGrowLoX) grow(bounds.a.x, owner->size.x, delta.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, owner->size.x, delta.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, owner->size.y, delta.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, owner->size.y, delta.y);
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    // The limits move the far edge and leave the near one: with a minimum width of 16, columns
    // 10..20 become 10..26.
    bounds.b.x = bounds.a.x + range(bounds.b.x - bounds.a.x, minSize.x, maxSize.x);
    bounds.b.y = bounds.a.y + range(bounds.b.y - bounds.a.y, minSize.y, maxSize.y);
}

void TView::sizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    max = owner ? owner->size : TPoint{INT_MAX, INT_MAX};
}

// The caller's rectangle is changed to the limited one. Bounds equal to the present ones cause no
// changeBounds() and so no repaint.
void TView::locate(TRect& bounds) {
    TPoint minSize, maxSize;
    sizeLimits(minSize, maxSize);
    bounds.b.x = bounds.a.x + range(bounds.b.x - bounds.a.x, minSize.x, maxSize.x);
    bounds.b.y = bounds.a.y + range(bounds.b.y - bounds.a.y, minSize.y, maxSize.y);
    if (bounds != getBounds()) changeBounds(bounds);
}

void TView::moveTo(int x, int y) {
    TRect r(x, y, x + size.x, y + size.y);
    locate(r);
}

void TView::growTo(int x, int y) {
    TRect r(origin.x, origin.y, origin.x + x, origin.y + y);
    locate(r);
}

TPoint TView::makeGlobal(TPoint source) const {
    for (const TView* v = this; v; v = v->owner) source += v->origin;
    return source;
}

TPoint TView::makeLocal(TPoint source) const {
    for (const TView* v = this; v; v = v->owner) source -= v->origin;
    return source;
}

bool TView::mouseInView(TPoint mouse) const { return getExtent().contains(makeLocal(mouse)); }

bool TView::containsMouse(const TEvent& event) const { return (state & sfVisible) && mouseInView(event.mouse.where); }

// --- Cursor ----------------------------------------------------------------
// The program places the terminal cursor from these fields when it flushes.

void TView::setCursor(int x, int y) { cursor = {x, y}; }

void TView::showCursor() { setState(sfCursorVis, true); }
void TView::hideCursor() { setState(sfCursorVis, false); }
void TView::normalCursor() { setState(sfCursorIns, false); }
void TView::blockCursor() { setState(sfCursorIns, true); }

// --- Events ----------------------------------------------------------------

void TView::handleEvent(TEvent& event) {
    // A click on a selectable view that is not selected selects it; the click
    // itself only counts when the view asks for it (ofFirstClick).
    if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable)) {
        // focus() runs in any case; if the current holder refuses to let go, the click is
        // swallowed even with ofFirstClick.
        if (!focus() || !(options & ofFirstClick)) clearEvent(event);
    }
}

void TView::getEvent(TEvent& event) {
    if (owner)
        owner->getEvent(event);
    else
        event = TEvent{};
}

void TView::putEvent(TEvent& event) {
    if (owner) owner->putEvent(event);
}

void TView::putCommand(std::uint16_t command) {
    TEvent event;
    event.what = evCommand;
    event.message.command = command;
    putEvent(event);
}

void TView::clearEvent(TEvent& event) {
    event.what = evNothing;
    // message() returns this pointer, so a sender learns which view took the event.
    event.message.infoPtr = this;
}

// Looks ahead by really taking the next event and then handing it back to the program.
bool TView::eventAvail() {
    TEvent event;
    getEvent(event);
    if (event.what == evNothing) return false;
    if (TProgram* p = program()) p->unGetEvent(event);
    return true;
}

bool TView::mouseEvent(TEvent& event, std::uint16_t mask) {
    do {
        getEvent(event);
        if (hungUp(this)) {
            // A lost terminal ends the wait like a release, but leaves evNothing so the caller can
            // tell them apart.
            event.what = evNothing;
            return false;
        }
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

// Events other than keys are dropped while waiting. After a hang-up it returns without a key, so
// callers must check event.what, as dragView does.
void TView::keyEvent(TEvent& event) {
    do {
        getEvent(event);
    } while (event.what != evKeyDown && !hungUp(this));
}

void TView::endModal(std::uint16_t command) {
    TView* top = TopView();
    // The test against this stops a modal view that is itself the top from calling itself forever.
    if (top && top != this) top->endModal(command);
}

std::uint16_t TView::execute() { return cmCancel; }

// --- Commands --------------------------------------------------------------

bool TView::commandEnabled(std::uint16_t command) const {
    const TProgram* p = program();
    return p == nullptr || p->commandEnabled(command);
}

// --- State and focus -------------------------------------------------------

void TView::setState(std::uint16_t aState, bool enable) {
    const std::uint16_t before = state;
    if (enable)
        state |= aState;
    else
        state &= ~aState;
    // A view without an owner just stores the bits; nobody is told and nothing is repainted.
    if (!owner) return;
    // Any change of state may change the look (also of a view that was just
    // hidden: what was under it shows again).
    if (state != before)
        if (TProgram* p = program()) p->requestRepaint();
    // Showing or hiding a selectable view can change which one should be current, so the owner
    // chooses again.
    if ((aState & sfVisible) && state != before && (options & ofSelectable)) owner->resetCurrent();
    // Unlike the repaint, this broadcast goes out even when the focus bit already had that value.
    if (aState & sfFocused) message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
}

void TView::select() {
    if (!(options & ofSelectable)) return;
    if (options & ofTopSelect) makeFirst();
    // makeFirst already made a visible view current; this covers the view
    // that is in front already and views without ofTopSelect.
    if (owner && owner->current != this && ((state & sfVisible) || !(options & ofTopSelect)))
        owner->setCurrent(this, SelectMode::normalSelect);
}

void TView::show() {
    if (!(state & sfVisible)) setState(sfVisible, true);
}

void TView::hide() {
    if (state & sfVisible) setState(sfVisible, false);
}

bool TView::focus() {
    if (state & (sfSelected | sfModal)) return true;
    if (!owner) return true;
    // Owners are asked first, from the outside in, so a refusal further up leaves this group's
    // current view unasked and unchanged.
    if (!owner->focus()) return false;
    // The view that has the focus now may keep it (ofValidate and not valid).
    TView* holder = owner->current;
    if (holder && (holder->options & ofValidate) && !holder->valid(cmReleasedFocus)) return false;
    select();
    return true;
}

void TView::makeFirst() {
    if (owner) putInFrontOf(owner->first());
}

void TView::putInFrontOf(TView* target) {
    // Nothing to do when the view already stands directly before the target; for the last view
    // nextView() is null, which covers a null target. A target from another owner is refused.
    if (!owner || target == this || target == nextView() || (target && target->owner != owner)) return;
    owner->removeView(this);
    owner->insertView(this, target);
    drawView();
    if ((state & sfVisible) && (options & ofSelectable)) owner->resetCurrent();
}

TView* TView::TopView() {
    if (TProgram* p = program(); p && p->topView) return p->topView;
    // Without a topView in the program, the nearest modal view on the owner chain counts, starting
    // with this one; null if there is none.
    TView* p = this;
    while (p && !(p->state & sfModal)) p = p->owner;
    return p;
}

TView* TView::prev() {
    if (!next) return nullptr;
    // The ring has links in one direction only, so the predecessor is found by going all the way
    // round. A view alone in its ring is its own predecessor.
    TView* p = this;
    while (p->next != this) p = p->next;
    return p;
}

// Cuts the ring at the last view, so loops over siblings come to an end instead of starting again.
TView* TView::nextView() { return (owner && this != owner->last) ? next : nullptr; }

TView* TView::prevView() { return (owner && this != owner->first()) ? prev() : nullptr; }

std::uint16_t TView::getHelpCtx() { return (state & sfDragging) ? std::uint16_t{hcDragging} : helpCtx; }

bool TView::valid(std::uint16_t) { return true; }

// --- Data record -----------------------------------------------------------

std::size_t TView::dataSize() { return 0; }

bool TView::getData(std::span<std::byte> rec) {
    const std::size_t needed = dataSize();
    if (rec.size() < needed) return false;
    // The span is cut to exactly dataSize() bytes, so overrides need no size check and cannot
    // reach bytes behind their part.
    copyDataTo(rec.first(needed));
    return true;
}

bool TView::setData(std::span<const std::byte> rec) {
    const std::size_t needed = dataSize();
    if (rec.size() < needed) return false;
    copyDataFrom(rec.first(needed));
    return true;
}

void TView::copyDataTo(std::span<std::byte>) {}
void TView::copyDataFrom(std::span<const std::byte>) {}

// --- Free functions --------------------------------------------------------

void* message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (!receiver) return nullptr;
    TEvent event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->handleEvent(event);
    // Only a cleared event counts as an answer; otherwise the sender's own infoPtr would come back
    // looking like one.
    return event.what == evNothing ? event.message.infoPtr : nullptr;
}

void destroy(TView* view) {
    if (!view) return;
    // Taken out while the object is whole, so the owner's focus bookkeeping
    // still sees its real type.
    if (view->owner) view->owner->remove(view);
    delete view;
}
