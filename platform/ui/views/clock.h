// TClockView: the time of day as "hh:mm:ss" (a five-cell view shows only
// "hh:mm"). The time comes from the system given; update(),
// called from the program's idle processing, redraws when the second changed.
#pragma once

#include <string>

#include "platform/ui/views/view.h"

namespace sys {
class System;
}

class TClockView : public TView {
public:
    TClockView(const TRect& bounds, sys::System& system);

    void draw() override;
    void update();
    const std::string& text() const { return text_; }  // what the view shows now

private:
    std::string readTime() const;

    sys::System& system_;
    std::string text_;  // "hh:mm:ss"
};
