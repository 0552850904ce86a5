// TProgram's screen: the repaint of the view tree into the cell buffer and
// the flush that sends only the changed cells to the terminal.
#include <string_view>
#include <vector>

#include "platform/ui/views/program.h"

namespace {

constexpr std::string_view kTooSmallNotice = "Das Fenster ist zu klein: mindestens 80x25 Zeichen.";

// The notice's words in lines of at most `width` characters; a word longer
// than a line is split.
std::vector<std::string_view> noticeLines(std::string_view text, int width) {
    std::vector<std::string_view> lines;
    const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
    while (!text.empty()) {
        std::size_t cut = text.size();
        if (cut > w) {
            cut = text.rfind(' ', w);
            if (cut == std::string_view::npos || cut == 0) cut = w;
        }
        lines.push_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return lines;
}

}  // namespace

term::Cell* TProgram::screenCell(int x, int y) {
    if (x < 0 || y < 0 || x >= screenWidth_ || y >= screenHeight_) return nullptr;
    return &screen_[static_cast<std::size_t>(y) * screenWidth_ + x];
}

void TProgram::repaint() {
    std::fill(screen_.begin(), screen_.end(), term::Cell{});
    painting_ = true;
    draw();
    painting_ = false;
    repaintPending_ = false;
}

void TProgram::composeNotice(std::vector<term::Cell>& frame) const {
    frame.assign(static_cast<std::size_t>(terminalWidth_) * terminalHeight_, term::Cell{});
    if (terminalWidth_ <= 0 || terminalHeight_ <= 0) return;
    // Wrapped at blanks and centred, so the whole notice shows in a narrow window.
    const std::vector<std::string_view> lines = noticeLines(kTooSmallNotice, terminalWidth_);
    const int count = static_cast<int>(lines.size());
    int y = std::max(0, (terminalHeight_ - count + 1) / 2);
    for (const std::string_view line : lines) {
        if (y >= terminalHeight_) break;
        const int length = static_cast<int>(line.size());
        const int x = std::max(0, (terminalWidth_ - length) / 2);
        for (int i = 0; i < length && x + i < terminalWidth_; ++i)
            frame[static_cast<std::size_t>(y) * terminalWidth_ + x + i].ch = static_cast<std::uint8_t>(line[i]);
        ++y;
    }
}

void TProgram::sendChanges(const std::vector<term::Cell>& frame) {
    const std::size_t cells = static_cast<std::size_t>(terminalWidth_) * terminalHeight_;
    if (!shownValid_ || shown_.size() != cells) {
        shown_ = frame;
        for (int y = 0; y < terminalHeight_; ++y)
            terminal_.putCells(0, y,
                               std::span(frame).subspan(static_cast<std::size_t>(y) * terminalWidth_, terminalWidth_));
        shownValid_ = true;
        return;
    }
    // Runs of changed cells, row by row.
    for (int y = 0; y < terminalHeight_; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * terminalWidth_;
        int x = 0;
        while (x < terminalWidth_) {
            if (frame[row + x] == shown_[row + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < terminalWidth_ && !(frame[row + x] == shown_[row + x])) {
                shown_[row + x] = frame[row + x];
                ++x;
            }
            terminal_.putCells(start, y, std::span(frame).subspan(row + start, x - start));
        }
    }
}

void TProgram::placeCursor() {
    // The focused view is at the end of the chain of current views.
    TView* focused = this;
    while (auto* group = dynamic_cast<TGroup*>(focused)) {
        if (!group->current || !(group->current->state & sfFocused)) break;
        focused = group->current;
    }
    CursorShape wanted;
    if (!tooSmall_ && focused != this && (focused->state & sfCursorVis)) {
        // Shown only where the view can be seen: inside it and all its
        // owners, and not under a view in front of it.
        TPoint p = focused->cursor;
        bool visible = true;
        for (TView* v = focused; visible && v->owner; v = v->owner) {
            if (!(v->state & sfVisible) || !v->getExtent().contains(p)) visible = false;
            p += v->origin;
            for (TView* front = v->owner->first(); visible && front != v; front = front->next)
                if ((front->state & sfVisible) && front->getBounds().contains(p)) visible = false;
        }
        if (visible && p.x < terminalWidth_ && p.y < terminalHeight_) {
            wanted.x = p.x;
            wanted.y = p.y;
            wanted.visible = true;
            wanted.insert = (focused->state & sfCursorIns) != 0;
        }
    }
    if (!cursorValid_ || !(wanted == shownCursor_)) {
        terminal_.setCursor(std::max(wanted.x, 0), std::max(wanted.y, 0), wanted.visible, wanted.insert);
        shownCursor_ = wanted;
        cursorValid_ = true;
    }
}

void TProgram::flushScreen() {
    if (tooSmall_) {
        std::vector<term::Cell> notice;
        composeNotice(notice);
        sendChanges(notice);
    } else {
        if (repaintPending_) repaint();
        sendChanges(screen_);
    }
    placeCursor();
    terminal_.flush();
}
