/*
 * Runs the modal help window for the commands that TFormApp::interceptHelp takes out of the event
 * stream. IsHelpCommand decides which commands those are; RunHelp then finds the help file, picks
 * the starting topic and runs the window. HelpInUse and LastHelpTopic in the shared state carry
 * information from one event or call to the next.
 */
#include "quillbox/shell/helpcommand.h"

#include <memory>

#include "platform/ui/data/dosstream.h"
#include "platform/ui/data/helpfile.h"
#include "platform/ui/views/helpviewer.h"
#include "platform/ui/views/helpwindow.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/shell/helpfind.h"

bool IsHelpCommand(std::uint16_t command) {
    return command == cmHelp || command == cmHelpIndex || command == cmHelpOnHelp || command == cmPrevTopic;
}

namespace {

constexpr HelpNavigation kHelpNavigation{hcHelpIndex, hcHelpOnHelp, cmHelpIndex, cmHelpOnHelp, cmPrevTopic};

std::uint16_t topicFor(const QuillboxState& state, std::uint16_t command, std::uint16_t currentContext) {
    switch (command) {
        case cmHelpIndex: return hcHelpIndex;
        case cmHelpOnHelp: return hcHelpOnHelp;
        case cmPrevTopic: return state.LastHelpTopic;
        default: return currentContext;
    }
}

}  // namespace

void RunHelp(QuillboxState& state, TProgram& app, std::uint16_t command, std::uint16_t currentContext) {
    // Set before the file is opened and cleared after both branches: a help key pressed in the
    // window or in the error box would otherwise make interceptHelp start a second RunHelp.
    state.HelpInUse = true;
    const std::string name = FindHelpFile(app.system());
    auto file = std::make_unique<THelpFile>(std::make_unique<TDosStream>(app.system(), name, stOpenRead));
    if (file->status() != stOk) {
        Beep(app);
        MessageBox(app, kHelpOpenError, mfError | mfOKButton);
        file.reset();
    } else {
        auto* window = new THelpWindow(std::move(file), topicFor(state, command, currentContext), kHelpNavigation);
        window->helpCtx = hcHelpWindow;
        // On the program, in front of everything, also of a menu that is open.
        app.executeView(
            window,
            [&state](THelpWindow& help, std::uint16_t ended) {
                // Any ending other than cmClose keeps the earlier topic for cmPrevTopic.
                if (ended == cmClose) state.LastHelpTopic = help.currentTopic();
            },
            &app);
    }
    state.HelpInUse = false;
}
