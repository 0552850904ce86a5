// TBusyWindow: the small window a command shows while it works: its own
// text at once (centred, no title, no number, movable only). Once the work
// has taken longer than a moment the window grows by two rows: a progress
// meter and "Abbruch mit [ESC]". Between two pieces of the work, update()
// shows how far it is and looks at the keyboard without waiting, so the
// screen never stands still and Esc ends the work.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/window.h"

class TProgram;
class TProgressMeter;

class TBusyWindow : public TWindow {
public:
    // `bounds`, and `textBounds` inside it, are those before the window grows;
    // `program` gives the clock and the keyboard.
    TBusyWindow(TProgram& program, const TRect& bounds, const TRect& textBounds, std::string text);

    // done of total (any unit). True when Esc was pressed, or when the
    // terminal is gone and nobody is left to wait for the work.
    bool update(std::int64_t done, std::int64_t total);

    bool showsProgress() const { return meter_ != nullptr; }

    // Work that ends sooner shows no meter.
    static constexpr std::int64_t kMomentMs = 300;

private:
    void grow();

    TProgram& program_;
    std::int64_t startMs_;
    int textBottom_;  // the first row below the text
    TProgressMeter* meter_ = nullptr;
};
