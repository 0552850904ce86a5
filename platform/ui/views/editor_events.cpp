// TEditor: keys, editing commands, the mouse and the scroll bars' messages.
#include <algorithm>
#include <iterator>

#include "platform/terminal/keycodes.h"
#include "platform/ui/data/editortext.h"
#include "platform/ui/views/editor.h"
#include "platform/ui/views/scrollbar.h"

namespace et = editor_text;

namespace {

// The order carries meaning: isMovement() takes everything up to textEnd as a movement, so a new
// movement belongs before it and a new editing action behind it.
enum class Action {
    charLeft,
    charRight,
    wordLeft,
    wordRight,
    lineUp,
    lineDown,
    lineStart,
    lineEnd,
    pageUp,
    pageDown,
    textStart,
    textEnd,
    newLine,
    backSpace,
    delChar,
    delLine,
    insMode,
    copy,
    cut,
    paste,
    clear,
};

struct KeyBinding {
    std::uint16_t keyCode;
    Action action;
};

// The cursor keys, their WordStar Ctrl letters and the editing keys.
constexpr KeyBinding kKeys[] = {
    {term::kbLeft, Action::charLeft},       {term::kbCtrlS, Action::charLeft},     {term::kbRight, Action::charRight},
    {term::kbCtrlD, Action::charRight},     {term::kbCtrlLeft, Action::wordLeft},  {term::kbCtrlA, Action::wordLeft},
    {term::kbCtrlRight, Action::wordRight}, {term::kbCtrlF, Action::wordRight},    {term::kbUp, Action::lineUp},
    {term::kbCtrlE, Action::lineUp},        {term::kbDown, Action::lineDown},      {term::kbCtrlX, Action::lineDown},
    {term::kbHome, Action::lineStart},      {term::kbEnd, Action::lineEnd},        {term::kbPgUp, Action::pageUp},
    {term::kbCtrlR, Action::pageUp},        {term::kbPgDn, Action::pageDown},      {term::kbCtrlC, Action::pageDown},
    {term::kbCtrlPgUp, Action::textStart},  {term::kbCtrlHome, Action::textStart}, {term::kbCtrlPgDn, Action::textEnd},
    {term::kbCtrlEnd, Action::textEnd},     {term::kbEnter, Action::newLine},      {term::kbCtrlM, Action::newLine},
    {term::kbBack, Action::backSpace},      {term::kbCtrlH, Action::backSpace},    {term::kbDel, Action::delChar},
    {term::kbCtrlG, Action::delChar},       {term::kbCtrlY, Action::delLine},      {term::kbIns, Action::insMode},
    {term::kbCtrlV, Action::insMode},       {term::kbCtrlIns, Action::copy},       {term::kbShiftDel, Action::cut},
    {term::kbShiftIns, Action::paste},      {term::kbCtrlDel, Action::clear},
};

bool isMovement(Action a) { return a <= Action::textEnd; }

// A null result tells handleKey that the key may be a character to type.
const KeyBinding* bindingOf(std::uint16_t keyCode) {
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [keyCode](const KeyBinding& k) { return k.keyCode == keyCode; });
    return found == std::end(kKeys) ? nullptr : found;
}

}  // namespace

void TEditor::handleEvent(TEvent& event) {
    // The base class goes first, and the switch acts on whatever event.what holds afterwards.
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: handleMouse(event); break;
        case evMouseWheel:
            // The text scrolls; the cursor stays where it is, as with the bar.
            scrollTo(delta_.x, delta_.y + event.mouse.wheel * kWheelLines);
            clearEvent(event);
            break;
        case evKeyDown:
            // A key that handleKey declines stays uncleared, so that it remains available to other
            // views.
            if (handleKey(event)) clearEvent(event);
            break;
        case evCommand:
            if (handleCommand(event.message.command)) clearEvent(event);
            break;
        case evBroadcast:
            // A moved bar scrolls the text; the cursor stays where it is.
            if (event.message.command == cmScrollBarChanged) {
                // Broadcasts from other bars arrive here as well, so infoPtr has to match one of
                // our own. The comparison with delta_ ends the circle from scrollTo through
                // syncScrollBars back to this case.
                if (hScrollBar && event.message.infoPtr == hScrollBar && hScrollBar->value != delta_.x)
                    scrollTo(hScrollBar->value, delta_.y);
                else if (vScrollBar && event.message.infoPtr == vScrollBar && vScrollBar->value != delta_.y)
                    scrollTo(delta_.x, vScrollBar->value);
            }
            break;
        default: break;
    }
}

// Returns true for every bound key, even if it changed nothing, such as a copy without a selection
// or a refused edit.
bool TEditor::handleKey(const TEvent& event) {
    const std::uint16_t keyCode = event.keyDown.keyCode;
    const KeyBinding* binding = bindingOf(keyCode);
    if (binding == nullptr) {
        const std::uint8_t ch = event.keyDown.charCode();
        // Bound keys never get this far. ch is unsigned, so codes from 128 up count as characters
        // too; the remaining control codes are declined. Ctrl+Backspace is excluded by its key
        // code and types nothing, whatever its low byte.
        if ((ch >= ' ' || ch == '\t') && keyCode != term::kbCtrlBack) {
            typeChar(static_cast<char>(ch));
            return true;
        }
        return false;
    }
    // Shift is ignored for the editing actions, where it may be part of the key itself, as in
    // Shift+Del.
    const bool extend = isMovement(binding->action) && (event.keyDown.controlKeyState & kbShift) != 0;
    switch (binding->action) {
        case Action::charLeft: setCurPtr(et::prevChar(buffer_, curPtr_), extend); break;
        case Action::charRight: setCurPtr(et::nextChar(buffer_, curPtr_), extend); break;
        case Action::wordLeft: setCurPtr(et::prevWord(buffer_, curPtr_), extend); break;
        case Action::wordRight: setCurPtr(et::nextWord(buffer_, curPtr_), extend); break;
        case Action::lineUp: setCurPtr(lineMove(-1), extend); break;
        case Action::lineDown: setCurPtr(lineMove(1), extend); break;
        case Action::lineStart: setCurPtr(et::lineStart(buffer_, curPtr_), extend); break;
        case Action::lineEnd: setCurPtr(et::lineEnd(buffer_, curPtr_), extend); break;
        case Action::pageUp:
        case Action::pageDown: {
            // A view 10 lines high pages by 9, or by 1 if it has a single line.
            const int page = std::max(1, size.y - 1) * (binding->action == Action::pageUp ? -1 : 1);
            const int p = lineMove(page);
            scrollTo(delta_.x, delta_.y + page);
            setCurPtr(p, extend);
            break;
        }
        case Action::textStart: setCurPtr(0, extend); break;
        case Action::textEnd: setCurPtr(bufLen(), extend); break;
        // Both bytes go in together or not at all: with one byte free the break is refused. Even
        // in overwrite mode this inserts.
        case Action::newLine: insertText("\r\n", false); break;
        case Action::backSpace:
            if (hasSelection())
                deleteSelect();
            else
                deleteRange(et::prevChar(buffer_, curPtr_), curPtr_);
            break;
        case Action::delChar:
            if (hasSelection())
                deleteSelect();
            else
                deleteRange(curPtr_, et::nextChar(buffer_, curPtr_));
            break;
        // The selection plays no part here: the line is the one with the cursor, and deleteRange
        // then collapses the selection to its start.
        case Action::delLine: deleteRange(et::lineStart(buffer_, curPtr_), et::nextLine(buffer_, curPtr_)); break;
        // The mode has no field of its own; the sfCursorIns bit in state is what overwrite()
        // reads.
        case Action::insMode: setState(sfCursorIns, !overwrite()); break;
        case Action::copy: clipCopy(); break;
        case Action::cut: clipCut(); break;
        case Action::paste: clipPaste(); break;
        case Action::clear: deleteSelect(); break;
    }
    return true;
}

// The four commands count as handled even when there is nothing to copy or delete; others are left
// for someone else.
bool TEditor::handleCommand(std::uint16_t command) {
    switch (command) {
        case cmCopy: clipCopy(); return true;
        case cmCut: clipCut(); return true;
        case cmPaste: clipPaste(); return true;
        case cmClear: deleteSelect(); return true;
        default: return false;
    }
}

void TEditor::typeChar(char c) {
    // The array has no terminating zero, so the length 1 must be passed along with it.
    const char s[1] = {c};
    // Overwriting takes the character under the cursor, never a line break.
    if (overwrite() && !hasSelection() && curPtr_ < et::lineEnd(buffer_, curPtr_))
        replace(curPtr_, curPtr_ + 1, std::string_view(s, 1), false);
    else
        insertText(std::string_view(s, 1), false);
}

int TEditor::positionAt(TPoint local) const {
    const int line = std::clamp(delta_.y + local.y, 0, limit_.y - 1);
    return et::positionAt(buffer_, et::lineAt(buffer_, line), std::max(0, delta_.x + local.x));
}

void TEditor::handleMouse(TEvent& event) {
    // This decides about the first click alone: without Shift it drops the old selection, with
    // Shift it stretches it.
    bool extend = (event.mouse.controlKeyState & kbShift) != 0;
    do {
        TPoint mouse = makeLocal(event.mouse.where);
        if (event.what == evMouseAuto) {
            // Held outside the view: the text scrolls towards the mouse.
            TPoint d = delta_;
            // Each evMouseAuto scrolls by one line or column, so the text keeps moving while the
            // button is held outside. scrollTo stops it at the text's edges.
            if (mouse.x < 0) --d.x;
            if (mouse.x >= size.x) ++d.x;
            if (mouse.y < 0) --d.y;
            if (mouse.y >= size.y) ++d.y;
            if (!(d == delta_)) scrollTo(d.x, d.y);
        }
        // After the scroll the mouse counts as being on the nearest edge cell, and positionAt
        // reads the new delta_, so the selection grows into the line just uncovered. Unclamped, a
        // mouse five rows below the view would make trackCursor() jump by several lines at once.
        mouse.x = std::clamp(mouse.x, 0, std::max(0, size.x - 1));
        mouse.y = std::clamp(mouse.y, 0, std::max(0, size.y - 1));
        setCurPtr(positionAt(mouse), extend);
        extend = true;  // dragging stretches the selection from the click
    } while (mouseEvent(event, evMouseMove | evMouseAuto));
    clearEvent(event);
}
