// TClockView: the time of day as "hh:mm:ss" (a five-cell view shows only
// "hh:mm"). The time comes from the program's system interface; update(),
// called from the program's idle processing, redraws when the second changed.
#pragma once

#include <string>

#include "platform/ui/views/view.h"

class TClockView : public TView {
public:
    explicit TClockView(const TRect& bounds);

    void draw() override;
    void update();
    const std::string& text() const { return text_; }  // what the view shows now

private:
    static std::string readTime();

    std::string text_;  // "hh:mm:ss"
};
