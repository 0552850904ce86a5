// Test support for the framework core: a scripted terminal that keeps the
// screen, counts the cells written to it and plays input steps, and a small
// application on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/fake_system.h"
#include "platform/terminal/keycodes.h"
#include "platform/terminal/terminal.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"

namespace core_test {

// The screen is what putCells wrote; poll() runs the next step of the script
// and returns its input, and reports Hangup once the script is used up.
class ScriptTerminal : public term::Terminal {
public:
    ScriptTerminal(int columns = 80, int rows = 25);

    int columns() const override { return columns_; }
    int rows() const override { return rows_; }
    void setColourMode(term::ColourMode mode) override { colourMode = mode; }
    void putCells(int x, int y, std::span<const term::Cell> cells) override;
    void setCursor(int x, int y, bool visible, bool insertShape) override;
    void flush() override { ++flushes; }
    term::InputEvent poll(int timeoutMs) override;
    void bell() override {}
    bool canChangeColours() const override { return false; }
    bool readColour(int, term::DacColour&) override { return false; }
    void setColour(int, term::DacColour) override {}

    // Script steps, played in order.
    void input(const term::InputEvent& event);
    void key(std::uint16_t keyCode, std::uint8_t shift = 0);
    void mouse(term::InputEvent::Kind kind, int x, int y, std::uint8_t buttons = term::mbLeftButton,
               bool doubleClick = false);
    void click(int x, int y);                  // press and release
    void check(std::function<void()> look);    // runs while the program waits; no input
    void resize(int columns, int rows);        // the terminal changes its size
    void hangup();
    bool scriptDone() const { return steps_.empty(); }

    // The screen.
    std::string text(int x, int y, int width) const;
    std::string row(int y) const { return text(0, y, columns_); }
    std::uint8_t attr(int x, int y) const { return cell(x, y).attr; }
    std::uint8_t ch(int x, int y) const { return cell(x, y).ch; }
    const term::Cell& cell(int x, int y) const;

    std::size_t cellsPut = 0;  // cells received through putCells
    int flushes = 0;
    term::ColourMode colourMode = term::ColourMode::Colour;
    struct Cursor {
        int x = 0, y = 0;
        bool visible = false, insert = false;
    } cursor;

private:
    int columns_, rows_;
    std::vector<term::Cell> screen_;
    std::deque<std::function<term::InputEvent()>> steps_;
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

// A view with a data record of `size` bytes (each byte its tag) and a
// valid() answer that tests can set.
class RecordView : public TView {
public:
    RecordView(const TRect& r, std::size_t size, char tag, bool selectable = true);
    std::size_t dataSize() override { return data.size(); }
    void getData(void* rec) override;
    void setData(const void* rec) override;
    bool valid(std::uint16_t command) override;
    void handleEvent(TEvent& event) override;

    std::string data;
    bool acceptsRelease = true;            // valid(cmReleasedFocus)
    std::vector<std::uint16_t> broadcasts; // received broadcast commands
    int clicks = 0;                        // mouse presses that reached it
};

// A dialog of the given size with a title, gray palette.
TDialog* makeDialog(int x, int y, int w, int h, const char* title = "D");

}  // namespace core_test
