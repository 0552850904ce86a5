/*
 * Keeps prepared byte sequences and the saved line settings in one process-wide State, from which
 * a signal handler, the exit hook or an orderly close puts the terminal back. arm fills the state;
 * restoreAll and restoreModes then pass the same two flags, armed and done, so only the first to
 * arrive writes. restoreModes leaves the screen sequence and the line settings alone.
 */
#include "platform/terminal/terminal_restore.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace term::restore {

namespace {

constexpr std::size_t kCapacity = 8192;

struct Buffer {
    char bytes[kCapacity];
    std::atomic<std::size_t> length{0};

    void set(std::string_view s) {
        // The length is 0 during the copy, so a signal arriving then does not send half-replaced
        // bytes. Input beyond kCapacity is cut off.
        length.store(0);
        const std::size_t n = s.size() < kCapacity ? s.size() : kCapacity;
        std::memcpy(bytes, s.data(), n);
        length.store(n);
    }
};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// Process-wide by nature: signal handlers can reach nothing else.
struct State {
    int fd = -1;
    termios original{};
    Buffer modesOff, screenBack, palette;
    std::atomic<bool> armed{false};
    std::atomic<bool> paletteDirty{false};
    std::atomic_flag done = ATOMIC_FLAG_INIT;  // set once restored
    struct sigaction previous[kSignalCount];
    bool handlersInstalled = false;
    bool atexitRegistered = false;
};

// installHandlers calls this before it installs anything, so the handler finds the object already
// built.
State& state() {
    static State s;
    return s;
}

void writeAll(int fd, const Buffer& b) {
    const std::size_t n = b.length.load();
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, b.bytes + done, n - done);
        if (w <= 0) return;  // nothing more can be done from here
        done += static_cast<std::size_t>(w);
    }
}

// Everything, once: used by the signal handler and at exit().
void restoreAll() {
    State& s = state();
    // armed is tested first, so that a call before arm does not use up the done flag.
    if (!s.armed.load() || s.done.test_and_set()) return;
    writeAll(s.fd, s.modesOff);
    if (s.paletteDirty.load()) writeAll(s.fd, s.palette);
    // The line settings follow the last bytes: TCSAFLUSH waits until the output is sent and
    // discards unread input.
    writeAll(s.fd, s.screenBack);
    ::tcsetattr(s.fd, TCSAFLUSH, &s.original);
}

void onSignal(int sig) {
    restoreAll();
    // SA_RESETHAND has put the default action back; the signal stays blocked
    // until the handler returns and then takes effect.
    ::raise(sig);
}

void atExit() { restoreAll(); }

}  // namespace

void arm(int fd, const termios& original, std::string_view modesOff, std::string_view screenBack) {
    State& s = state();
    s.fd = fd;
    s.original = original;
    s.modesOff.set(modesOff);
    s.screenBack.set(screenBack);
    s.paletteDirty.store(false);
    // Cleared before armed is set, or a restore right after arming would find the flag of an
    // earlier one and do nothing.
    s.done.clear();
    s.armed.store(true);
}

void setPaletteSequence(std::string_view sequence) { state().palette.set(sequence); }

// arm clears this flag, so a call made before arm is forgotten.
void paletteChanged() { state().paletteDirty.store(true); }

void installHandlers() {
    State& s = state();
    // An exit hook cannot be taken back, so removeHandlers leaves this flag set and a later
    // install adds no second hook.
    if (!s.atexitRegistered) {
        std::atexit(atExit);
        s.atexitRegistered = true;
    }
    // Installing twice would save onSignal itself as the previous handler.
    if (s.handlersInstalled) return;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &sa, &s.previous[i]);
    s.handlersInstalled = true;
}

void removeHandlers() {
    State& s = state();
    if (!s.handlersInstalled) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &s.previous[i], nullptr);
    s.handlersInstalled = false;
}

void restoreModes() {
    State& s = state();
    if (!s.armed.load() || s.done.test_and_set()) return;
    writeAll(s.fd, s.modesOff);
    if (s.paletteDirty.load()) writeAll(s.fd, s.palette);
    s.armed.store(false);
}

}  // namespace term::restore
