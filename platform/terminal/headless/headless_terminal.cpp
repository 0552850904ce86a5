/*
 * Keeps a screen in memory and feeds scripted input to the program that draws on it. putCells and
 * setCursor change a pending state, flush copies that to the shown state, and the methods that
 * read the screen back look at the shown one. poll hands out queued events first and runs one
 * script step when the queue is empty, so a step sees the screen as last flushed.
 */
#include "platform/terminal/headless/headless_terminal.h"

#include <algorithm>

#include "platform/terminal/colour_map.h"
#include "platform/terminal/key_decoder.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace term {

// The grids are sized from the clamped members, not the parameters; this relies on columns_ and
// rows_ being declared before cells_ and shown_.
HeadlessTerminal::HeadlessTerminal(int columns, int rows)
    : columns_(std::max(columns, 1)), rows_(std::max(rows, 1)), cells_(static_cast<std::size_t>(columns_ * rows_)),
      shown_(cells_) {
    for (int r = 0; r < 64; ++r) palette_[r] = defaultDacColour(r);
}

void HeadlessTerminal::putCells(int x, int y, std::span<const Cell> cells) {
    if (y < 0 || y >= rows_) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cx = x + static_cast<int>(i);
        if (cx >= columns_) break;
        // Cells left of the screen are skipped, not shifted: with x = -2 the third cell lands in
        // column 0.
        if (cx >= 0) cells_[static_cast<std::size_t>(y * columns_ + cx)] = cells[i];
    }
}

void HeadlessTerminal::setCursor(int x, int y, bool visible, bool insertShape) {
    cursor_ = {x, y, visible, insertShape};
}

void HeadlessTerminal::flush() {
    shown_ = cells_;
    shownCursor_ = cursor_;
    ++flushes_;
}

InputEvent HeadlessTerminal::poll(int /*timeoutMs*/) {
    if (queue_.empty()) {
        if (steps_.empty()) return InputEvent{InputEvent::Kind::Hangup};
        // The step leaves the list before it runs, so remainingSteps does not count it, and steps
        // it adds queue up behind those still waiting.
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
        if (queue_.empty()) return InputEvent{};  // the step pushed nothing: a timeout
    }
    const Queued q = queue_.front();
    queue_.pop_front();
    // Only pushResize stores a size above 0. The grids change before the event is returned, so the
    // caller already reads the new columns() and rows() when handling it.
    if (q.columns > 0) resize(q.columns, q.rows);
    return q.event;
}

bool HeadlessTerminal::readColour(int dacRegister, DacColour& colour) {
    if (!canChangeColours_ || dacRegister < 0 || dacRegister >= 64) return false;
    colour = palette_[static_cast<std::size_t>(dacRegister)];
    return true;
}

void HeadlessTerminal::setColour(int dacRegister, DacColour colour) {
    if (!canChangeColours_ || dacRegister < 0 || dacRegister >= 64) return;
    palette_[static_cast<std::size_t>(dacRegister)] = colour;
}

DacColour HeadlessTerminal::colour(int dacRegister) const {
    if (dacRegister < 0 || dacRegister >= 64) return {};
    return palette_[static_cast<std::size_t>(dacRegister)];
}

std::vector<std::string> HeadlessTerminal::screenText() const {
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(rows_));
    for (int y = 0; y < rows_; ++y) rows.push_back(rowText(y));
    return rows;
}

std::string HeadlessTerminal::rowText(int y) const {
    std::string text;
    if (y < 0 || y >= rows_) return text;
    for (int x = 0; x < columns_; ++x)
        appendUtf8(text, cp437ScreenGlyph(shown_[static_cast<std::size_t>(y * columns_ + x)].ch));
    return text;
}

Cell HeadlessTerminal::cellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return Cell{};
    return shown_[static_cast<std::size_t>(y * columns_ + x)];
}

void HeadlessTerminal::scribble(int x, int y, std::string_view utf8) {
    if (y < 0 || y >= rows_) return;
    // Writing to both grids makes the text show without a flush and survive the next one unless
    // putCells has replaced it. Characters without a CP437 byte vanish in the conversion, so the
    // rest moves left.
    for (const char c : utf8ToCp437(utf8)) {
        if (x >= 0 && x < columns_) {
            const std::size_t i = static_cast<std::size_t>(y * columns_ + x);
            cells_[i].ch = static_cast<std::uint8_t>(c);
            shown_[i].ch = static_cast<std::uint8_t>(c);
        }
        ++x;
    }
}

void HeadlessTerminal::pushKey(std::uint16_t keyCode, std::uint8_t shift) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.keyCode = keyCode;
    e.shift = shift;
    push(e);
}

void HeadlessTerminal::pushText(std::string_view utf8) {
    while (!utf8.empty()) {
        const Decoded d = decodeBytes(utf8, true);
        if (d.kind == Decoded::Kind::Key) push(keyEvent(d.key));
        // Advancing by at least one byte keeps the loop finite even for a decoded length of 0.
        utf8.remove_prefix(std::max<std::size_t>(d.length, 1));
    }
}

void HeadlessTerminal::pushMouse(InputEvent::Kind kind, int x, int y, std::uint8_t buttons, bool doubleClick) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    e.doubleClick = doubleClick;
    push(e);
}

void HeadlessTerminal::pushWheel(int x, int y, int direction) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseWheel;
    e.x = x;
    e.y = y;
    // A direction of 0 counts as down.
    e.wheel = direction < 0 ? -1 : 1;
    push(e);
}

void HeadlessTerminal::pushResize(int columns, int rows) {
    queue_.push_back({InputEvent{InputEvent::Kind::Resize}, std::max(columns, 1), std::max(rows, 1)});
}

void HeadlessTerminal::resize(int columns, int rows) {
    // The old grid is read with columns_ as its row width, so the members may change only after
    // both grids are copied. Going from 80 to 100 columns, the first cell of row 1 moves from
    // index 80 to 100. Added cells keep the default Cell; those beyond a smaller size are lost.
    auto resized = [&](const std::vector<Cell>& old) {
        std::vector<Cell> grid(static_cast<std::size_t>(columns * rows));
        for (int y = 0; y < std::min(rows, rows_); ++y)
            for (int x = 0; x < std::min(columns, columns_); ++x)
                grid[static_cast<std::size_t>(y * columns + x)] = old[static_cast<std::size_t>(y * columns_ + x)];
        return grid;
    };
    cells_ = resized(cells_);
    shown_ = resized(shown_);
    columns_ = columns;
    rows_ = rows;
}

}  // namespace term
