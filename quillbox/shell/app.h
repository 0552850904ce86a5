// TFormApp: the record-sheet program's application object. Construction
// only stores the terminal, the system and the command line; init() builds
// the screen and installs the hooks, done() tidies up before destruction.
// RunQuillbox (main sequence) puts the steps in order.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/views/clock.h"
#include "quillbox/forms/appstate.h"

class TFormApp : public TQuillboxApp {
public:
    // args[0] is the program name, args[1] the optional switch.
    TFormApp(term::Terminal& terminal, sys::System& system, std::vector<std::string> args);

    void init() override;
    void done();  // closes the form file, returns to StartDir, removes the hooks

    void getEvent(TEvent& event) override;
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    void idle() override;
    TMenuBar* initMenuBar(const TRect& r) override;
    TStatusLine* initStatusLine(const TRect& r) override;

    const std::string& parameter1() const { return parameter1_; }

    TClockView* Clock = nullptr;
    std::string StartDir;     // the current directory when the program started
    bool OpenResult = false;  // the open-file or new-file command produced an open form file

private:
    // The help keys open the help window here, before any view sees them;
    // while it is open they reach the help window instead.
    void deliverFormRefresh(TEvent& event);
    void interceptHelp(TEvent& event);
    void convertRightButton(TEvent& event);

    // The dispatch: one function per command, each leading to the
    // subsystem that carries it out.
    void dispatch(TEvent& event);
    void saveFormCommand();
    void prevFormCommand(TEvent& event);
    void nextFormCommand(TEvent& event);
    void openFileCommand(TEvent& event);
    void newFileCommand();
    void newFormCommand(TEvent& event);
    void infoCommand();
    void loadFormCommand();
    void searchCommand(TEvent& event);
    void runSearchDialog();
    void showSearchResult();
    void irqListCommand();
    void copyFormCommand();
    void deleteFormCommand();
    void defaultListCommand();
    void notesCommand();
    void localMenuCommand(const TEvent& event);

    std::vector<std::string> args_;
    std::string parameter1_;
    std::uint16_t currentContext_ = hcNoContext;  // help context when the event arrived
    mutable std::array<std::optional<TPalette>, 3> palettes_;
};

// The main sequence: colour-register check, init, the first screen, the
// colours saved, memory check and event loop, done, colours restored. Returns the exit code (0). `built`,
// when given, receives the program as soon as it exists, for a caller that
// looks at the running program (the tests); it is gone when this returns.
int RunQuillbox(term::Terminal& terminal, sys::System& system, std::vector<std::string> args,
                const std::function<void(TFormApp&)>& built = {});
