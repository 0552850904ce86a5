// TScrollBar: a vertical (one column wide) or horizontal bar with arrows at
// the ends, a page area and a thumb that shows `value` within minVal..maxVal.
// The arrows step by arStep (repeating while held), the page area by pgStep,
// the thumb can be dragged. A changed value is broadcast to the owner as
// cmScrollBarChanged, a click (or key) as cmScrollBarClicked, both with
// infoPtr = the bar. It handles keys when it receives them (see
// TWindow::standardScrollBar with sbHandleKeyboard).
#pragma once

#include "platform/ui/views/view.h"

// The parts of a scroll bar (scrollStep's argument).
enum : int {
    sbLeftArrow = 0,
    sbRightArrow = 1,
    sbPageLeft = 2,
    sbPageRight = 3,
    sbUpArrow = 4,
    sbDownArrow = 5,
    sbPageUp = 6,
    sbPageDown = 7,
    sbIndicator = 8,
};

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;  // 3 entries: page area, arrows, thumb (dialog 4, 5, 5)
    void handleEvent(TEvent& event) override;
    virtual void scrollDraw();         // broadcasts cmScrollBarChanged
    virtual int scrollStep(int part);  // the change of value for a part
    void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
    void setRange(int aMin, int aMax);
    void setStep(int aPgStep, int aArStep);
    void setValue(int aValue);

    int value = 0;
    int minVal = 0;
    int maxVal = 0;
    int pgStep = 1;
    int arStep = 1;

private:
    bool vertical() const { return size.x == 1; }
    int getPos() const;   // the thumb's position on the bar, 1..getSize()-2
    int getSize() const;  // the bar's length, at least 3
    int partAt(TPoint mouse, const TRect& extent, int thumb) const;
    void trackThumb(TEvent& event);
    bool handleKey(TEvent& event);

    int dragPos_ = -1;  // the thumb's position while it is dragged, else -1
};
