/*
 * Shows what the file list has focused without asking the list: the entry comes in with a
 * cmFileFocused broadcast and is copied, and draw works from the copy. The directory and wildcard
 * are read from the owning dialog at each draw, so the path line mixes stored and current state.
 * Without a TFileDialog as owner a name is resolved against the root.
 */
#include "platform/ui/views/fileinfopane.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/calendar.h"
#include "platform/system/path.h"
#include "platform/ui/views/filedialog.h"

namespace {

// Columns of the second line: name, size (right-aligned, ending before
// kSizeEnd), date and time, with a blank before the pane's right edge.
constexpr int kNameWidth = 15;
constexpr int kSizeEnd = 28;
constexpr int kDateAt = 29;
constexpr int kTimeAt = 41;

std::string germanDate(const sys::DateTime& t) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d.%02d.%04d", t.day, t.month, t.year);
    return s;
}

std::string clockTime(const sys::DateTime& t) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d:%02d", t.hour, t.minute);
    return s;
}

}  // namespace

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

TPalette& TFileInfoPane::getPalette() const {
    static TPalette palette("\x1E", 1);
    return palette;
}

std::string TFileInfoPane::fullPath() const {
    const auto* dialog = dynamic_cast<const TFileDialog*>(owner);
    const std::string directory = dialog ? dialog->directory : std::string();
    if (file.name.empty()) return shownFileName(sys::joinPath(directory, dialog ? dialog->wildCard : ""));
    const std::string path = sys::normalizePath(file.name, directory.empty() ? "/" : directory);
    // A directory gets a closing slash, "/home/x" becoming "/home/x/"; the root already is one and
    // would otherwise show as "//".
    return shownFileName(path) + (file.directory && path != "/" ? "/" : "");
}

void TFileInfoPane::draw() {
    const std::uint8_t color = getColor(1);
    TDrawBuffer b;
    b.moveChar(0, ' ', color, size.x);
    // The max keeps a pane narrower than two cells from turning a negative width into a huge
    // size_t.
    b.moveStr(1, fittedTail(fullPath(), static_cast<std::size_t>(std::max(size.x - 2, 0))), color);
    writeLine(0, 0, size.x, 1, b);

    b.moveChar(0, ' ', color, size.x);
    if (!file.name.empty()) {
        b.moveStr(1, fittedName(file.shown, kNameWidth), color);
        const std::string sizeText = file.directory ? "Verzeichnis" : std::to_string(file.size);
        // Right-aligned: "1234" starts at 28 - 4 = 24 and ends in column 27. The lower bound of 17
        // keeps a blank after the name, which fills columns 1 to 15; "Verzeichnis" with its 11
        // characters starts exactly there.
        b.moveStr(std::max(kNameWidth + 2, kSizeEnd - static_cast<int>(sizeText.size())), sizeText, color);
        const sys::DateTime t = sys::dateTimeFromSeconds(file.modified);
        b.moveStr(kDateAt, germanDate(t), color);
        b.moveStr(kTimeAt, clockTime(t), color);
    }
    writeLine(0, 1, size.x, 1, b);
    if (size.y > 2) {
        b.moveChar(0, ' ', color, size.x);
        writeLine(0, 2, size.x, size.y - 2, b);
    }
}

void TFileInfoPane::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmFileFocused && event.message.infoPtr) {
        file = *static_cast<const TSearchRec*>(event.message.infoPtr);
        drawView();
    }
}
