// Test support for the framework core: the headless terminal with a cell
// count and script helpers, and a small application on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/dialog.h"

namespace core_test {

// The headless terminal with a count of the cells the program sends, and
// script helpers: every helper adds one step, so input and looks at the
// screen interleave in the order they were written. Once the script is used
// up the terminal reports Hangup.
class ScriptTerminal : public term::HeadlessTerminal {
public:
    using HeadlessTerminal::HeadlessTerminal;

    void putCells(int x, int y, std::span<const term::Cell> cells) override {
        cellsPut += cells.size();
        HeadlessTerminal::putCells(x, y, cells);
    }

    void input(const term::InputEvent& event) {
        addStep([this, event] { push(event); });
    }
    void key(std::uint16_t keyCode, std::uint8_t shift = 0) {
        input({.kind = term::InputEvent::Kind::Key, .keyCode = keyCode, .shift = shift});
    }
    void mouse(term::InputEvent::Kind kind, int x, int y, std::uint8_t buttons = term::mbLeftButton,
               bool doubleClick = false) {
        input({.kind = kind, .x = x, .y = y, .buttons = buttons, .doubleClick = doubleClick});
    }
    void click(int x, int y) {
        mouse(term::InputEvent::Kind::MouseDown, x, y);
        mouse(term::InputEvent::Kind::MouseUp, x, y);
    }
    void check(std::function<void()> look) { addStep(std::move(look)); }  // no input: a timeout
    void resize(int columns, int rows) {
        addStep([this, columns, rows] { pushResize(columns, rows); });
    }
    void hangup() { input({.kind = term::InputEvent::Kind::Hangup}); }
    bool scriptDone() const { return remainingSteps() == 0 && queuedEvents() == 0; }

    // The screen as the last flush left it, one byte per cell.
    std::string text(int x, int y, int width) const {
        std::string s;
        for (int i = 0; i < width; ++i) s += static_cast<char>(cellAt(x + i, y).ch);
        return s;
    }
    std::string row(int y) const { return text(0, y, columns()); }
    std::uint8_t attr(int x, int y) const { return cellAt(x, y).attr; }
    std::uint8_t ch(int x, int y) const { return cellAt(x, y).ch; }

    std::size_t cellsPut = 0;  // cells received through putCells
};

// An application that gives what it did not handle to a hook of the test
// and records the commands nobody handled.
class TestApp : public TApplication {
public:
    using TApplication::TApplication;
    void handleEvent(TEvent& event) override;
    std::function<void(TEvent&)> onEvent;
    std::vector<std::uint16_t> unhandled;
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Repaints now and sends the changes to the terminal.
    void paint() { app->flushScreen(); }
    // Runs the program's event loop until the script is used up.
    std::uint16_t run() { return app->execute(); }

    ScriptTerminal terminal;
    sys::FakeSystem system;
    std::unique_ptr<TestApp> app;
};

// A view with a data record of `recordSize` bytes (each byte its tag) and a
// valid() answer that tests can set.
class RecordView : public TView {
public:
    RecordView(const TRect& r, std::size_t recordSize, char tag, bool selectable = true);
    std::size_t dataSize() override { return data.size(); }
    void copyDataTo(std::span<std::byte> rec) override;
    void copyDataFrom(std::span<const std::byte> rec) override;
    bool valid(std::uint16_t command) override;
    void handleEvent(TEvent& event) override;

    std::string data;
    bool acceptsRelease = true;             // valid(cmReleasedFocus)
    std::vector<std::uint16_t> broadcasts;  // received broadcast commands
    int clicks = 0;                         // mouse presses that reached it
};

// A dialog of the given size with a title, gray palette.
TDialog* makeDialog(int x, int y, int w, int h, const char* title = "D");

}  // namespace core_test
