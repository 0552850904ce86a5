/*
 * Filters keys down to digits and editing keys, and resets the cursor after each change of text.
 */
#include "quillbox/editing/numberline.h"

#include <algorithm>

TNumberLine::TNumberLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {}

TPalette& TNumberLine::getPalette() const {
    static TPalette palette("\x13\x13\x11\x15");
    return palette;
}

void TNumberLine::handleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        const std::uint8_t ch = event.keyDown.charCode();
        const bool printable = ch >= ' ';
        const bool digit = ch >= '0' && ch <= '9';
        // Backspace (8) and keys without a character (0) are below the blank and pass on.
        if (printable && !digit) return;
    }
    TInputLine::handleEvent(event);
    cursorToEnd();
}

void TNumberLine::setText(std::string text) {
    data = std::move(text);
    if (static_cast<int>(data.size()) > maxLen) data.resize(static_cast<std::size_t>(maxLen));
    cursorToEnd();
}

void TNumberLine::cursorToEnd() {
    selStart = selEnd = 0;
    curPos = static_cast<int>(data.size());
    // At width 7, five digits give max(0, 5 - 7 + 2) = 0, so nothing scrolls.
    firstPos = std::max(0, curPos - size.x + 2);
    drawView();
}
