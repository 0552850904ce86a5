// Turns the terminal's mouse reports into the PC mouse events of the window
// framework: presses with double-click detection, releases, moves while a
// button is held, and auto-repeat while it stays down. Time is passed in (in
// milliseconds of any steady clock), so tests decide it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal.h"

namespace term {

struct MouseTiming {
    int doubleClickMs = 400;  // a second press at the same cell within this is a double click
    int repeatDelayMs = 400;  // first MouseAuto after a press
    int repeatRateMs = 100;   // further MouseAuto while the button stays down
};

class MouseTracker {
public:
    explicit MouseTracker(MouseTiming timing = {}) : timing_(timing) {}

    // The events of one report. The middle button and sideways wheels give
    // none; a wheel notch up or down gives one MouseWheel.
    std::vector<InputEvent> onReport(const MouseReport& report, long long nowMs);

    // A MouseAuto event when one is due.
    std::optional<InputEvent> onTick(long long nowMs);

    // Milliseconds until the next MouseAuto is due (0: now), or -1 when no
    // button is held.
    int msUntilAuto(long long nowMs) const;

    std::uint8_t buttons() const { return buttons_; }

private:
    InputEvent event(InputEvent::Kind kind, std::uint8_t buttons) const;

    MouseTiming timing_;
    std::uint8_t buttons_ = 0;  // MouseButtons held
    int x_ = 0, y_ = 0;         // last reported position
    std::uint8_t shift_ = 0;
    long long nextAutoMs_ = 0;  // meaningful while buttons_ != 0

    // The last press that may start a double click; cleared after one.
    bool havePress_ = false;
    std::uint8_t pressButton_ = 0;
    int pressX_ = 0, pressY_ = 0;
    long long pressMs_ = 0;
};

}  // namespace term
