// The installer executable: the real terminal and system, then the program.
#include <cstdio>
#include <memory>
#include <string>

#include "installer/installapp.h"
#include "platform/system/posix_system.h"
#include "platform/terminal/ncurses_terminal.h"

int main(int argc, char** argv) {
    std::string error;
    std::unique_ptr<term::NcursesTerminal> terminal = term::NcursesTerminal::open(error);
    // Without a terminal there is no screen to draw on, so the reason goes to stderr.
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Declared after the terminal, so it is destroyed first and the captured reference stays
    // valid; pitch and duration are dropped.
    sys::PosixSystem system([&bellOf = *terminal](int, int) { bellOf.bell(); });
    if (argc > 0) system.setArgv0(argv[0]);
    return RunInstaller(*terminal, system);
}
