// TProgressMeter: one row that shows how far a piece of work is: a bar
// filled from the left in proportion to done of total, in the characters
// and colours of a scroll bar's page area, and the percentage at its right
// end in the colour of a static text.
#pragma once

#include <cstdint>

#include "platform/ui/views/view.h"

class TProgressMeter : public TView {
public:
    using TView::TView;

    void draw() override;
    TPalette& getPalette() const override;  // 2 entries: the bar (window 4), the percentage (window 6)
    // done of total in any unit; total 0 shows nothing done.
    void setProgress(std::int64_t done, std::int64_t total);

    int percent() const;  // 0 to 100, rounded down

private:
    std::int64_t done_ = 0;
    std::int64_t total_ = 0;
};
