// TGroup: the subview list, focus, drawing, event routing, bounds and the
// data record. Modal execution is in group_exec.cpp.
#include "platform/ui/views/group.h"

#include <algorithm>
#include <vector>

#include "platform/ui/views/program.h"

namespace {

// Focused events go to the current view (with the pre- and post-process
// phases); every class with one of these bits counts, also program-defined
// classes such as 0xFF00.
constexpr std::uint16_t kFocusedEvents = evKeyboard | evCommand;
constexpr std::uint16_t kPositionalEvents = evMouse;

// Changes to the subview list change the screen of the program the group
// runs in, if any.
void requestRepaint(const TGroup* group) {
    if (TProgram* program = group->program()) program->requestRepaint();
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    options |= ofSelectable | ofBuffered;
    clip = getExtent();
    eventMask = 0xFFFF;
}

TGroup::~TGroup() { deleteSubviews(); }

void TGroup::deleteSubviews() {
    current = nullptr;
    while (last) {
        TView* p = first();
        removeView(p);
        p->owner = nullptr;
        p->next = nullptr;
        delete p;
    }
    requestRepaint(this);
}

// --- The subview list ------------------------------------------------------

void TGroup::insert(TView* p) { insertBefore(p, first()); }

void TGroup::insertBefore(TView* p, TView* target) {
    if (!p || p->owner || (target && target->owner != this)) return;
    if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
    const std::uint16_t saveState = p->state;
    p->hide();
    insertView(p, target);
    // Showing it again makes a selectable view current when it is the
    // front-most selectable one.
    if (saveState & sfVisible) p->show();
    if (state & sfActive) p->setState(sfActive, true);
    if (program() != nullptr) p->awaken();
    requestRepaint(this);
}

void TGroup::insertView(TView* p, TView* target) {
    p->owner = this;
    if (target) {
        TView* before = target->prev();
        p->next = before->next;
        before->next = p;
    } else {
        if (!last) {
            p->next = p;
        } else {
            p->next = last->next;
            last->next = p;
        }
        last = p;
    }
}

void TGroup::remove(TView* p) {
    if (!p || p->owner != this) return;
    const std::uint16_t saveState = p->state;
    p->hide();
    if (current == p) setCurrent(nullptr, SelectMode::normalSelect);
    removeView(p);
    p->owner = nullptr;
    p->next = nullptr;
    if (saveState & sfVisible) p->state |= sfVisible;
    requestRepaint(this);
}

void TGroup::removeView(TView* p) {
    if (!last) return;
    TView* s = last;
    while (s->next != p) {
        if (s->next == last) return;  // not a subview
        s = s->next;
    }
    s->next = p->next;
    if (p == last) last = (p == p->next) ? nullptr : s;
}

TView* TGroup::first() const { return last ? last->next : nullptr; }

TView* TGroup::firstThat(const std::function<bool(TView*)>& test) const {
    if (!last) return nullptr;
    TView* p = first();
    while (true) {
        if (test(p)) return p;
        if (p == last) return nullptr;
        p = p->next;
    }
}

void TGroup::forEach(const std::function<void(TView*)>& action) const {
    if (!last) return;
    TView* const end = last;
    TView* p = first();
    while (true) {
        // The next one is taken first, so an action may remove its view.
        TView* following = p->next;
        const bool wasLast = p == end;
        action(p);
        if (wasLast || !last) return;
        p = following;
    }
}

int TGroup::indexOf(TView* p) const {
    // Insertion order runs from the back-most view (last) to the front.
    if (!last || !p) return 0;
    int index = 1;
    for (TView* v = last; v != p; ++index) {
        v = v->prev();
        if (v == last) return 0;
    }
    return index;
}

TView* TGroup::at(int index) const {
    if (!last || index < 1) return nullptr;
    TView* v = last;
    while (--index > 0) {
        v = v->prev();
        if (v == last) return nullptr;
    }
    return v;
}

// --- Focus -----------------------------------------------------------------

TView* TGroup::findNext(bool forwards) const {
    if (!current) return nullptr;
    // Towards the front (prev) is the next view in insertion order.
    TView* p = current;
    do {
        p = forwards ? p->next : p->prev();
    } while (p != current && !((p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable)));
    return p != current ? p : nullptr;
}

void TGroup::selectNext(bool forwards) {
    if (TView* p = findNext(forwards)) p->select();
}

bool TGroup::focusNext(bool forwards) {
    TView* p = findNext(forwards);
    return p ? p->focus() : true;
}

void TGroup::setCurrent(TView* p, SelectMode mode) {
    if (current == p) return;
    // Only a focused group passes the focus on to its current view.
    if (current && (state & sfFocused)) current->setState(sfFocused, false);
    if (mode != SelectMode::enterSelect && current) current->setState(sfSelected, false);
    if (mode != SelectMode::leaveSelect && p) p->setState(sfSelected, true);
    if (p && (state & sfFocused)) p->setState(sfFocused, true);
    current = p;
}

void TGroup::resetCurrent() {
    setCurrent(firstThat([](TView* p) { return (p->state & sfVisible) && (p->options & ofSelectable); }),
               SelectMode::normalSelect);
}

// --- Drawing ---------------------------------------------------------------

void TGroup::draw() {
    clip = getClipRect();
    const TProgram* program = this->program();
    const TPoint shadow = program ? program->shadowSize : TPoint{2, 1};
    for (TView* p : inInsertionOrder()) {
        if (!(p->state & sfVisible)) continue;
        p->draw();
        if ((p->state & sfShadow) && (shadow.x > 0 || shadow.y > 0)) {
            // The shadow darkens what lies behind, right and below the view;
            // its characters stay.
            const TRect b = p->getBounds();
            shadeRect(TRect(b.b.x, b.a.y + shadow.y, b.b.x + shadow.x, b.b.y + shadow.y));
            shadeRect(TRect(b.a.x + shadow.x, b.b.y, b.b.x, b.b.y + shadow.y));
        }
    }
}

void TGroup::shadeRect(TRect r) {
    TProgram* program = this->program();
    if (!program || !program->painting()) return;
    r.intersect(clip);
    const TPoint offset = makeGlobal({0, 0});
    for (int y = r.a.y; y < r.b.y; ++y)
        for (int x = r.a.x; x < r.b.x; ++x)
            if (term::Cell* cell = program->screenCell(x + offset.x, y + offset.y)) cell->attr = shadowAttr;
}

void TGroup::redraw() { drawView(); }

// --- Events ----------------------------------------------------------------

void TGroup::deliver(TView* p, TEvent& event) {
    if (!p || event.what == evNothing) return;
    if ((p->state & sfDisabled) && (event.what & (kPositionalEvents | kFocusedEvents))) return;
    if (phase == Phase::preProcess && !(p->options & ofPreProcess)) return;
    if (phase == Phase::postProcess && !(p->options & ofPostProcess)) return;
    if (event.what & p->eventMask) p->handleEvent(event);
}

void TGroup::deliverToAll(TEvent& event) {
    if (!last) return;
    TView* p = first();
    while (event.what != evNothing) {
        // Taken before the call: a handler may close its own view.
        TView* following = p->next;
        const bool wasLast = p == last;
        deliver(p, event);
        if (wasLast || !last) return;
        p = following;
    }
}

void TGroup::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evNothing) return;
    if (event.what & kFocusedEvents) {
        phase = Phase::preProcess;
        deliverToAll(event);
        phase = Phase::focused;
        deliver(current, event);
        phase = Phase::postProcess;
        deliverToAll(event);
        phase = Phase::focused;
    } else if (event.what & kPositionalEvents) {
        phase = Phase::focused;
        deliver(firstThat([&](TView* p) { return p->containsMouse(event); }), event);
    } else {
        phase = Phase::focused;
        deliverToAll(event);
    }
}

// --- State, bounds, validation --------------------------------------------

void TGroup::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfActive | sfDragging))
        forEach([&](TView* p) { p->setState(aState & (sfActive | sfDragging), enable); });
    if ((aState & sfFocused) && current) current->setState(sfFocused, enable);
}

void TGroup::changeBounds(const TRect& bounds) {
    const TPoint delta{(bounds.b.x - bounds.a.x) - size.x, (bounds.b.y - bounds.a.y) - size.y};
    setBounds(bounds);
    clip = getExtent();
    if (delta.x != 0 || delta.y != 0) {
        forEach([&](TView* p) {
            TRect r;
            p->calcBounds(r, delta);
            p->changeBounds(r);
        });
    }
    drawView();
}

void TGroup::changeBoundsKeepingSubviews(const TRect& bounds) {
    struct Before {
        TView* view;
        TPoint size;
        bool centredX, centredY, filled;
    };
    const TPoint oldSize = size;
    std::vector<Before> before;
    forEach([&](TView* p) {
        before.push_back({p, p->size, (p->options & ofCenterX) && p->origin.x == (oldSize.x - p->size.x) / 2,
                          (p->options & ofCenterY) && p->origin.y == (oldSize.y - p->size.y) / 2, p->size == oldSize});
    });
    TGroup::changeBounds(bounds);
    for (const Before& b : before) {
        TView* p = b.view;
        TRect r = p->getBounds();
        TPoint extent = r.b - r.a;
        if (!b.filled) {
            // A window scaled with the group (gfGrowRel) would shrink below
            // the size it was made for when the terminal is made smaller. A
            // centred one keeps its size; another grows with the group but
            // shrinks only as far as the group does.
            const TPoint kept{std::min(b.size.x, size.x), std::min(b.size.y, size.y)};
            if (b.centredX || b.centredY)
                extent = kept;
            else if (p->growMode & gfGrowRel)
                extent = {std::max(extent.x, kept.x), std::max(extent.y, kept.y)};
        }
        TPoint at = r.a;
        if (b.centredX) at.x = (size.x - extent.x) / 2;
        if (b.centredY) at.y = (size.y - extent.y) / 2;
        at.x = std::max(0, std::min(at.x, size.x - extent.x));
        at.y = std::max(0, std::min(at.y, size.y - extent.y));
        r = TRect(at.x, at.y, at.x + extent.x, at.y + extent.y);
        if (r != p->getBounds()) p->locate(r);
    }
}

bool TGroup::valid(std::uint16_t command) {
    // Letting go of the focus asks only the current view, and only when it
    // wants to be asked.
    if (command == cmReleasedFocus) return !current || !(current->options & ofValidate) || current->valid(command);
    return !firstThat([command](TView* p) { return !p->valid(command); });
}

std::uint16_t TGroup::getHelpCtx() {
    const std::uint16_t h = current ? current->getHelpCtx() : std::uint16_t{hcNoContext};
    return h != hcNoContext ? h : TView::getHelpCtx();
}

void TGroup::awaken() {
    forEach([](TView* p) { p->awaken(); });
}

// --- Data record: the subviews' records in insertion order ---------------

std::vector<TView*> TGroup::inInsertionOrder() const {
    std::vector<TView*> views;
    forEach([&](TView* p) { views.push_back(p); });
    return {views.rbegin(), views.rend()};
}

std::size_t TGroup::dataSize() {
    std::size_t total = 0;
    for (TView* p : inInsertionOrder()) total += p->dataSize();
    return total;
}

// `rec` holds dataSize() bytes, the sum of the subviews' sizes, so every
// subview's part fits; each subview still checks its own.
void TGroup::copyDataTo(std::span<std::byte> rec) {
    for (TView* p : inInsertionOrder()) {
        const std::size_t part = std::min(p->dataSize(), rec.size());
        p->getData(rec.first(part));
        rec = rec.subspan(part);
    }
}

void TGroup::copyDataFrom(std::span<const std::byte> rec) {
    for (TView* p : inInsertionOrder()) {
        const std::size_t part = std::min(p->dataSize(), rec.size());
        p->setData(rec.first(part));
        rec = rec.subspan(part);
    }
}
