// The order of a run of the program, from the first screen to the exit code.
#include <memory>

#include "platform/ui/views/msgbox.h"
#include "quillbox/common/dac.h"
#include "quillbox/shell/app.h"
#include "quillbox/shell/memorycheck.h"

int RunQuillbox(term::Terminal& terminal, sys::System& system, std::vector<std::string> args,
                const std::function<void(TFormApp&)>& built) {
    auto app = std::make_unique<TFormApp>(terminal, system, std::move(args));
    if (built) built(*app);
    app->state.ColourDacAvailable = DetectColourDac(terminal, app->parameter1());
    app->init();
    // The first screen before the colours are read: a terminal is asked its
    // palette when it is opened, and reading the colours waits for its
    // answer, which one that never answers would keep back until a
    // deadline. Nothing changes a colour before this.
    app->flushScreen();
    SaveDacColours(terminal, app->state);

    // Checked with the desktop, menu bar, status line and clock built.
    const std::uint64_t freeBytes = system.availableMemory();
    if (freeBytes < kMinimumFreeMemory)
        MessageBoxRect(*app, TRect(10, 5, 70, 17), LowMemoryText(freeBytes), mfWarning | mfOKButton);
    else
        app->run();

    app->done();
    const std::array<term::DacColour, 64> savedColours = app->state.SavedDacColours;
    app.reset();  // the framework's shutdown
    RestoreDacColours(terminal, savedColours);
    return 0;
}
