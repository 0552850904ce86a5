/*
 * Edits one line of text held in `data`, with a cursor, a scroll offset and a selection kept
 * beside it. handleEvent passes mouse and key events to handleMouse and handleKey once the view is
 * selected, and both end in a redraw from those fields. With a validator set, handleKey first
 * saves the whole state, and checkValid puts it back if an edit is refused. The text enters and
 * leaves as a length-prefixed record, which is why maxLen cannot exceed 255.
 */
#include "platform/ui/views/inputline.h"

#include <algorithm>
#include <cstring>

#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/validator.h"

namespace {

constexpr std::uint8_t kLeftArrow = term::cp437Byte(U'◄'), kRightArrow = term::cp437Byte(U'►');
constexpr std::uint8_t kCtrlY = 0x19;

// Keys that extend the selection when pressed with Shift (by scan code).
bool isPadKey(std::uint8_t scanCode) {
    switch (scanCode) {
        case term::kbHome >> 8:
        case term::kbLeft >> 8:
        case term::kbRight >> 8:
        case term::kbEnd >> 8:
        case term::kbCtrlLeft >> 8:
        case term::kbCtrlRight >> 8: return true;
        default: return false;
    }
}

// Skips blanks to the left, then the word before them: in "ab cd" position 5 gives 3, and 3 gives
// 0.
int prevWord(const std::string& s, int pos) {
    while (pos > 0 && s[pos - 1] == ' ') --pos;
    while (pos > 0 && s[pos - 1] != ' ') --pos;
    return pos;
}

// Leaves the current word, then the blanks behind it: in "ab  cd" position 0 gives 4. Without a
// further word it stops at the end of the text.
int nextWord(const std::string& s, int pos) {
    const int length = static_cast<int>(s.size());
    while (pos < length && s[pos] != ' ') ++pos;
    while (pos < length && s[pos] == ' ') ++pos;
    return pos;
}

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int aMaxLen) : TView(bounds), maxLen(std::clamp(aMaxLen, 0, 255)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine() { delete validator; }

void TInputLine::setValidator(TValidator* aValidator) {
    // Setting the same validator again must not delete the object that stays in use.
    if (aValidator == validator) return;
    delete validator;
    validator = aValidator;
}

TPalette& TInputLine::getPalette() const {
    static TPalette palette("\x13\x13\x14\x15");
    return palette;
}

// --- Drawing ---------------------------------------------------------------

bool TInputLine::canScroll(int delta) const {
    if (delta < 0) return firstPos > 0;
    // Two cells are kept for the arrows. With size.x 10 and 20 characters, scrolling right ends at
    // firstPos 12, where the last 8 characters show.
    if (delta > 0) return static_cast<int>(data.size()) - firstPos + 2 > size.x;
    return false;
}

void TInputLine::draw() {
    const bool focused = (state & sfFocused) != 0;
    const std::uint8_t color = getColor(focused ? 2 : 1);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    if (firstPos < static_cast<int>(data.size()))
        b.moveStr(1, std::string_view(data).substr(firstPos, std::max(0, size.x - 2)), color);
    if (canScroll(1)) b.moveChar(size.x - 1, kRightArrow, getColor(4), 1);
    if (canScroll(-1)) b.moveChar(0, kLeftArrow, getColor(4), 1);
    if (focused) {
        // The selection is clipped to the visible text: firstPos 5 with a selection of 3 to 9
        // colours cells 1 to 4. Character 0 makes moveChar change the colour alone and keep the
        // text already in the buffer.
        const int l = std::max(0, selStart - firstPos);
        const int r = std::min(size.x - 2, selEnd - firstPos);
        if (l < r) b.moveChar(l + 1, 0, getColor(3), r - l);
    }
    writeLine(0, 0, size.x, 1, b);
    // Set directly: the cursor follows the drawing and needs no repaint of its own.
    cursor = {curPos - firstPos + 1, 0};
}

// --- Selection -------------------------------------------------------------

void TInputLine::selectAll(bool enable) {
    selStart = 0;
    curPos = selEnd = enable ? static_cast<int>(data.size()) : 0;
    // Leaves the cursor in the last column when the text is too long: size.x 10 and curPos 20 give
    // firstPos 12, so the cursor is drawn in column 9.
    firstPos = std::max(0, curPos - size.x + 2);
    anchor_ = 0;
    drawView();
}

void TInputLine::adjustSelectBlock() {
    selStart = std::min(curPos, anchor_);
    selEnd = std::max(curPos, anchor_);
}

// Moves the cursor to the gap but leaves selStart and selEnd as they were; handleKey resets them
// at its end. A second call before that would erase again.
void TInputLine::deleteSelect() {
    if (selStart >= selEnd) return;
    data.erase(selStart, selEnd - selStart);
    curPos = selStart;
}

void TInputLine::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    // Taking the focus selects the whole text; letting it go puts the cursor
    // back to the start.
    if ((aState & sfSelected) || ((aState & sfActive) && (state & sfSelected))) selectAll(enable);
}

// --- Validation ------------------------------------------------------------

void TInputLine::saveState() {
    // Without a validator nothing can be refused, so the copy is spared; restoreState has the same
    // condition and must keep it.
    if (validator) saved_ = {data, curPos, firstPos, selStart, selEnd};
}

void TInputLine::restoreState() {
    if (!validator) return;
    data = saved_.data;
    curPos = saved_.curPos;
    firstPos = saved_.firstPos;
    selStart = saved_.selStart;
    selEnd = saved_.selEnd;
}

// The validator works on a copy, so a refusal leaves no half-changed text. Refusal undoes
// everything since saveState, including a selection already deleted by the same key. Deletions
// pass noAutoFill as true, so that the validator does not fill in again what was just removed.
bool TInputLine::checkValid(bool noAutoFill) {
    if (!validator) return true;
    const int oldLength = static_cast<int>(data.size());
    std::string newData = data;
    if (!validator->isValidInput(newData, noAutoFill)) {
        restoreState();
        return false;
    }
    // Filled-in characters may push the text past the field; the cut keeps its length within the
    // length byte.
    if (static_cast<int>(newData.size()) > maxLen) newData.resize(maxLen);
    data = std::move(newData);
    // A validator that filled in characters behind the cursor moves it along.
    if (curPos >= oldLength && static_cast<int>(data.size()) > oldLength) curPos = static_cast<int>(data.size());
    return true;
}

bool TInputLine::valid(std::uint16_t command) {
    // cmValid passes unchecked as well. For other commands a refused text selects this field, so
    // the user is taken to the entry to correct.
    if (validator && command != cmCancel && command != cmValid && !validator->validate(data, *this)) {
        select();
        return false;
    }
    return true;
}

// --- Events ----------------------------------------------------------------

int TInputLine::mouseDelta(const TEvent& event) const {
    const TPoint mouse = makeLocal(event.mouse.where);
    // Column 0 and everything left of it scroll back, the last column and everything right of it
    // scroll on.
    if (mouse.x <= 0) return -1;
    if (mouse.x >= size.x - 1) return 1;
    return 0;
}

int TInputLine::mousePos(const TEvent& event) const {
    const TPoint mouse = makeLocal(event.mouse.where);
    // Column 1 shows the character at firstPos: column 4 with firstPos 10 gives 13. A click behind
    // the text lands on its end.
    const int pos = std::max(mouse.x, 1) + firstPos - 1;
    return std::clamp(pos, 0, static_cast<int>(data.size()));
}

void TInputLine::handleMouse(TEvent& event) {
    int delta = mouseDelta(event);
    if (canScroll(delta)) {
        // Held on an arrow: scroll while the button is down.
        do {
            // Tested again on each repeat, because the text can reach its end while the button is
            // still held.
            if (canScroll(delta)) {
                firstPos += delta;
                drawView();
            }
        } while (mouseEvent(event, evMouseAuto));
    } else if (event.mouse.eventFlags & meDoubleClick) {
        selectAll(true);
    } else {
        // The anchor stays where the button went down, while curPos follows the mouse; a click
        // without movement leaves the selection empty.
        anchor_ = mousePos(event);
        do {
            if (event.what == evMouseAuto) {
                // Dragged past an end: the text scrolls under the mouse.
                delta = mouseDelta(event);
                if (canScroll(delta)) firstPos += delta;
            }
            curPos = mousePos(event);
            adjustSelectBlock();
            drawView();
        } while (mouseEvent(event, evMouseMove | evMouseAuto));
    }
    clearEvent(event);
}

bool TInputLine::handleKey(TEvent& event) {
    // Has to come before any change, since checkValid returns to this state.
    saveState();
    std::uint16_t key = ctrlToArrow(event.keyDown.keyCode);
    std::uint8_t ch = key & 0xFF;
    bool extendBlock = false;
    // Shift with the number pad can deliver a digit in the low byte; clearing it lets the key
    // match the cursor codes below and keeps the digit from being typed. With 2 to 5 selected and
    // the cursor at 5, the anchor becomes 2, so Shift+Left leaves 2 to 4 selected.
    if (isPadKey(key >> 8) && (event.keyDown.controlKeyState & kbShift)) {
        key &= 0xFF00;
        ch = 0;
        // The selection grows from the cursor, or keeps its end away from it.
        if (selStart == selEnd)
            anchor_ = curPos;
        else
            anchor_ = curPos == selEnd ? selStart : selEnd;
        extendBlock = true;
    }
    const int length = static_cast<int>(data.size());
    switch (key) {
        case term::kbLeft:
            if (curPos > 0) --curPos;
            break;
        case term::kbRight:
            if (curPos < length) ++curPos;
            break;
        case term::kbCtrlLeft: curPos = prevWord(data, curPos); break;
        case term::kbCtrlRight: curPos = nextWord(data, curPos); break;
        case term::kbHome: curPos = 0; break;
        case term::kbEnd: curPos = length; break;
        case term::kbBack:
            if (curPos > 0) {
                data.erase(curPos - 1, 1);
                --curPos;
                // The view moves back with the cursor, which so keeps its screen column.
                if (firstPos > 0) --firstPos;
                checkValid(true);
            }
            break;
        case term::kbDel:
            // Without a selection, the character under the cursor becomes one, so deleteSelect
            // serves both cases.
            if (selStart == selEnd && curPos < length) {
                selStart = curPos;
                selEnd = curPos + 1;
            }
            deleteSelect();
            checkValid(true);
            break;
        case term::kbIns: setState(sfCursorIns, !(state & sfCursorIns)); break;
        default:
            // Ctrl+Backspace carries a character code above the blank and would otherwise be
            // typed.
            if (ch >= ' ' && key != term::kbCtrlBack) {
                deleteSelect();
                // Overwrite mode: the character under the cursor makes room.
                if ((state & sfCursorIns) && curPos < static_cast<int>(data.size())) data.erase(curPos, 1);
                // The text is checked once after the removal and again after the insertion, where
                // filling in is allowed. As room is made first, a full field can still be
                // overtyped: "abcde" with maxLen 5, cursor 1 and X becomes "aXcde".
                if (checkValid(true)) {
                    if (static_cast<int>(data.size()) < maxLen) {
                        if (firstPos > curPos) firstPos = curPos;
                        data.insert(data.begin() + curPos, static_cast<char>(ch));
                        ++curPos;
                    }
                    checkValid(false);
                }
            } else if (ch == kCtrlY) {
                data.clear();
                curPos = 0;
            } else {
                // The event stays uncleared for other views, and the selection is kept.
                return false;
            }
    }
    if (extendBlock)
        adjustSelectBlock();
    else
        selStart = selEnd = 0;
    if (firstPos > curPos) firstPos = curPos;
    // Scrolls just far enough to show the cursor: curPos 12 and size.x 10 raise firstPos from 0 to
    // 4.
    firstPos = std::max(firstPos, curPos - size.x + 2);
    drawView();
    return true;
}

void TInputLine::handleEvent(TEvent& event) {
    // Comes first because a click can select the view, and the test of sfSelected must see that.
    TView::handleEvent(event);
    if (!(state & sfSelected)) return;
    if (event.what == evMouseDown) {
        handleMouse(event);
    } else if (event.what == evKeyDown) {
        if (handleKey(event)) clearEvent(event);
    }
}

// --- Data record -----------------------------------------------------------

std::size_t TInputLine::dataSize() { return static_cast<std::size_t>(maxLen) + 1; }

// `rec` must hold dataSize() bytes, as the whole field is written: "abc" with maxLen 5 becomes 3,
// a, b, c, 0, 0.
void TInputLine::copyDataTo(std::span<std::byte> rec) {
    auto* bytes = reinterpret_cast<unsigned char*>(rec.data());
    const std::size_t n = std::min(data.size(), static_cast<std::size_t>(maxLen));
    bytes[0] = static_cast<unsigned char>(n);
    std::memcpy(bytes + 1, data.data(), n);
    std::memset(bytes + 1 + n, 0, maxLen - n);
}

void TInputLine::copyDataFrom(std::span<const std::byte> rec) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(rec.data());
    // A length byte beyond the field's size is cut, so no byte past the record is read.
    const std::size_t n = std::min<std::size_t>(bytes[0], maxLen);
    data.assign(reinterpret_cast<const char*>(bytes + 1), n);
    selectAll(true);
}
