/*
 * Shows a text at once and adds a progress meter and the Esc hint only when an update() call finds
 * that 300 ms have passed since construction.
 */
#include "platform/ui/views/busywindow.h"

#include "platform/ui/views/program.h"
#include "platform/ui/views/progressmeter.h"
#include "platform/ui/views/statictext.h"

TBusyWindow::TBusyWindow(TProgram& program, const TRect& bounds, const TRect& textBounds, std::string text)
    : TWindow(bounds, "", wnNoNumber), program_(program), startMs_(program.system().milliseconds()),
      textBottom_(textBounds.b.y) {
    options |= ofCentered;
    flags = wfMove;
    insert(new TStaticText(textBounds, std::move(text)));
}

void TBusyWindow::grow() {
    TRect r = getBounds();
    // The two rows go below the text: with textBottom_ 3 the meter takes row 3 and the hint row 4.
    r.b.y += 2;
    // Centred windows stay centred: one row up for the two below.
    if ((options & ofCenterY) && r.a.y > 0) r.move(0, -1);
    changeBounds(r);
    meter_ = new TProgressMeter(TRect(2, textBottom_, size.x - 2, textBottom_ + 1));
    insert(meter_);
    insert(new TStaticText(TRect(1, textBottom_ + 1, size.x - 1, textBottom_ + 2),
                           "\x03"
                           "Abbruch mit [ESC]"));
}

bool TBusyWindow::update(std::int64_t done, std::int64_t total) {
    // A null meter_ also means not grown yet, so the window grows only once.
    if (!meter_ && program_.system().milliseconds() - startMs_ >= kMomentMs) grow();
    if (meter_) meter_->setProgress(done, total);
    return program_.escapePressed();
}
