// The executable: a command-line run (decided before any terminal is
// opened), or the real terminal and system, then the main sequence.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/system/posix_system.h"
#include "platform/terminal/ncurses_terminal.h"
#include "platform/text/screen_charset.h"
#include "quillbox/cli/cliargs.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/shell/app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    if (cli::IsCommandLineRun(args)) {
        // No screen, so nothing to beep on.
        sys::PosixSystem system;
        if (argc > 0) system.setArgv0(argv[0]);
        // The words were typed in the locale's character set, as the
        // screen's keys are; without a usable locale they are taken as UTF-8.
        std::string unusable;
        const term::ScreenCharset charset = term::chooseScreenCharset(unusable).value_or(term::ScreenCharset{});
        return cli::RunCommandLine(system, args, std::cout, std::cerr, charset);
    }
    std::string error;
    std::unique_ptr<term::NcursesTerminal> terminal = term::NcursesTerminal::open(error);
    if (!terminal) {
        // Unknown or unusable terminal: say so and leave it as it was. The
        // status of a wrong call: 1 tells the command line's users "nothing
        // found".
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // The speaker is the terminal bell.
    sys::PosixSystem system([&bellOf = *terminal](int, int) { bellOf.bell(); });
    if (argc > 0) system.setArgv0(argv[0]);
    // The terminal restores itself when it goes out of scope.
    return RunQuillbox(*terminal, system, std::move(args));
}
