// TApplication: a program with the standard handling of cmQuit (end the
// event loop), and the screen and event set-up a real run needs.
#pragma once

#include "platform/ui/views/program.h"

class TApplication : public TProgram {
public:
    TApplication(term::Terminal& terminal, sys::System& system);
    void handleEvent(TEvent& event) override;
};
