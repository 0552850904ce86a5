// Test support for the controls: a program on the headless terminal with one
// dialog on its desktop that records the commands and broadcasts reaching it.
// Events go in two ways: sendKey() routes one key through the program at
// once; the script (key, click, check, ...) is played by run(), which runs
// the dialog modally until it ends or the script is used up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/dialog.h"

namespace controls_test {

class RecordingDialog : public TDialog {
public:
    explicit RecordingDialog(const TRect& bounds) : TDialog(bounds, "Test") {}
    void handleEvent(TEvent& event) override;

    struct Message {
        std::uint16_t command;
        void* infoPtr;
    };
    std::vector<Message> commands;    // evCommand events, in order
    std::vector<Message> broadcasts;  // evBroadcast events, in order
    bool sawCommand(std::uint16_t command) const;
    bool sawBroadcast(std::uint16_t command, const void* infoPtr) const;
};

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();
    ~ControlsTest() override;

    // The dialog covers desktop (0, 0, 60, 20), i.e. screen (0, 1, 60, 21).
    // Controls are added before it goes onto the desktop (open(); sendKey,
    // paint and run open it), as a program builds its dialogs.
    void open();
    template <class V>
    V* add(V* view) {
        dialog->insert(view);
        return view;
    }

    // At once.
    void sendKey(std::uint16_t keyCode, std::uint8_t shift = 0);
    void sendText(std::string_view cp437);
    void paint();

    // Script steps, played by run(); x and y are screen cells.
    void key(std::uint16_t keyCode, std::uint8_t shift = 0);
    void mouse(term::InputEvent::Kind kind, int x, int y, bool doubleClick = false);
    void click(int x, int y, bool doubleClick = false);
    void wheel(TPoint at, int direction) {
        terminal.addStep([this, at, direction] { terminal.pushWheel(at.x, at.y, direction); });
    }
    void check(std::function<void()> look);  // sees the screen as drawn after the steps before
    std::uint16_t run();

    // The screen (code page 437 bytes) as the last flush left it.
    std::string screenText(int x, int y, int width) const;
    std::uint8_t attrAt(int x, int y) const { return terminal.attrAt(x, y); }
    // A row of a view, in the view's own coordinates.
    std::string viewRow(const TView* view, int y) const;
    // Where a point of a view is on the screen (opens the dialog).
    TPoint screenOf(const TView* view, int x, int y);

    term::HeadlessTerminal terminal;
    sys::FakeSystem system;
    std::unique_ptr<TApplication> app;
    RecordingDialog* dialog = nullptr;  // owned by the desktop
};

}  // namespace controls_test
