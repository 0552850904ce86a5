/*
 * Loads a terminal description, tests it for cursor addressing and unloads it.
 */
#include "platform/terminal/terminfo_check.h"

#include <curses.h>
#include <term.h>

namespace termcheck {

TerminfoStatus checkTerminfo(const char* name, int fd) {
    int err = 0;
    // Given &err, setupterm returns on failure instead of printing a message and exiting.
    if (setupterm(name, fd, &err) != OK) return TerminfoStatus::Unknown;
    TERMINAL* loaded = cur_term;
    const char* cup = tigetstr("cup");
    const bool hardcopy = tigetflag("hc") > 0;
    // tigetstr returns -1 for a name that is not a string capability, null for an absent one.
    const bool usable = cup != nullptr && cup != reinterpret_cast<char*>(-1) && !hardcopy;
    del_curterm(loaded);
    return usable ? TerminfoStatus::Usable : TerminfoStatus::CannotAddress;
}

}  // namespace termcheck
