// Which commands are active when. Each moment of the program that changes
// the command set has one rule here; commands a rule does not name keep
// their state. Modal dialogs save and restore the set around themselves.
#pragma once

#include "platform/ui/views/commandset.h"

class TProgram;

struct CommandStateChange {
    TCommandSet enable;
    TCommandSet disable;  // applied after `enable`
};

// At start-up: nothing that needs a form file or a form.
CommandStateChange StartupCommandState();
// At the end of the open-file and the new-file command.
CommandStateChange OpenFileCommandState(bool formFileOpen);
// When the form window is created and when it is closed.
CommandStateChange FormWindowCreatedCommandState();
CommandStateChange FormWindowClosedCommandState(bool formFileOpen);

// Applies a rule to the program's command set.
void ApplyCommandState(TProgram& program, const CommandStateChange& change);
