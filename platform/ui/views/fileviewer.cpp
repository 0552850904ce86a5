/*
 * Loads a whole text file into memory as lines ready for display and paints the part of them that
 * starts at delta. Keys and the mouse wheel go through scrollTo, which lets setLimits clamp the
 * position and pass it to the scroll bars, then redraws. In the other direction, a scroll bar's
 * change broadcast is read back into delta. The limits depend on lines, limitX and size, so
 * setLimits has to run after a change to one of these; readFile leaves that to its caller.
 */
#include "platform/ui/views/fileviewer.h"

#include <algorithm>
#include <memory>

#include "platform/system/system.h"
#include "platform/terminal/keycodes.h"
#include "platform/text/cp437.h"
#include "platform/text/shownname.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"

namespace {

constexpr int kTabWidth = 8;
constexpr std::size_t kReadBlock = 4096;

// Whether the bytes are well-formed UTF-8 (so the file was written as such).
bool isUtf8(const std::string& bytes) {
    // The lead byte tells how many continuation bytes (10xxxxxx) must follow. C3 A4 passes with
    // one; E4 followed by 'n' (6E) fails, because E4 announces two and 6E is not one. Plain ASCII
    // and an empty file pass as well.
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        std::size_t follow = 0;
        if (c < 0x80)
            follow = 0;
        else if ((c & 0xE0) == 0xC0)
            follow = 1;
        else if ((c & 0xF0) == 0xE0)
            follow = 2;
        else if ((c & 0xF8) == 0xF0)
            follow = 3;
        else
            return false;
        // A sequence cut off by the end of the data fails here, which also keeps the index i + k
        // below in range.
        if (i + follow >= bytes.size() && follow > 0) return false;
        for (std::size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

// One line of the file: tabs expanded, cut into pieces of the longest line.
void appendLine(std::vector<std::string>& lines, const std::string& line) {
    std::string expanded;
    for (char c : line) {
        // Fills up to the next multiple of 8: after 3 characters a tab adds 5 blanks, after 8 it
        // adds a full 8.
        if (c == '\t')
            expanded.append(kTabWidth - expanded.size() % kTabWidth, ' ');
        else
            expanded += c;
    }
    std::size_t at = 0;
    // The body runs at least once, so an empty line still yields one empty entry. 600 characters
    // become pieces of 255, 255 and 90.
    do {
        lines.push_back(expanded.substr(at, TFileViewer::kMaxLineLength));
        at += TFileViewer::kMaxLineLength;
    } while (at < expanded.size());
}

bool readAll(sys::System& system, const std::string& path, std::string& bytes) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::Read, file) != sys::ioOk) return false;
    char buffer[kReadBlock];
    bool ok = true;
    for (;;) {
        std::size_t got = 0;
        if (file->read(buffer, sizeof buffer, got) != sys::ioOk) {
            ok = false;
            break;
        }
        // A successful read of zero bytes marks the end of the file.
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    // Only read.
    (void)file->close();
    return ok;
}

}  // namespace

TFileViewer::TFileViewer(TProgram& program, const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         const std::string& fileName)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), system_(program.system()) {
    options |= ofSelectable;
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast | evMouseWheel;
    if (!readFile(fileName)) {
        MessageBox(program, "Cannot open file " + shownFileName(fileName) + ".", mfError | mfOKButton);
    }
    setLimits();
}

bool TFileViewer::readFile(const std::string& fileName) {
    lines.clear();
    std::string bytes;
    if (!readAll(system_, fileName, bytes)) return false;
    // Converting before the split makes one byte one column, which the tab stops, the cutting and
    // limitX all count on.
    if (isUtf8(bytes)) bytes = term::utf8ToCp437(bytes);
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            appendLine(lines, line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no newline; a file ending in a newline gets no extra empty line.
    if (!line.empty()) appendLine(lines, line);
    limitX = 0;
    for (const std::string& l : lines) limitX = std::max(limitX, static_cast<int>(l.size()));
    return true;
}

TPalette& TFileViewer::getPalette() const {
    static TPalette palette("\x06\x07");
    return palette;
}

void TFileViewer::setLimits() {
    // 300 lines in 20 rows give a maxY of 280. The floor of 0 covers text smaller than the view
    // and keeps the bounds in the order std::clamp requires.
    const int maxX = std::max(limitX - size.x, 0);
    const int maxY = std::max(static_cast<int>(lines.size()) - size.y, 0);
    delta.x = std::clamp(delta.x, 0, maxX);
    delta.y = std::clamp(delta.y, 0, maxY);
    if (hScrollBar) hScrollBar->setParams(delta.x, 0, maxX, std::max(size.x - 1, 1), 1);
    if (vScrollBar) vScrollBar->setParams(delta.y, 0, maxY, std::max(size.y - 1, 1), 1);
}

void TFileViewer::scrollTo(int x, int y) {
    delta = {x, y};
    setLimits();
    drawView();
}

void TFileViewer::changeBounds(const TRect& bounds) {
    TView::changeBounds(bounds);
    // A larger view lowers the limits: with 100 lines and delta.y at 80, growing from 20 to 30
    // rows pulls delta.y back to 70.
    setLimits();
}

void TFileViewer::setState(std::uint16_t aState, bool enable) {
    TView::setState(aState, enable);
    if (aState & sfActive) drawView();
}

void TFileViewer::draw() {
    const std::uint8_t color = getColor(1);
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, size.x);
        const int line = delta.y + y;
        if (line < static_cast<int>(lines.size())) {
            const std::string& text = lines[static_cast<std::size_t>(line)];
            // substr throws when its start lies beyond the end, so lines that end left of the
            // visible columns stay blank.
            if (delta.x < static_cast<int>(text.size()))
                b.moveStr(
                    0,
                    std::string_view(text).substr(static_cast<std::size_t>(delta.x), static_cast<std::size_t>(size.x)),
                    color);
        }
        writeLine(0, y, size.x, 1, b);
    }
}

bool TFileViewer::handleKey(std::uint16_t keyCode) {
    // One row less than the height, so a line of the previous page stays visible.
    const int page = std::max(size.y - 1, 1);
    switch (keyCode) {
        case term::kbUp: scrollTo(delta.x, delta.y - 1); return true;
        case term::kbDown: scrollTo(delta.x, delta.y + 1); return true;
        case term::kbLeft: scrollTo(delta.x - 1, delta.y); return true;
        case term::kbRight: scrollTo(delta.x + 1, delta.y); return true;
        case term::kbPgUp: scrollTo(delta.x, delta.y - page); return true;
        case term::kbPgDn: scrollTo(delta.x, delta.y + page); return true;
        case term::kbHome: scrollTo(0, delta.y); return true;
        // Deliberately too large, as is the line count for Ctrl+PgDn: setLimits cuts both back to
        // the last full view.
        case term::kbEnd: scrollTo(limitX, delta.y); return true;
        case term::kbCtrlPgUp: scrollTo(delta.x, 0); return true;
        case term::kbCtrlPgDn: scrollTo(delta.x, static_cast<int>(lines.size())); return true;
        default: return false;
    }
}

void TFileViewer::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evKeyDown && handleKey(event.keyDown.keyCode)) {
        clearEvent(event);
    } else if (event.what == evMouseWheel) {
        scrollTo(delta.x, delta.y + event.mouse.wheel * kWheelLines);
        clearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
               (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        const int x = hScrollBar ? hScrollBar->value : delta.x;
        const int y = vScrollBar ? vScrollBar->value : delta.y;
        // A broadcast that reports the position already shown causes no repaint.
        if (x != delta.x || y != delta.y) {
            delta = {x, y};
            drawView();
        }
    }
}
