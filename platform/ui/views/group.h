// TGroup: a view made of subviews. It owns them (deletes them with itself),
// draws them back to front, routes events (focused events through the
// pre-process, focused and post-process phases; mouse events to the topmost
// subview under the mouse; broadcasts to all), keeps the focus chain and runs
// modal views (execView). Its data record is the concatenation of its
// subviews' data records in insertion order.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/views/view.h"

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;  // deletes every subview

    // Subviews form a circular list in insertion order: `last` is the first
    // inserted (the back-most), last->next the most recently inserted (the
    // front-most, first()). Data records and Tab order follow insertion order.
    // Inserting a selectable view makes it the current one, so after building
    // a dialog the focus is on its last selectable control.
    void insert(TView* p);                       // in front of all others
    void insertBefore(TView* p, TView* target);  // directly in front of target (target null: at the back)
    void remove(TView* p);                       // takes p out without deleting it
    TView* first() const;
    TView* firstThat(const std::function<bool(TView*)>& test) const;  // front to back
    void forEach(const std::function<void(TView*)>& action) const;    // front to back
    int indexOf(TView* p) const;  // 1-based position in insertion order, 0 if absent
    TView* at(int index) const;

    // Moves the focus to the next selectable subview in insertion order
    // (forwards false, what Tab does) or the previous one (true, Shift+Tab),
    // wrapping around.
    void selectNext(bool forwards);
    bool focusNext(bool forwards);
    void setCurrent(TView* p, SelectMode mode);
    void resetCurrent();

    // Modal execution: inserts p if needed, runs it until it ends with a
    // command that it accepts (valid), takes it out again and returns the
    // command. The command set and the focus are saved and restored around it.
    std::uint16_t execView(TView* p);
    std::uint16_t execute() override;
    void endModal(std::uint16_t command) override;
    virtual void eventError(TEvent& event);

    void draw() override;
    void redraw();
    void handleEvent(TEvent& event) override;
    void changeBounds(const TRect& bounds) override;
    void setState(std::uint16_t aState, bool enable) override;
    bool valid(std::uint16_t command) override;
    std::uint16_t getHelpCtx() override;
    void awaken() override;

    std::size_t dataSize() override;

protected:
    void copyDataTo(std::span<std::byte> rec) override;
    void copyDataFrom(std::span<const std::byte> rec) override;

public:
    TView* last = nullptr;     // the first inserted, back-most subview; null iff the group is empty
    TView* current = nullptr;  // the selected subview
    Phase phase = Phase::focused;
    std::uint16_t endState = 0;
    TRect clip;

protected:
    void deleteSubviews();  // deletes every subview (the destructor's work, callable earlier)
    // changeBounds of a group that holds windows (the desktop, the program):
    // the subviews follow their grow modes, then each is kept inside. One
    // that was centred is centred again, with the size it had unless it
    // filled the group (a zoomed window, which fills it again); a window
    // that grows in proportion shrinks no further than the group did; any
    // that would stick out moves in as far as needed.
    void changeBoundsKeepingSubviews(const TRect& bounds);

private:
    friend class TView;  // putInFrontOf relinks the list directly
    void insertView(TView* p, TView* target);
    void removeView(TView* p);
    TView* findNext(bool forwards) const;
    std::vector<TView*> inInsertionOrder() const;  // back-most first
    void deliver(TView* p, TEvent& event);         // one subview, if its state, phase and mask allow
    void deliverToAll(TEvent& event);              // front to back until the event is cleared
    void shadeRect(TRect r);                       // shadow attribute on the screen, group coordinates
};
