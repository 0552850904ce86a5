/*
 * Draws a caption and sends the focus to the view it is linked to. A click or a matching hot key
 * ends in focusLink, while focus broadcasts update `light`, from which draw picks its colours. The
 * label itself holds no focus state beyond that flag.
 */
#include "platform/ui/views/label.h"

#include "platform/ui/views/group.h"
#include "platform/ui/views/markers.h"

namespace {

// Changes ASCII letters only; codes from 128 up, such as umlauts, pass unchanged.
char upper(std::uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }

}  // namespace

TLabel::TLabel(const TRect& bounds, std::string aText, TView* aLink)
    : TStaticText(bounds, std::move(aText)), link(aLink) {
    // The label has to see keys both before and after the focused view: Alt+hot key works in
    // either pass, the plain letter in the second alone.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

TPalette& TLabel::getPalette() const {
    static TPalette palette("\x07\x08\x09\x09");
    return palette;
}

void TLabel::draw() {
    // The low byte is the palette entry of the text, the high byte that of the hot key.
    const std::uint16_t color = light ? getColor(0x0402) : getColor(0x0301);
    TDrawBuffer b;
    b.moveChar(0, ' ', color & 0xFF, size.x);
    b.moveCStr(1, text, color);
    if (markers::shown(*this)) b.putChar(0, light ? markers::kSelected[0] : markers::kPlain[0]);
    writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink(TEvent& event) {
    if (link && (link->options & ofSelectable)) link->focus();
    clearEvent(event);
}

void TLabel::handleEvent(TEvent& event) {
    TStaticText::handleEvent(event);
    if (event.what == evMouseDown) {
        focusLink(event);
    } else if (event.what == evKeyDown) {
        const char c = hotKey(text);
        if (c == 0) return;
        // The plain letter counts only after the focused view has passed it on.
        if (event.keyDown.keyCode == getAltCode(c) ||
            (owner && owner->phase == Phase::postProcess && upper(event.keyDown.charCode()) == c))
            focusLink(event);
    } else if (event.what == evBroadcast && link &&
               (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        // Reads the link's own state, not the command, so a broadcast about some other view cannot
        // light the label.
        light = (link->state & sfFocused) != 0;
        drawView();
    }
}
