// TWindow: a framed group with a title, a number and the wfMove, wfGrow,
// wfClose and wfZoom abilities. cmClose closes it (or, when it runs modally,
// ends it with cmCancel); cmZoom toggles between its size and the owner's.
// The broadcast cmSelectWindowNum with message.infoLong == number selects it
// (the program sends it for Alt+1..Alt+9).
#pragma once

#include <string>

#include "platform/ui/views/group.h"

class TFrame;
class TScrollBar;

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string aTitle, short aNumber);

    virtual void close();  // destroys the window when valid(cmClose)
    virtual const std::string& getTitle(int maxSize) const;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t aState, bool enable) override;
    void awaken() override;  // a window selected before it joined the program offers its commands now
    void sizeLimits(TPoint& min, TPoint& max) override;
    virtual void zoom();
    // A scroll bar along the right (vertical) or bottom (horizontal) frame edge,
    // inserted into the window.
    TScrollBar* standardScrollBar(std::uint16_t options);

    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    short number;
    short palette = wpBlueWindow;
    TFrame* frame = nullptr;
    std::string title;

    static constexpr TPoint minWinSize{16, 6};

private:
    void offerCommands(bool enable);  // the window commands its flags allow, in or out of the command set
};

// standardScrollBar options.
enum : std::uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,
};
