/*
 * Ends the modal loop on a cmQuit command, but only one that TProgram's own handling has left
 * uncleared.
 */
#include "platform/ui/views/application.h"

TApplication::TApplication(term::Terminal& terminal, sys::System& system) : TProgram(terminal, system) {}

void TApplication::handleEvent(TEvent& event) {
    TProgram::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}
