/*
 * Shows a cached time string that update() compares with a fresh reading, so the view is redrawn
 * only when the text differs.
 */
#include "platform/ui/views/clock.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/system.h"
#include "platform/ui/views/drawbuffer.h"

// readTime() uses system_, so system_ must stay declared before text_.
TClockView::TClockView(const TRect& bounds, sys::System& system) : TView(bounds), system_(system), text_(readTime()) {}

std::string TClockView::readTime() const {
    const sys::DateTime t = system_.now();
    char buf[16];
    // The remainders keep each field to two digits, so the text fits the buffer whatever the
    // system returns.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

void TClockView::draw() {
    // The colour of the menu bar it sits on (the application's entry 2).
    const std::uint8_t attr = mapColor(2);
    TDrawBuffer b;
    b.moveChar(0, ' ', attr, size.x);
    b.moveStr(0, std::string_view(text_).substr(0, static_cast<std::size_t>(std::max(size.x, 0))), attr);
    writeBuf(0, 0, size.x, 1, b);
}

void TClockView::update() {
    std::string now = readTime();
    if (now != text_) {
        text_ = std::move(now);
        drawView();
    }
}
