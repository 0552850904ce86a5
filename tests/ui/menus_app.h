// A small application with a menu bar and a status line, run on the
// headless terminal, for the menu, status line and message box tests.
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
#include "platform/ui/views/menubar.h"
#include "platform/ui/views/statusline.h"

namespace menus_test {

using namespace term;

// Commands and help contexts of the test menus.
enum : std::uint16_t {
    cmOpen = 103,
    cmNewFile = 105,
    cmLoad = 106,
    cmNew = 107,
    cmInfo = 104,
    cmCopy = 123,
    cmDeleteEntry = 128,
    cmUnused = 200,

    hcOpen = 3001,
    hcNewFile = 3002,
    hcQuit = 3003,
    hcLoad = 3004,
    hcNew = 3005,
    hcInfo = 3011,
    hcCopy = 3025,
    hcList = 3027,
};

// A status line whose hints name a few contexts.
class HintStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string hint(std::uint16_t ctx) override;
};

// "~D~atei" (Laden... F3, Neu... Strg+F3, separator, Ende ALT+X),
// "~F~ormular" (Laden/Drucken... F4, Neu F5, Kopieren), "~H~ilfe" (Info Shift+F10).
TMenu* testMenu();
// Context 0: F3, F10, Alt+X items and an invisible F1; 1..2000: F1 Hilfe;
// 3027: F1 Hilfe and an invisible Del; everything else: F1 Hilfe.
TStatusDef& testStatusDefs();

class MenuTestApp : public TApplication {
public:
    using TApplication::TApplication;
    TMenuBar* initMenuBar(const TRect& r) override;
    TStatusLine* initStatusLine(const TRect& r) override;
    // Records every command that reaches the application unhandled.
    void handleEvent(TEvent& event) override;

    std::vector<std::uint16_t> commands;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen as the terminal shows it after the last flush.
    std::string row(int y);                 // without trailing blanks
    std::string text(int x, int y, int w);  // w cells from (x, y)
    std::uint8_t attr(int x, int y);
    // The attribute the application's palette gives `entry`.
    std::uint8_t appColor(int entry);

    // Adds a script step: it runs when the program waits for input.
    void step(std::function<void()> f);
    void key(std::uint16_t keyCode);
    void mouse(InputEvent::Kind kind, int x, int y, std::uint8_t buttons = term::mbLeftButton);
    // Runs the program until the script is used up.
    void run();
    // Paints the screen now, outside the event loop.
    void paint();

    HeadlessTerminal terminal{80, 25};
    sys::FakeSystem system;
    std::unique_ptr<MenuTestApp> app;
};

}  // namespace menus_test
