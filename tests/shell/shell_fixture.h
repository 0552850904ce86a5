// Runs the real program (RunQuillbox) on a headless terminal and the fake
// system. Script steps run whenever the program waits for input, also inside
// modal dialogs: they look at the screen and push the next input.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/terminal/keycodes.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/shell/app.h"

namespace shell_test {

struct ScreenPos {
    int x = -1, y = -1;
    bool found() const { return y >= 0; }
};

class ShellTest : public ::testing::Test {
protected:
    term::HeadlessTerminal terminal{80, 25};
    sys::FakeSystem system;

    // Runs the program with these command-line parameters after the name.
    int run(std::vector<std::string> parameters = {});
    // Runs it on another terminal and system with the whole command line,
    // for a table of cases each on fresh ones.
    int runOn(term::Terminal& t, sys::System& s, std::vector<std::string> args);

    // A script step: runs while the program waits, then gives it `keys`.
    void step(std::function<void()> look, std::vector<std::uint16_t> keys = {});
    void keys(std::vector<std::uint16_t> keyCodes) {
        step([] {}, std::move(keyCodes));
    }
    // The last step: it must never run, because the program ended before
    // waiting again. Check with endedByItself() after run().
    void expectEnd();
    bool endedByItself() const { return terminal.remainingSteps() == 1; }

    std::string row(int y) const { return terminal.rowText(y); }
    // Where `text` (UTF-8) first stands on the screen.
    ScreenPos find(const std::string& text) const;
    bool shows(const std::string& text) const { return find(text).found(); }
    std::uint8_t attrOf(const std::string& text) const;  // of its first cell

    // The program run() runs and its state; only while it runs (in steps).
    TFormApp& app() const { return *app_; }
    FormState& state() const { return app_->state; }

private:
    TFormApp* app_ = nullptr;
};

// A text padded with blanks to `width` columns (UTF-8 aware for the
// umlauts and symbols used here: each code point is one column).
std::string padded(const std::string& text, int width = 80);

}  // namespace shell_test
