// The installer's status line: "~ESC~-schließen" while a window without a
// help context is in front (viewer, message box, directory chooser), and the
// hint of the focused control of the installation dialog.
#pragma once

#include "platform/ui/views/statusline.h"

class TInstallStatusLine : public TStatusLine {
public:
    explicit TInstallStatusLine(const TRect& bounds);
    std::string hint(std::uint16_t aHelpCtx) override;
};

// The hint text (code page 437) of a help context; empty for unknown ones.
std::string InstallHint(std::uint16_t helpCtx);
