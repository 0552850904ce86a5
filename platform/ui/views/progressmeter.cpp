/*
 * Draws done of total as a bar with a percentage. setProgress stores the two numbers and redraws
 * only when one of them changed; draw and percent each work out their figure from the stored pair.
 */
#include "platform/ui/views/progressmeter.h"

#include <algorithm>
#include <string>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/drawbuffer.h"

namespace {

constexpr std::uint8_t kFilled = term::cp437Byte(U'█');
constexpr std::uint8_t kEmpty = 0xB1;  // the page area of a scroll bar
constexpr int kPercentWidth = 5;       // " 100%"

}  // namespace

TPalette& TProgressMeter::getPalette() const {
    static TPalette palette("\x04\x06");
    return palette;
}

int TProgressMeter::percent() const {
    if (total_ <= 0) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(done_ * 100 / total_, 0, 100));
}

void TProgressMeter::setProgress(std::int64_t done, std::int64_t total) {
    if (done == done_ && total == total_) return;
    done_ = done;
    total_ = total;
    drawView();
}

void TProgressMeter::draw() {
    const int bar = std::max(0, size.x - kPercentWidth);
    // At a width of 25 the bar has 20 cells, and 1 of 3 fills 20 / 3 = 6 of them. The clamp keeps
    // bar - filled from going negative when done exceeds total.
    const int filled = total_ > 0 ? static_cast<int>(std::clamp<std::int64_t>(done_ * bar / total_, 0, bar)) : 0;
    TDrawBuffer b;
    b.moveChar(0, ' ', getColor(2), size.x);
    b.moveChar(0, kFilled, getColor(1), filled);
    b.moveChar(filled, kEmpty, getColor(1), bar - filled);
    const std::string text = std::to_string(percent()) + "%";
    b.moveStr(size.x - static_cast<int>(text.size()), text, getColor(2));
    writeLine(0, 0, size.x, 1, b);
}
