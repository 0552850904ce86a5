// TFileWindow: a window showing one text file in a TFileViewer, with a
// vertical and a horizontal scroll bar on its frame. Its title is the file's
// name as given. The viewer reads the file through the program given.
#pragma once

#include <string>

#include "platform/ui/views/window.h"

class TFileViewer;
class TProgram;

class TFileWindow : public TWindow {
public:
    // fileName: the path (UTF-8) to read, also the window's title.
    TFileWindow(TProgram& program, const TRect& bounds, const std::string& fileName);

    TFileViewer* viewer = nullptr;
};
