// TEditor: the text, cursor and selection, scrolling and the scroll bars.
// Keys and the mouse are in editor_events.cpp, drawing in editor_draw.cpp.
#include "platform/ui/views/editor.h"

#include <algorithm>

#include "platform/ui/data/editortext.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"

namespace et = editor_text;

namespace {

// The tone of the refusal, the same short high beep the programs warn with.
constexpr int kFullBeepHertz = 3000;
constexpr int kFullBeepMilliseconds = 15;

}  // namespace

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::uint16_t aBufSize)
    : TView(bounds), bufSize(aBufSize), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast | evMouseWheel;
    state |= sfCursorVis;
    update();
}

// --- Text ------------------------------------------------------------------

void TEditor::setText(std::string_view newText) {
    buffer_.assign(newText.substr(0, bufSize));
    curPtr_ = selStart_ = selEnd_ = 0;
    delta_ = {0, 0};
    modified = false;
    update();
}

// All insertions and overwrites come through here; it needs 0 <= from <= to <= bufLen().
bool TEditor::replace(int from, int to, std::string_view s, bool selectText) {
    // The bytes going out are credited first: 100 bytes with 10..15 replaced by 8 make 103. So a
    // full buffer still accepts a replacement of equal length. The test precedes every change,
    // which leaves a refused edit without trace.
    const std::size_t newLength = buffer_.size() - static_cast<std::size_t>(to - from) + s.size();
    if (newLength > bufSize) {
        bufferFull();
        return false;
    }
    buffer_.replace(from, to - from, s);
    modified = true;
    const int end = from + static_cast<int>(s.size());
    if (selectText)
        setSelect(from, end, false);
    else
        setSelect(end, end, false);
    return true;
}

bool TEditor::insertText(std::string_view s, bool selectText) { return replace(selStart_, selEnd_, s, selectText); }

void TEditor::deleteRange(int from, int to) {
    // An empty range leaves before modified is set, so a deletion that removes nothing does not
    // mark the text as changed.
    if (from >= to) return;
    buffer_.erase(from, to - from);
    modified = true;
    // This has to follow the erase: setSelect snaps against the new text, and its trackCursor()
    // refreshes the extent and repaints.
    setSelect(from, from, false);
}

void TEditor::deleteSelect() { deleteRange(selStart_, selEnd_); }

void TEditor::bufferFull() {
    if (TProgram* p = program()) p->system().beep(kFullBeepHertz, kFullBeepMilliseconds);
}

// --- Cursor and selection --------------------------------------------------

void TEditor::setSelect(int newStart, int newEnd, bool curStart) {
    newStart = et::snap(buffer_, newStart);
    newEnd = et::snap(buffer_, newEnd);
    if (newStart > newEnd) std::swap(newStart, newEnd);
    selStart_ = newStart;
    selEnd_ = newEnd;
    curPtr_ = curStart ? newStart : newEnd;
    trackCursor();
}

void TEditor::setCurPtr(int p, bool extend) {
    p = et::snap(buffer_, p);
    if (!extend) {
        setSelect(p, p, false);
        return;
    }
    // The anchor is the end the cursor is not on. With 5..9 selected and the cursor at 9,
    // extending to 3 keeps 5 and selects 3..5 with the cursor at its start. With nothing selected
    // both ends equal the old cursor, which becomes the anchor.
    const int anchor = curPtr_ == selStart_ ? selEnd_ : selStart_;
    setSelect(std::min(anchor, p), std::max(anchor, p), p < anchor);
}

// The column is the cursor's present one, none is remembered: after passing through a shorter line
// the cursor goes on in that line's end column.
int TEditor::lineMove(int lines) const {
    const int target = std::clamp(curPos_.y + lines, 0, limit_.y - 1);
    return et::positionAt(buffer_, et::lineAt(buffer_, target), curPos_.x);
}

// --- Scrolling -------------------------------------------------------------

void TEditor::scrollTo(int x, int y) {
    // Values out of range are fine here, as update() clamps them.
    delta_ = {x, y};
    update();
}

void TEditor::trackCursor() {
    // The cursor's own position first: the scroll follows it.
    curPos_ = {et::columnOf(buffer_, curPtr_), et::lineIndex(buffer_, curPtr_)};
    // In a view 10 wide at delta 0, a cursor in column 25 gives max(16, 0) = 16 and shows in the
    // last cell. Back in column 3, max(-6, min(16, 3)) = 3 puts it in the first. A cursor already
    // in view leaves delta_ alone.
    const int x = std::max(curPos_.x - size.x + 1, std::min(delta_.x, curPos_.x));
    const int y = std::max(curPos_.y - size.y + 1, std::min(delta_.y, curPos_.y));
    scrollTo(x, y);
}

void TEditor::update() {
    // The order matters: the clamps need the new limit_, and the bars and the screen cursor need
    // the clamped delta_. curPos_ is computed again because setText and scrollTo get here without
    // trackCursor().
    limit_ = {et::widestLine(buffer_) + 1, et::lineCount(buffer_)};
    curPos_ = {et::columnOf(buffer_, curPtr_), et::lineIndex(buffer_, curPtr_)};
    // A text smaller than the view makes the difference negative; the inner max turns that into 0,
    // since std::clamp needs a low bound not above the high one.
    delta_.x = std::clamp(delta_.x, 0, std::max(0, limit_.x - size.x));
    delta_.y = std::clamp(delta_.y, 0, std::max(0, limit_.y - size.y));
    syncScrollBars();
    setCursor(curPos_.x - delta_.x, curPos_.y - delta_.y);
    drawView();
}

void TEditor::syncScrollBars() {
    // Each bar's change is broadcast back to us; it then equals delta_ and
    // changes nothing.
    if (hScrollBar) hScrollBar->setParams(delta_.x, 0, limit_.x - size.x, std::max(1, size.x / 2), 1);
    // The page step equals the distance of PgUp and PgDn in handleKey, and stays at least 1 in a
    // view one line high.
    if (vScrollBar) vScrollBar->setParams(delta_.y, 0, limit_.y - size.y, std::max(1, size.y - 1), 1);
}

void TEditor::setScrollBars(TScrollBar* aHScrollBar, TScrollBar* aVScrollBar) {
    hScrollBar = aHScrollBar;
    vScrollBar = aVScrollBar;
    update();
}

void TEditor::changeBounds(const TRect& bounds) {
    setBounds(bounds);
    // A smaller view may leave the cursor outside, so update() alone would not do; the new size
    // must be set first, as trackCursor() reads it.
    trackCursor();
}

void TEditor::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & sfActive) {
        if (hScrollBar) hScrollBar->setState(sfVisible, enable);
        if (vScrollBar) vScrollBar->setState(sfVisible, enable);
    }
}

// --- Clipboard -------------------------------------------------------------

void TEditor::clipCopy() {
    if (hasSelection()) clipboard_.assign(buffer_, selStart_, selEnd_ - selStart_);
}

void TEditor::clipCut() {
    // Without a selection the clipboard keeps its contents.
    if (!hasSelection()) return;
    clipCopy();
    deleteSelect();
}

void TEditor::clipPaste() {
    // Inserting an empty string would delete the selection, hence the test. A refused paste has
    // already been signalled by bufferFull(), so the result is dropped.
    if (!clipboard_.empty()) insertText(clipboard_, false);
}
