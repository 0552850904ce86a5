/*
 * Builds a window whose interior is filled by a TFileViewer, steered by the window's two scroll
 * bars.
 */
#include "platform/ui/views/filewindow.h"

#include "platform/text/shownname.h"
#include "platform/ui/views/fileviewer.h"
#include "platform/ui/views/scrollbar.h"

TFileWindow::TFileWindow(TProgram& program, const TRect& bounds, const std::string& fileName)
    : TWindow(bounds, shownFileName(fileName), wnNoNumber) {
    options |= ofTileable;
    TRect r = getExtent();
    r.grow(-1, -1);
    // Both bars must exist before the viewer, whose constructor already sets their ranges.
    TScrollBar* v = standardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* h = standardScrollBar(sbHorizontal | sbHandleKeyboard);
    viewer = new TFileViewer(program, r, h, v, fileName);
    insert(viewer);
}
