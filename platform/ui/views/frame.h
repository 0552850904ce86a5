// TFrame: the double (active) or single (passive) border of a window with its
// title, window number, close icon ([■]) and zoom icon ([↑]/[↕]). Mouse
// presses on it move, resize, close or zoom the window.
#pragma once

#include "platform/ui/views/view.h"

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    void draw() override;
    TPalette& getPalette() const override;  // 1 passive, 2 active, 3 icons (of the window's palette)
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t aState, bool enable) override;
};
