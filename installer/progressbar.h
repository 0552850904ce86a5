// TProgressBar: a one-row bar with a button-like shadow below it, filled
// from the left in proportion to the part of one file copied so far, with
// the percentage in its middle. draw() shows the bar as setProgress left it;
// reset() empties it (no fill, no percentage).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/views/view.h"

class TProgressBar : public TView {
public:
    using TView::TView;

    void draw() override;
    // 3 entries: empty part (dialog 19), shadow (15), filled part (12).
    TPalette& getPalette() const override;
    // current of total bytes; total 0 counts as 0 per cent.
    void setProgress(std::int64_t current, std::int64_t total);
    void reset();

    std::optional<std::uint8_t> percent() const { return percent_; }

    // Per cent rounded to the nearest, exact halves to the even neighbour.
    static std::uint8_t percentOf(std::int64_t current, std::int64_t total);

private:
    std::optional<std::uint8_t> percent_;  // empty iff the bar shows no progress
};
