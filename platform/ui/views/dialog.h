// TDialog: a window for controls, grey by default, movable but not
// resizable. Esc sends cmCancel, Enter asks the default button (cmDefault);
// cmOK, cmCancel, cmYes and cmNo end it when it runs modally.
#pragma once

#include "platform/ui/views/window.h"

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string aTitle);
    TPalette& getPalette() const override;  // 32 entries into the gray, blue or cyan block
    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;
};
