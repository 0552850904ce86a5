/*
 * Turns byte counts into a whole percentage and paints it as a filled row with the figure on top.
 * setProgress and reset store the new state and redraw at once; draw only reads that state, so a
 * repaint for another reason shows the same bar.
 */
#include "installer/progressbar.h"

#include <cmath>
#include <string>

namespace {

constexpr std::uint8_t kLowerHalfBlock = 220;
constexpr std::uint8_t kUpperHalfBlock = 223;

}  // namespace

TPalette& TProgressBar::getPalette() const {
    static TPalette palette("\x13\x0F\x0C");
    return palette;
}

std::uint8_t TProgressBar::percentOf(std::int64_t current, std::int64_t total) {
    if (total == 0) return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const double p = std::nearbyint(static_cast<double>(current) * 100.0 / static_cast<double>(total));
    // A file that grew while it was copied still shows at most 100.
    return static_cast<std::uint8_t>(p < 0 ? 0 : p > 100 ? 100 : p);
}

void TProgressBar::setProgress(std::int64_t current, std::int64_t total) {
    percent_ = percentOf(current, total);
    drawView();
}

void TProgressBar::reset() {
    percent_.reset();
    drawView();
}

void TProgressBar::draw() {
    const int w = size.x;
    if (w <= 0) return;
    const std::uint8_t empty = getColor(1), shadow = getColor(2), filled = getColor(3);
    TDrawBuffer row;
    row.moveChar(0, ' ', empty, w - 1);
    row.moveChar(w - 1, kLowerHalfBlock, shadow, 1);
    if (percent_) {
        const int p = *percent_;
        // The last column belongs to the shadow, so the bar has w - 1 cells. Rounding down keeps
        // its last cell empty until 100: with w = 41, 99 per cent fills 39 of 40.
        const int fill = p * (w - 1) / 100;
        row.moveChar(0, ' ', filled, fill);
        const std::string text = std::to_string(p) + "%";
        const int textPos = (w - 3) / 2;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const int x = textPos + static_cast<int>(i);
            // Digits over the filled part take its colour, and those that would reach the shadow
            // column are dropped.
            if (x < w - 1) row.moveChar(x, static_cast<std::uint8_t>(text[i]), x <= fill - 1 ? filled : empty, 1);
        }
    }
    writeLine(0, 0, w, 1, row);
    if (size.y > 1) {
        TDrawBuffer under;
        under.moveChar(0, ' ', shadow, 1);
        under.moveChar(1, kUpperHalfBlock, shadow, w - 1);
        writeLine(0, 1, w, 1, under);
    }
}
