// TViewerWindow: a text file (INST.TXT, README) in a grey, fixed file window
// over the whole desktop; Esc, cmCancel and the close icon end it.
#pragma once

#include <string>

#include "platform/ui/views/filewindow.h"

class TProgram;

class TViewerWindow : public TFileWindow {
public:
    TViewerWindow(TProgram& program, const TRect& bounds, const std::string& fileName);
    void handleEvent(TEvent& event) override;
};

// Runs a viewer of the file (UTF-8 path) modally on the desktop.
void ShowTextFile(TProgram& program, const std::string& path);
