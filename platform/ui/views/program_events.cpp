// TProgram's event source: the queue, then the terminal's input converted
// into events; resizing and the loss of the terminal.
#include "platform/ui/views/program.h"

#include "platform/terminal/keycodes.h"
#include "platform/ui/views/statusline.h"

namespace {

TEvent mouseEventFrom(const term::InputEvent& input, std::uint16_t what) {
    TEvent event;
    event.what = what;
    event.mouse.where = {input.x, input.y};
    event.mouse.buttons = what == evMouseUp ? 0 : input.buttons;
    event.mouse.controlKeyState = input.shift;
    if (input.doubleClick) event.mouse.eventFlags |= meDoubleClick;
    if (what == evMouseMove) event.mouse.eventFlags |= meMouseMoved;
    return event;
}

}  // namespace

void TProgram::getEvent(TEvent& event) {
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        event = TEvent{};
        if (!hungUp_) {
            // Idle work first, so the screen shows its results before the wait.
            idle();
            flushScreen();
            pollTerminal(event, pollTimeoutMs);
        }
    }
    // The status line sees keys (and clicks on it) before any other view, so
    // its keys act everywhere, also inside modal dialogs.
    if (statusLine && ((event.what & evKeyDown) ||
                       ((event.what & evMouseDown) && firstThat([&](TView* p) { return p->containsMouse(event); }) ==
                                                          static_cast<TView*>(statusLine))))
        statusLine->handleEvent(event);
}

void TProgram::putEvent(TEvent& event) { pending_.push_back(event); }

bool TProgram::escapePressed() {
    if (hungUp_) return true;
    idle();
    flushScreen();
    TEvent event;
    pollTerminal(event, 0);
    if (hungUp_) return true;
    if (event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc) return true;
    // Typed ahead: it acts once the work is done, as if it came then. A
    // repeat of a held button is left out: it stands for time that passed
    // during the work, and replayed it would act for all of that time.
    if (event.what != evNothing && event.what != evMouseAuto) pending_.push_back(event);
    return false;
}

void TProgram::unGetEvent(const TEvent& event) { pending_.push_front(event); }

void TProgram::pollTerminal(TEvent& event, int timeoutMs) {
    const term::InputEvent input = terminal_.poll(timeoutMs);
    using Kind = term::InputEvent::Kind;
    switch (input.kind) {
        case Kind::None: return;
        case Kind::Resize: handleResize(); return;
        case Kind::Hangup: hungUp_ = true; return;
        case Kind::Key:
            // Ctrl+L, as in other full-screen programs of this system: the
            // whole screen is written again, for one that other output garbled.
            if (input.keyCode == term::kbCtrlL) {
                redrawScreen();
                return;
            }
            break;
        default: break;
    }
    // While only the notice is shown, the user's input has nothing to act on.
    if (tooSmall_) return;
    switch (input.kind) {
        case Kind::Key:
            event.what = evKeyDown;
            event.keyDown.keyCode = input.keyCode;
            event.keyDown.controlKeyState = input.shift;
            break;
        case Kind::MouseDown: event = mouseEventFrom(input, evMouseDown); break;
        case Kind::MouseUp: event = mouseEventFrom(input, evMouseUp); break;
        case Kind::MouseMove: event = mouseEventFrom(input, evMouseMove); break;
        case Kind::MouseAuto: event = mouseEventFrom(input, evMouseAuto); break;
        case Kind::MouseWheel:
            event = mouseEventFrom(input, evMouseWheel);
            event.mouse.wheel = static_cast<std::int8_t>(input.wheel < 0 ? -1 : 1);
            break;
        default: break;
    }
}

void TProgram::redrawScreen() {
    shownValid_ = false;
    cursorValid_ = false;
    terminal_.redrawAll();
    requestRepaint();
}

void TProgram::changeBounds(const TRect& bounds) { changeBoundsKeepingSubviews(bounds); }

void TProgram::handleResize() {
    terminalWidth_ = terminal_.columns();
    terminalHeight_ = terminal_.rows();
    tooSmall_ = terminalWidth_ < kMinWidth || terminalHeight_ < kMinHeight;
    // The views never shrink below the minimum; a smaller terminal shows the
    // notice instead of them until it grows again.
    const int width = std::max(terminalWidth_, kMinWidth);
    const int height = std::max(terminalHeight_, kMinHeight);
    if (width != screenWidth_ || height != screenHeight_) {
        screenWidth_ = width;
        screenHeight_ = height;
        screen_.assign(static_cast<std::size_t>(width) * height, term::Cell{});
        changeBounds(TRect(0, 0, width, height));
    }
    // What the terminal shows after a resize is unknown: send everything.
    shownValid_ = false;
    cursorValid_ = false;
    requestRepaint();
}
