// Runs the installer (RunInstaller) on a headless terminal and the fake
// system. The installer lies in /dist with its files; steps wait until a
// text is on the screen, then give their input.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/terminal/keycodes.h"

namespace installer_test {

struct ScreenPos {
    int x = -1, y = -1;
    bool found() const { return y >= 0; }
};

class InstallerTest : public ::testing::Test {
protected:
    InstallerTest();

    term::HeadlessTerminal terminal{80, 25};
    sys::FakeSystem system;

    // The distribution directory with every file of the table (group 1 and
    // the samples), each with its own contents.
    static constexpr const char* kDist = "/dist";
    void putDistribution();
    static std::string contentsOf(const std::string& name);  // what putDistribution wrote

    // Runs the program to its end; fails the test if a step never ran.
    int run();

    // Waits (without sleeping: each time the program polls) until `text`
    // (UTF-8) is on the screen, then runs `act` and gives the keys.
    void when(const std::string& text, std::function<void()> act, std::vector<std::uint16_t> keys = {});
    void when(const std::string& text, std::vector<std::uint16_t> keys) {
        when(
            text, [] {}, std::move(keys));
    }
    void typeWhen(const std::string& text, const std::string& typed);

    std::string row(int y) const { return terminal.rowText(y); }
    ScreenPos find(const std::string& text) const;
    bool shows(const std::string& text) const { return find(text).found(); }

    // The usual start: the directory line's text replaced by `dir`.
    void enterDirectory(const std::string& dir);
    // Presses "~O~K" (Alt+O).
    void pressOK(const std::string& onScreen = "Installation");

private:
    struct Step {
        std::string text;
        std::function<void()> act;
        int misses = 0;
    };
    void dispatch();
    std::deque<Step> steps_;
    bool armed_ = false;
};

// The `width` cells from column x of a row text, as UTF-8.
std::string cells(const std::string& rowText, int x, int width);

}  // namespace installer_test
