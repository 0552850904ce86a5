/*
 * Shows one text file in a fixed window until the user closes it; ShowTextFile builds the window
 * and runs it modally on the desktop.
 */
#include "installer/viewerwindow.h"

#include "platform/terminal/keycodes.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"

TViewerWindow::TViewerWindow(TProgram& program, const TRect& bounds, const std::string& fileName)
    : TFileWindow(program, bounds, fileName) {
    palette = wpGrayWindow;
    flags &= static_cast<std::uint8_t>(~(wfMove | wfGrow | wfZoom));
}

void TViewerWindow::handleEvent(TEvent& event) {
    if ((event.what == evCommand && event.message.command == cmCancel) ||
        (event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc)) {
        endModal(cmQuit);  // the caller does not look at the value
    }
    TFileWindow::handleEvent(event);
}

void ShowTextFile(TProgram& program, const std::string& path) {
    // Without a desktop nothing is shown, and the caller is not told.
    if (program.deskTop == nullptr) return;
    program.executeView(new TViewerWindow(program, TRect(0, 0, 80, 23), path));
}
