#include "tests/ui/core_support.h"

#include <algorithm>

namespace core_test {

using Kind = term::InputEvent::Kind;

ScriptTerminal::ScriptTerminal(int columns, int rows)
    : columns_(columns), rows_(rows), screen_(static_cast<std::size_t>(columns) * rows) {}

void ScriptTerminal::putCells(int x, int y, std::span<const term::Cell> cells) {
    cellsPut += cells.size();
    if (y < 0 || y >= rows_) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cx = x + static_cast<int>(i);
        if (cx >= 0 && cx < columns_) screen_[static_cast<std::size_t>(y) * columns_ + cx] = cells[i];
    }
}

void ScriptTerminal::setCursor(int x, int y, bool visible, bool insertShape) {
    cursor = {x, y, visible, insertShape};
}

term::InputEvent ScriptTerminal::poll(int) {
    if (steps_.empty()) return {.kind = Kind::Hangup};
    auto step = std::move(steps_.front());
    steps_.pop_front();
    return step();
}

void ScriptTerminal::input(const term::InputEvent& event) {
    steps_.push_back([event] { return event; });
}

void ScriptTerminal::key(std::uint16_t keyCode, std::uint8_t shift) {
    input({.kind = Kind::Key, .keyCode = keyCode, .shift = shift});
}

void ScriptTerminal::mouse(Kind kind, int x, int y, std::uint8_t buttons, bool doubleClick) {
    input({.kind = kind, .x = x, .y = y, .buttons = buttons, .doubleClick = doubleClick});
}

void ScriptTerminal::click(int x, int y) {
    mouse(Kind::MouseDown, x, y);
    mouse(Kind::MouseUp, x, y);
}

void ScriptTerminal::check(std::function<void()> look) {
    steps_.push_back([look = std::move(look)] {
        look();
        return term::InputEvent{};
    });
}

void ScriptTerminal::resize(int columns, int rows) {
    steps_.push_back([this, columns, rows] {
        columns_ = columns;
        rows_ = rows;
        screen_.assign(static_cast<std::size_t>(columns) * rows, term::Cell{' ', 0x00});
        return term::InputEvent{.kind = Kind::Resize};
    });
}

void ScriptTerminal::hangup() { input({.kind = Kind::Hangup}); }

const term::Cell& ScriptTerminal::cell(int x, int y) const {
    static const term::Cell outside{0, 0};
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return outside;
    return screen_[static_cast<std::size_t>(y) * columns_ + x];
}

std::string ScriptTerminal::text(int x, int y, int width) const {
    std::string s;
    for (int i = 0; i < width; ++i) s += static_cast<char>(cell(x + i, y).ch);
    return s;
}

void TestApp::handleEvent(TEvent& event) {
    TApplication::handleEvent(event);
    if (event.what != evNothing && onEvent) onEvent(event);
    if (event.what == evCommand) unhandled.push_back(event.message.command);
}

void CoreTest::SetUp() {
    app = std::make_unique<TestApp>(terminal, system);
    app->init();
}

void CoreTest::TearDown() { app.reset(); }

RecordView::RecordView(const TRect& r, std::size_t size, char tag, bool selectable)
    : TView(r), data(size, tag) {
    if (selectable) options |= ofSelectable;
    eventMask |= evBroadcast;
}

void RecordView::getData(void* rec) { std::copy(data.begin(), data.end(), static_cast<char*>(rec)); }

void RecordView::setData(const void* rec) {
    const auto* bytes = static_cast<const char*>(rec);
    std::copy(bytes, bytes + data.size(), data.begin());
}

bool RecordView::valid(std::uint16_t command) { return command != cmReleasedFocus || acceptsRelease; }

void RecordView::handleEvent(TEvent& event) {
    if (event.what == evBroadcast) broadcasts.push_back(event.message.command);
    TView::handleEvent(event);
    if (event.what == evMouseDown) {
        ++clicks;
        clearEvent(event);
    }
}

TDialog* makeDialog(int x, int y, int w, int h, const char* title) {
    return new TDialog(TRect(x, y, x + w, y + h), title);
}

}  // namespace core_test
