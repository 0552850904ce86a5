/*
 * Builds, for each moment, a pair of command sets to switch on and off, which ApplyCommandState
 * then hands to the program. The rules are only differences, so the resulting state depends on the
 * order in which they are applied.
 */
#include "quillbox/common/commandstate.h"

#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"

namespace {

CommandStateChange change(std::initializer_list<std::uint16_t> enable, std::initializer_list<std::uint16_t> disable) {
    // enableCmd here only adds members to a set; for c.disable these are the commands to be
    // switched off.
    CommandStateChange c;
    c.enable.enableCmd(enable);
    c.disable.enableCmd(disable);
    return c;
}

}  // namespace

CommandStateChange StartupCommandState() {
    return change({cmPrevTopic}, {cmSaveForm, cmPrevForm, cmNextForm, cmNewForm, cmSearch, cmIrqList, cmCopyForm,
                                  cmDeleteForm, cmHistory, cmDefaultList, cmNotes});
}

CommandStateChange OpenFileCommandState(bool formFileOpen) {
    if (formFileOpen) return change({cmLoadForm, cmNewForm, cmSearch, cmCopyForm, cmDeleteForm, cmHistory}, {});
    return change({}, {cmNewForm, cmSearch, cmCopyForm, cmDeleteForm, cmHistory});
}

CommandStateChange FormWindowCreatedCommandState() {
    return change({cmSaveForm, cmPrevForm, cmNextForm, cmSaveList, cmIrqList, cmDefaultList, cmNotes},
                  {cmNewFile, cmDeleteForm});
}

CommandStateChange FormWindowClosedCommandState(bool formFileOpen) {
    CommandStateChange c = change({cmQuit, cmOpenFile, cmNewFile},
                                  {cmSaveForm, cmPrevForm, cmNextForm, cmSaveList, cmIrqList, cmDefaultList, cmNotes});
    // Creating the form window disabled cmDeleteForm; it comes back only if there is still a form
    // file to delete from.
    if (formFileOpen) c.enable.enableCmd(cmDeleteForm);
    return c;
}

void ApplyCommandState(TProgram& program, const CommandStateChange& change) {
    // A command named in both sets ends up disabled.
    program.enableCommands(change.enable);
    program.disableCommands(change.disable);
}
