// Putting a real terminal back the way the program found it, also when the
// program dies of a signal. The escape sequences are prepared while the
// terminal is opened, so the signal handler only writes bytes and resets the
// line discipline (both async-signal-safe) and does so at most once.
//
// Signal handlers are process-wide, so this state is too: one real terminal
// per process.
#pragma once

#include <string_view>

#include <termios.h>

namespace term::restore {

// Prepares the restoration of terminal fd: its line settings, the sequences
// that switch our modes off (mouse reporting, cursor shape) and those that
// put the screen back (attributes, cursor, keypad, alternate screen).
void arm(int fd, const termios& original, std::string_view modesOff, std::string_view screenBack);

// The sequences that bring back the original palette; written on restoring
// once paletteChanged() was called.
void setPaletteSequence(std::string_view sequence);
void paletteChanged();

// Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL): restore, then the default action. Also
// restores at exit() when the terminal was not closed.
void installHandlers();
// Puts the handlers found by installHandlers back.
void removeHandlers();

// Orderly end: writes the mode and palette sequences now (the curses library
// then puts the screen back itself) and disarms the signal path.
void restoreModes();

}  // namespace term::restore
