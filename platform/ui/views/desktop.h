// TDeskTop: the area between menu bar and status line, with a patterned
// background and the program's windows. cmNext brings the next window to the
// front, cmPrev sends the front window to the back. A resize keeps the
// windows on it.
#pragma once

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/group.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, std::uint8_t pattern);
    void draw() override;
    TPalette& getPalette() const override;  // 1: the application's entry 1
    std::uint8_t pattern;
};

class TDeskTop : public TGroup {
public:
    explicit TDeskTop(const TRect& bounds);
    void handleEvent(TEvent& event) override;
    // After the screen's size changed, every window and dialog is kept on
    // the desktop: a centred one that was centred stays so, any other that
    // would stick out moves in as far as needed.
    void changeBounds(const TRect& bounds) override;
    TBackground* background = nullptr;
    static constexpr std::uint8_t defaultBkgrnd = term::cp437Byte(U'░');
};
