// Modal execution: execView runs a view in its own event loop on this group,
// execute is that loop, endModal ends it.
#include "platform/ui/views/group.h"
#include "platform/ui/views/program.h"

std::uint16_t TGroup::execView(TView* p) {
    if (!p) return cmCancel;
    TProgram* program = this->program();

    // Everything the modal run changes is put back afterwards: the view's
    // options, this group's current view (and with it the focus), the
    // innermost modal view and the command set.
    const std::uint16_t saveOptions = p->options;
    TGroup* const saveOwner = p->owner;
    TView* const saveCurrent = current;
    TView* const saveTopView = program ? program->topView : nullptr;
    TCommandSet saveCommands;
    if (program) program->getCommands(saveCommands);

    if (program) program->topView = p;
    p->options &= ~ofSelectable;
    p->setState(sfModal, true);
    setCurrent(p, SelectMode::enterSelect);
    if (!saveOwner) insert(p);

    const std::uint16_t result = p->execute();

    if (!saveOwner) remove(p);
    setCurrent(saveCurrent, SelectMode::leaveSelect);
    p->setState(sfModal, false);
    p->options = saveOptions;
    if (program) {
        program->topView = saveTopView;
        program->setCommands(saveCommands);
    }
    return result;
}

std::uint16_t TGroup::execute() {
    TProgram* program = this->program();
    do {
        endState = 0;
        do {
            TEvent event;
            getEvent(event);
            handleEvent(event);
            if (event.what != evNothing) eventError(event);
            if (program && program->hungUp()) {
                // Nobody is left to answer: every loop ends, the program's own
                // as if the user had quit, all others as if cancelled.
                endState = (this == program) ? cmQuit : cmCancel;
                return endState;
            }
        } while (endState == 0);
    } while (!valid(endState));
    return endState;
}

void TGroup::endModal(std::uint16_t command) {
    if (state & sfModal)
        endState = command;
    else
        TView::endModal(command);
}

void TGroup::eventError(TEvent& event) {
    if (owner) owner->eventError(event);
}
