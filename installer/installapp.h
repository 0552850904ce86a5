// TInstallApp: the installer's application. init() builds the screen with
// the title line and the status line, installs the drive-error message and
// runs the installation dialog; run() then finds the queued cmQuit.
#pragma once

#include <string>

#include "platform/ui/views/application.h"

class TInstallApp : public TApplication {
public:
    using TApplication::TApplication;
    ~TInstallApp() override;  // removes the drive-error hook

    void init() override;
    void handleEvent(TEvent& event) override;
    TStatusLine* initStatusLine(const TRect& r) override;
    void changeBounds(const TRect& bounds) override;  // the title stays centred

    // Drive errors are not shown while the drive list is built.
    bool quietDriveErrors = false;

private:
    TView* title_ = nullptr;
};

// The drive-error message (code page 437) for a filesystem's mount point.
std::string DriveErrorText(const std::string& mountPoint);

// The whole program: build, run, tidy up. Returns the exit code (0).
int RunInstaller(term::Terminal& terminal, sys::System& system);
