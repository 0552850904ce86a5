/*
 * Shows one help topic at a time and moves between topics along their cross-references. The
 * constructor, push() and back() all change topic through show(), which replaces topic_ and resets
 * scrolling and selection. Where scroll bars exist they hold the position, and delta_ is a copy
 * taken in scrollTo() and on the bars' broadcasts. Reference positions are text coordinates, so
 * drawing subtracts delta_ and mouse hits add it.
 */
#include "platform/ui/views/helpviewer.h"

#include <algorithm>

#include "platform/terminal/keycodes.h"
#include "platform/ui/data/helpfile.h"
#include "platform/ui/views/scrollbar.h"

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, THelpFile* file,
                         std::uint16_t context, const HelpNavigation& navigation)
    : TView(bounds), hScrollBar_(aHScrollBar), vScrollBar_(aVScrollBar), file_(file), navigation_(navigation) {
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    growMode = gfGrowHiX | gfGrowHiY;
    // The first topic is stored directly, since count_ already starts at 1; push() would record a
    // second entry.
    history_[0] = context;
    show(context);
}

TPalette& THelpViewer::getPalette() const {
    static TPalette palette("\x06\x07\x08", 3);
    return palette;
}

void THelpViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    // Wrapping needs the new width and decides the line count, so it comes after the bounds change
    // and before the limits.
    topic_->setWidth(size.x);
    setLimit(kLineWidth, topic_->numLines());
    drawView();
}

void THelpViewer::draw() {
    const std::uint8_t normal = getColor(1);
    const std::uint8_t reference = getColor(2);
    const std::uint8_t selectedColor = getColor(3);
    TDrawBuffer b;
    for (int row = 0; row < size.y; ++row) {
        const int line = delta_.y + row;
        b.moveChar(0, ' ', normal, size.x);
        const std::string text = topic_->getLine(line);
        if (delta_.x < static_cast<int>(text.size()))
            b.moveStr(0, std::string_view(text).substr(static_cast<std::size_t>(delta_.x), size.x), normal);
        for (int i = 0; i < topic_->numCrossRefs(); ++i) {
            TPoint loc;
            int length = 0;
            topic_->getCrossRef(i, loc, length);
            if (loc.y != line) continue;
            const std::uint8_t color = i + 1 == selected_ ? selectedColor : reference;
            // Text columns become view columns, cut to the view: a reference at column 10 of
            // length 5 with delta_.x 12 covers -2 to 2, and only 0 to 2 are coloured.
            for (int x = loc.x - delta_.x; x < loc.x - delta_.x + length; ++x)
                if (x >= 0 && x < size.x) b.putAttribute(x, color);
        }
        writeLine(0, row, size.x, 1, b);
    }
}

void THelpViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evKeyDown:
            switch (event.keyDown.keyCode) {
                case term::kbTab: selectNext(true); break;
                case term::kbShiftTab: selectNext(false); break;
                case term::kbEnter: followSelected(); break;
                // An unused key stays uncleared, so the group can still offer it to its
                // post-process views.
                default: return;
            }
            clearEvent(event);
            break;
        case evMouseWheel:
            scrollTo(delta_.x, delta_.y + event.mouse.wheel * kWheelLines);
            clearEvent(event);
            break;
        case evMouseDown: {
            const int ref = crossRefAt(makeLocal(event.mouse.where) + delta_);
            if (ref != 0) {
                selected_ = ref;
                followSelected();
            }
            clearEvent(event);
            break;
        }
        case evCommand: {
            const std::uint16_t command = event.message.command;
            if (command == navigation_.indexCommand)
                push(navigation_.indexTopic);
            else if (command == navigation_.helpOnHelpCommand)
                push(navigation_.helpOnHelpTopic);
            else if (command == navigation_.prevTopicCommand)
                back();
            else
                return;
            clearEvent(event);
            break;
        }
        case evBroadcast:
            // A missing bar is a null pointer and would match a broadcast whose infoPtr is null,
            // hence the last test.
            if (event.message.command == cmScrollBarChanged &&
                (event.message.infoPtr == hScrollBar_ || event.message.infoPtr == vScrollBar_) &&
                event.message.infoPtr != nullptr) {
                delta_ = {hScrollBar_ ? hScrollBar_->value : delta_.x, vScrollBar_ ? vScrollBar_->value : delta_.y};
                drawView();
            }
            break;
        default: break;
    }
}

void THelpViewer::push(std::uint16_t context) {
    if (count_ < kHistorySize) {
        ++count_;
    } else {
        // When full, the entries move down one place over the oldest; count_ stays 30 and the new
        // topic goes into slot 29.
        std::move(history_.begin() + 1, history_.end(), history_.begin());
    }
    history_[static_cast<std::size_t>(count_ - 1)] = context;
    show(context);
}

void THelpViewer::back() {
    if (count_ <= 1) return;
    --count_;
    show(currentTopic());
}

void THelpViewer::show(std::uint16_t context) {
    topic_ = file_->getTopic(context);
    topic_->setWidth(size.x);
    // The limits must fit the new topic before scrollTo(), which takes its position back from the
    // bars.
    setLimit(kLineWidth, topic_->numLines());
    scrollTo(0, 0);
    selected_ = topic_->numCrossRefs() > 0 ? 1 : 0;
    drawView();
}

void THelpViewer::followSelected() {
    if (selected_ == 0) return;
    push(topic_->crossRefTarget(selected_ - 1));
}

void THelpViewer::selectNext(bool forwards) {
    const int n = topic_->numCrossRefs();
    if (n == 0) return;
    // References count from 1: with n = 3, forwards goes 1, 2, 3, 1 and backwards goes from 1 to
    // 3.
    if (forwards)
        selected_ = selected_ % n + 1;
    else
        selected_ = selected_ <= 1 ? n : selected_ - 1;
    makeSelectVisible();
    drawView();
}

void THelpViewer::makeSelectVisible() {
    TPoint loc;
    int length = 0;
    topic_->getCrossRef(selected_ - 1, loc, length);
    TPoint d = delta_;
    if (loc.x < d.x) d.x = loc.x;
    // Tested after the left edge, so for a reference wider than the view the right end wins.
    if (loc.x + length > d.x + size.x) d.x = loc.x + length - size.x;
    if (loc.y < d.y) d.y = loc.y;
    if (loc.y >= d.y + size.y) d.y = loc.y - size.y + 1;
    if (d != delta_) scrollTo(d.x, d.y);
}

void THelpViewer::scrollTo(int x, int y) {
    if (hScrollBar_) hScrollBar_->setValue(x);
    if (vScrollBar_) vScrollBar_->setValue(y);
    // The bars keep their values within range; without bars the text does.
    delta_ = {hScrollBar_ ? hScrollBar_->value : std::max(0, x), vScrollBar_ ? vScrollBar_->value : std::max(0, y)};
    drawView();
}

// The range ends where the last line reaches the bottom row: 40 lines in 16 rows scroll from 0 to
// 24, and a page step of 15 keeps one line in sight. Text that fits gives a range of 0.
void THelpViewer::setLimit(int x, int y) {
    if (hScrollBar_) hScrollBar_->setParams(hScrollBar_->value, 0, std::max(0, x - size.x), std::max(1, size.x - 1), 1);
    if (vScrollBar_) vScrollBar_->setParams(vScrollBar_->value, 0, std::max(0, y - size.y), std::max(1, size.y - 1), 1);
}

int THelpViewer::crossRefAt(TPoint textPos) const {
    for (int i = 0; i < topic_->numCrossRefs(); ++i) {
        TPoint loc;
        int length = 0;
        topic_->getCrossRef(i, loc, length);
        if (loc.y == textPos.y && textPos.x >= loc.x && textPos.x < loc.x + length) return i + 1;
    }
    return 0;
}
