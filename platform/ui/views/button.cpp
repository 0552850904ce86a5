/*
 * Draws a push button in text cells and turns mouse clicks, its hot key, the space bar and a
 * cmDefault broadcast into the same press(). Painting goes through drawState(), which reads down_,
 * amDefault and the state flags, so code that changes one of these redraws afterwards. The default
 * role moves between buttons by broadcasts to the owner: a button gaining focus takes it, and
 * losing focus hands it back. A press first broadcasts cmRecordHistory, then sends the button's
 * command as a broadcast or a command event.
 */
#include "platform/ui/views/button.h"

#include <algorithm>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/group.h"
#include "platform/ui/views/markers.h"

namespace {

// The shadow: right of the first row, right of the other rows, below.
constexpr std::uint8_t kShadows[3] = {term::cp437Byte(U'▄'), term::cp437Byte(U'█'), term::cp437Byte(U'▀')};
// In monochrome mode the face is framed by brackets instead.
constexpr std::uint8_t kBrackets[2] = {'[', ']'};

// Folds just a..z; other bytes, such as the code page 437 letter 0x94, pass through unchanged.
char upper(std::uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c); }

}  // namespace

// Pre- and post-processing let the button see keys while another view has the focus, which its hot
// key needs; the broadcast mask brings in cmDefault, the grab and release pair and
// cmCommandSetChanged.
TButton::TButton(const TRect& bounds, std::string aTitle, std::uint16_t aCommand, std::uint8_t aFlags)
    : TView(bounds), title(std::move(aTitle)), command(aCommand), flags(aFlags), amDefault((aFlags & bfDefault) != 0) {
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

// Can set sfDisabled but does not clear it; cmCommandSetChanged in handleEvent adjusts it both
// ways.
void TButton::awaken() {
    if (!commandEnabled(command)) state |= sfDisabled;
}

// One static palette serves every button, so a change through the returned reference would show in
// all of them.
TPalette& TButton::getPalette() const {
    static TPalette palette("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F");
    return palette;
}

void TButton::draw() { drawState(down_); }

void TButton::drawTitle(TDrawBuffer& b, int s, int i, std::uint16_t cButton, bool down) {
    int l = 1;
    // With s = 11 and a title 2 columns wide, l is (11 - 2 - 1) / 2 = 4: the title starts at
    // column 5, or at 6 when pressed, since i is then 2. The lower bound of 1 keeps a title too
    // wide for the face from starting left of it.
    if (!(flags & bfLeftJust)) l = std::max(1, (s - cstrlen(title) - 1) / 2);
    b.moveCStr(i + l, title, cButton);
    if (markers::shown(*this) && !down) {
        const std::uint8_t* pair = (state & sfSelected) ? markers::kSelected
                                   : amDefault          ? markers::kDefault
                                                        : markers::kPlain;
        b.putChar(0, pair[0]);
        b.putChar(s, pair[1]);
    }
}

void TButton::drawState(bool down) {
    // Layout: column 0 is background, the face spans 1..s-1 (2..s when
    // pressed), the shadow stands in column s and in the last row from column 2.
    std::uint16_t cButton;
    if (state & sfDisabled) {
        cButton = getColor(0x0404);
    } else {
        cButton = getColor(0x0501);
        if (state & sfActive) {
            if (state & sfSelected)
                cButton = getColor(0x0703);
            else if (amDefault)
                cButton = getColor(0x0602);
        }
    }
    const std::uint8_t cShadow = getColor(8);
    const int s = size.x - 1;
    const int titleRow = size.y / 2 - 1;
    // Stays blank when the button is pressed or markers are shown, so the last row then has no
    // shadow characters.
    std::uint8_t below = ' ';
    TDrawBuffer b;
    for (int y = 0; y <= size.y - 2; ++y) {
        b.moveChar(0, ' ', cButton & 0xFF, size.x);
        b.putAttribute(0, cShadow);
        int i;
        if (down) {
            b.putAttribute(1, cShadow);
            i = 2;
        } else {
            b.putAttribute(s, cShadow);
            if (!markers::shown(*this)) {
                b.putChar(s, y == 0 ? kShadows[0] : kShadows[1]);
                below = kShadows[2];
            }
            i = 1;
        }
        if (y == titleRow) drawTitle(b, s, i, cButton, down);
        if (markers::shown(*this) && !down) {
            b.putChar(1, kBrackets[0]);
            b.putChar(s - 1, kBrackets[1]);
        }
        writeLine(0, y, size.x, 1, b);
    }
    b.moveChar(0, ' ', cShadow, 2);
    // Fills column 2 to the right edge: with size.x = 12, s - 1 = 10 cells cover columns 2..11.
    b.moveChar(2, below, cShadow, s - 1);
    writeLine(0, size.y - 1, size.x, 1, b);
}

void TButton::makeDefault(bool enable) {
    // A button without bfDefault is the default one while it has the focus;
    // the bfDefault button steps back meanwhile (cmGrabDefault) and returns
    // afterwards (cmReleaseDefault).
    if (flags & bfDefault) return;
    message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    drawView();
}

void TButton::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    // A change of sfDisabled is not redrawn here, so the cmCommandSetChanged branch calls
    // drawView() itself.
    if (aState & (sfSelected | sfActive)) drawView();
    if (aState & sfFocused) makeDefault(enable);
}

void TButton::press() {
    message(owner, evBroadcast, cmRecordHistory, nullptr);
    if (flags & bfBroadcast) {
        message(owner, evBroadcast, command, this);
    } else {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = this;
        putEvent(e);
    }
}

// Follows the mouse until mouseEvent() reports no further move. The press event itself is the
// first position tested, hence the do-while. down_ mirrors the local flag so that draw() shows the
// pressed look at any time.
void TButton::trackMouse(TEvent& event) {
    // The face and the shadow column count; the button presses when the
    // button is released over it.
    TRect face = getExtent();
    face.a.x++;
    face.b.y--;
    bool down = false;
    do {
        const bool over = face.contains(makeLocal(event.mouse.where));
        if (over != down) {
            down = over;
            down_ = down;
            drawView();
        }
    } while (mouseEvent(event, evMouseMove));
    // The button is drawn released before the command goes out; `down` still tells whether the
    // last position was over the face.
    down_ = false;
    drawView();
    if (down) press();
}

void TButton::handleEvent(TEvent& event) {
    if (event.what == evMouseDown) {
        // Clicks on the margin column, the shadow column and the shadow row miss.
        TRect clickRect = getExtent();
        clickRect.a.x++;
        clickRect.b.x--;
        clickRect.b.y--;
        if (!clickRect.contains(makeLocal(event.mouse.where))) clearEvent(event);
    }
    // Only bfGrabFocus buttons take the focus when clicked.
    if (flags & bfGrabFocus) TView::handleEvent(event);

    switch (event.what) {
        case evMouseDown:
            if (!(state & sfDisabled)) trackMouse(event);
            clearEvent(event);
            break;
        case evKeyDown: {
            if (state & sfDisabled) break;
            const char c = hotKey(title);
            // Alt plus the hot key works in any phase, the bare letter only in post-processing,
            // after the focused view had its chance to use it as typed text. The test for 0 keeps
            // a title without a hot key from matching a key without a character.
            const bool hot =
                c != 0 && (event.keyDown.keyCode == getAltCode(c) ||
                           (owner && owner->phase == Phase::postProcess && upper(event.keyDown.charCode()) == c));
            const bool space = (state & sfFocused) && event.keyDown.charCode() == ' ';
            if (hot || space) {
                press();
                clearEvent(event);
            }
            break;
        }
        case evBroadcast:
            switch (event.message.command) {
                case cmDefault:
                    if (amDefault && !(state & sfDisabled)) {
                        press();
                        clearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    if (flags & bfDefault) {
                        amDefault = event.message.command == cmReleaseDefault;
                        drawView();
                    }
                    break;
                case cmCommandSetChanged:
                    // Equality means a mismatch: disabled while the command is enabled, or enabled
                    // while it is not. Otherwise nothing is redrawn.
                    if (((state & sfDisabled) != 0) == commandEnabled(command)) {
                        setState(sfDisabled, !commandEnabled(command));
                        drawView();
                    }
                    break;
                default: break;
            }
            break;
        default: break;
    }
}
