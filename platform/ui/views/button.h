// TButton: a titled push button with a shadow. Pressing it (Space while
// focused, Enter as the dialog's default, its hot key, or a mouse click
// released over it) puts its command as an evCommand (a broadcast with
// bfBroadcast) with infoPtr = the button. It is disabled while its command is.
// While a button has the focus it is the dialog's default button.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/view.h"

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string aTitle, std::uint16_t aCommand, std::uint8_t aFlags);

    void draw() override;                   // the pressed look while the mouse holds the button down
    TPalette& getPalette() const override;  // 8 entries: normal, default, selected, disabled,
                                            // normal/default shortcut, shadow (dialog 10..15)
    void handleEvent(TEvent& event) override;
    void makeDefault(bool enable);
    virtual void press();
    void setState(std::uint16_t aState, bool enable) override;
    void awaken() override;  // disabled while the program's command set lacks the command

    std::string title;
    std::uint16_t command;
    std::uint8_t flags;
    bool amDefault;  // pressed by cmDefault (Enter in the dialog)

private:
    void drawState(bool down);
    void drawTitle(TDrawBuffer& b, int s, int i, std::uint16_t cButton, bool down);
    void trackMouse(TEvent& event);

    bool down_ = false;  // the mouse holds the button down over it
};
