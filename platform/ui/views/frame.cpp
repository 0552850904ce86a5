/*
 * Draws the border of the TWindow that owns it and turns presses on that border into moves,
 * resizes and commands. Close and zoom are posted as commands, while move and grow run the
 * window's dragView directly. The cells where draw paints an icon and those where handleEvent
 * reacts to it are worked out separately, so they must be changed together. Without a TWindow as
 * owner a bare box is drawn and the mouse ignored.
 */
#include "platform/ui/views/frame.h"

#include <string>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/window.h"

namespace {

// Box-drawing characters of code page 437: corners top left, top right,
// bottom left, bottom right, the horizontal and the vertical line.
struct BoxChars {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr BoxChars kDoubleBox{term::cp437Byte(U'╔'), term::cp437Byte(U'╗'), term::cp437Byte(U'╚'),
                              term::cp437Byte(U'╝'), term::cp437Byte(U'═'), term::cp437Byte(U'║')};
constexpr BoxChars kSingleBox{term::cp437Byte(U'┌'), term::cp437Byte(U'┐'), term::cp437Byte(U'└'),
                              term::cp437Byte(U'┘'), term::cp437Byte(U'─'), term::cp437Byte(U'│')};

// The icons; the tilde pair marks the part drawn in the icon colour.
constexpr const char* kCloseIcon = "[~■~]"_cp437;
constexpr const char* kZoomIcon = "[~↑~]"_cp437;
constexpr const char* kUnZoomIcon = "[~↕~]"_cp437;
constexpr const char* kGrowIcon = "~─┘~"_cp437;

constexpr int kCloseIconX = 2;         // columns 2..4
constexpr int kZoomIconFromRight = 5;  // columns width-5 .. width-3

// Goes by size alone, so a window dragged to its full size shows the unzoom icon too.
bool isZoomed(TWindow& window) {
    TPoint minSize, maxSize;
    window.sizeLimits(minSize, maxSize);
    return window.size == maxSize;
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

TPalette& TFrame::getPalette() const {
    static TPalette palette("\x01\x02\x03", 3);
    return palette;
}

void TFrame::draw() {
    auto* window = dynamic_cast<TWindow*>(owner);
    const bool active = (state & sfActive) != 0;
    // While the window is dragged its frame is single-lined and shows no icons.
    const bool showIcons = active && !(state & sfDragging);
    const BoxChars& box = showIcons ? kDoubleBox : kSingleBox;
    const std::uint8_t frameAttr = mapColor(active ? 2 : 1);
    // The low byte colours the text outside the tilde pair, the high byte the part inside: 0x1F
    // and 0x1A give 0x1A1F.
    const std::uint16_t iconAttrs = frameAttr | static_cast<std::uint16_t>(mapColor(3)) << 8;
    const int width = size.x;
    if (width <= 0 || size.y <= 0) return;

    TDrawBuffer b;
    // Top line: corners, title, number and the icons.
    b.moveChar(0, box.horizontal, frameAttr, width);
    b.putChar(0, box.topLeft);
    b.putChar(width - 1, box.topRight);
    if (window) {
        // Ten columns stay free for corners, icons and blanks. With width 40 a title of 30 starts
        // at 5 with blanks at 4 and 35, which are also the inner ends of the two icons, so the
        // icons have to be drawn after it.
        const std::string& title = window->getTitle(width - 10);
        const int length = std::min(static_cast<int>(title.size()), width - 10);
        if (length > 0) {
            const int x = (width - length) / 2;
            b.putChar(x - 1, ' ');
            b.moveStr(x, std::string_view(title).substr(0, length), frameAttr);
            b.putChar(x + length, ' ');
        }
        if (window->number != wnNoNumber && window->number > 0 && window->number < 10) {
            int x = width - 3;
            // Goes by the flag and not by showIcons, so the number keeps its place when the icons
            // vanish: column 33 of 40 with wfZoom, 37 without.
            if (window->flags & wfZoom) x -= 4;
            b.putChar(x, static_cast<std::uint8_t>('0' + window->number));
        }
        if (showIcons) {
            if (window->flags & wfClose) b.moveCStr(kCloseIconX, kCloseIcon, iconAttrs);
            if (window->flags & wfZoom)
                b.moveCStr(width - kZoomIconFromRight, isZoomed(*window) ? kUnZoomIcon : kZoomIcon, iconAttrs);
        }
    }
    writeLine(0, 0, width, 1, b);
    // With a single row the bottom line would overwrite the title.
    if (size.y == 1) return;

    // The sides; the interior is blank in the frame colour (the window's background).
    b.moveChar(0, ' ', frameAttr, width);
    b.putChar(0, box.vertical);
    b.putChar(width - 1, box.vertical);
    writeLine(0, 1, width, size.y - 2, b);

    // Bottom line, with the grow corner of a resizable window.
    b.moveChar(0, box.horizontal, frameAttr, width);
    b.putChar(0, box.bottomLeft);
    b.putChar(width - 1, box.bottomRight);
    // Replaces the last two cells, corner included; handleEvent starts a resize from the same two.
    if (window && showIcons && (window->flags & wfGrow)) b.moveCStr(width - 2, kGrowIcon, iconAttrs);
    writeLine(0, size.y - 1, width, 1, b);
}

void TFrame::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & (sfActive | sfDragging)) drawView();
}

void TFrame::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    auto* window = dynamic_cast<TWindow*>(owner);
    if (event.what != evMouseDown || !window) return;

    const TPoint mouse = makeLocal(event.mouse.where);
    const bool active = (state & sfActive) != 0;
    // Passes the press itself to the window's dragView, bounded by the owner's extent and the
    // window's own size limits; without an owner the bounds are an empty rectangle.
    auto dragWindow = [&](std::uint8_t mode) {
        TRect limits = window->owner ? window->owner->getExtent() : TRect(0, 0, 0, 0);
        TPoint minSize, maxSize;
        window->sizeLimits(minSize, maxSize);
        window->dragView(event, window->dragMode | mode, limits, minSize, maxSize);
        clearEvent(event);
    };
    // Rewrites the mouse event as a command for this window and queues it, so the window is not
    // closed or resized while its frame is still handling the press.
    auto post = [&](std::uint16_t command) {
        event.what = evCommand;
        event.message.command = command;
        event.message.infoPtr = window;
        putEvent(event);
        clearEvent(event);
    };

    // The order of the tests matters: the close icon comes first, so a double click on it does not
    // zoom, and a press that neither icon takes moves the window. An inactive window shows no
    // icons, so there only the move is left.
    if (mouse.y == 0) {
        if ((window->flags & wfClose) && active && mouse.x >= kCloseIconX && mouse.x <= kCloseIconX + 2) {
            // The close icon acts when the button is released over it.
            while (mouseEvent(event, evMouseMove | evMouseAuto)) {}
            // event now holds the release but mouse still the press, so the position is taken
            // anew.
            const TPoint at = makeLocal(event.mouse.where);
            if (event.what == evMouseUp && at.y == 0 && at.x >= kCloseIconX && at.x <= kCloseIconX + 2)
                post(cmClose);
            else
                clearEvent(event);
        } else if ((window->flags & wfZoom) && active &&
                   ((mouse.x >= size.x - kZoomIconFromRight && mouse.x <= size.x - kZoomIconFromRight + 2) ||
                    (event.mouse.eventFlags & meDoubleClick))) {
            post(cmZoom);
        } else if (window->flags & wfMove) {
            dragWindow(dmDragMove);
        }
    } else if (active && mouse.x >= size.x - 2 && mouse.y >= size.y - 1 && (window->flags & wfGrow)) {
        dragWindow(dmDragGrow);
    }
}
