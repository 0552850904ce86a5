// Whether the terminal description of a terminal type exists and has what
// the full-screen program needs. Kept apart from the curses backend, and
// outside namespace term, because the terminfo header declares a global
// struct term and macros (columns, lines) that clash with our names.
#pragma once

namespace termcheck {

enum class TerminfoStatus {
    Usable,
    Unknown,        // no description of this type (or no terminfo database)
    CannotAddress,  // no cursor addressing: not a full-screen terminal
};

// Loads the description for terminal type name on descriptor fd, checks it
// and unloads it again. Prints nothing.
TerminfoStatus checkTerminfo(const char* name, int fd);

}  // namespace termcheck
