/*
 * Keeps the held buttons, the last cell and the shift state between mouse reports and derives
 * input events from them. Each report updates that state and yields zero, one or two events. A
 * press also sets the time of the next auto-repeat, which onTick compares with the caller's clock
 * and moves on, and which msUntilAuto turns into a wait. All times passed in must therefore come
 * from the same clock.
 */
#include "platform/terminal/mouse_tracker.h"

namespace term {

namespace {

std::uint8_t buttonBit(int button) {
    if (button == 0) return mbLeftButton;
    if (button == 2) return mbRightButton;
    return 0;
}

}  // namespace

InputEvent MouseTracker::event(InputEvent::Kind kind, std::uint8_t buttons) const {
    InputEvent e;
    e.kind = kind;
    e.x = x_;
    e.y = y_;
    e.buttons = buttons;
    e.shift = shift_;
    return e;
}

std::vector<InputEvent> MouseTracker::onReport(const MouseReport& r, long long nowMs) {
    std::vector<InputEvent> out;
    const bool moved = r.x != x_ || r.y != y_;
    switch (r.action) {
        case MouseReport::Action::Wheel: {
            // A wheel report leaves the tracked cell alone, so a later motion report is still
            // compared with the cell before it.
            if (r.button != 0 && r.button != 1) return out;  // 2, 3: tilted sideways
            InputEvent e;
            e.kind = InputEvent::Kind::MouseWheel;
            e.x = r.x;
            e.y = r.y;
            e.shift = r.shift;
            e.buttons = buttons_;
            e.wheel = r.button == 0 ? -1 : 1;
            out.push_back(e);
            return out;
        }

        case MouseReport::Action::Press: {
            const std::uint8_t bit = buttonBit(r.button);
            if (bit == 0) return out;
            x_ = r.x, y_ = r.y, shift_ = r.shift;
            // Presses at 0, 300 and 500 ms on one cell with the default 400 ms give single,
            // double, single; a fourth at 700 is double again.
            const bool doubleClick = havePress_ && pressButton_ == bit && pressX_ == r.x && pressY_ == r.y &&
                                     nowMs - pressMs_ <= timing_.doubleClickMs;
            buttons_ |= bit;
            InputEvent e = event(InputEvent::Kind::MouseDown, buttons_);
            e.doubleClick = doubleClick;
            out.push_back(e);
            // A third quick press starts a new pair instead of being a second double click.
            havePress_ = !doubleClick;
            pressButton_ = bit, pressX_ = r.x, pressY_ = r.y, pressMs_ = nowMs;
            nextAutoMs_ = nowMs + timing_.repeatDelayMs;
            return out;
        }

        case MouseReport::Action::Release: {
            // The legacy protocol does not tell which button: all are released.
            const std::uint8_t released =
                r.button < 0 ? buttons_ : static_cast<std::uint8_t>(buttonBit(r.button) & buttons_);
            // A release of a button not held, such as the middle one, ends here and changes no
            // state.
            if (released == 0) return out;
            // The move comes first, still with the button held, so a drag ends at the release
            // cell.
            if (moved) {
                x_ = r.x, y_ = r.y;
                out.push_back(event(InputEvent::Kind::MouseMove, buttons_));
            }
            buttons_ &= static_cast<std::uint8_t>(~released);
            shift_ = r.shift;
            // With two buttons down, only the release of the last one gives a MouseUp.
            if (buttons_ == 0) out.push_back(event(InputEvent::Kind::MouseUp, released));
            return out;
        }

        case MouseReport::Action::Motion:
            if (!moved) return out;
            x_ = r.x, y_ = r.y, shift_ = r.shift;
            out.push_back(event(InputEvent::Kind::MouseMove, buttons_));
            return out;
    }
    return out;
}

std::optional<InputEvent> MouseTracker::onTick(long long nowMs) {
    if (buttons_ == 0 || nowMs < nextAutoMs_) return std::nullopt;
    // Counted from now, not from the missed due time, so a late tick gives one event and no burst.
    nextAutoMs_ = nowMs + timing_.repeatRateMs;
    return event(InputEvent::Kind::MouseAuto, buttons_);
}

int MouseTracker::msUntilAuto(long long nowMs) const {
    if (buttons_ == 0) return -1;
    return nextAutoMs_ <= nowMs ? 0 : static_cast<int>(nextAutoMs_ - nowMs);
}

}  // namespace term
