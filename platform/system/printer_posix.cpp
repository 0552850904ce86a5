#include "platform/system/printer_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

#ifdef __linux__
#include <linux/lp.h>
#endif

extern char** environ;

namespace sys {

namespace {

// Runs `write` with SIGPIPE (the reader has gone) held back, so it becomes
// EPIPE instead of ending the program; a SIGPIPE that this raised is taken
// off the pending set again.
template <typename Write>
bool WithoutSigpipe(Write write) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    sigprocmask(SIG_BLOCK, &pipeSignal, &previous);
    const bool ok = write();
    if (!ok && errno == EPIPE && !alreadyPending) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {}
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

// Writes all bytes to a device or file; its writes block as a printer's do.
bool WriteAll(int fd, std::string_view bytes) {
    return WithoutSigpipe([&] {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    });
}

// Writes what a pipe without waiting takes of `bytes` and removes it from
// them; false when the reader has gone or the write failed.
bool WriteWhatFits(int fd, std::string& bytes) {
    return WithoutSigpipe([&] {
        std::size_t done = 0;
        bool ok = true;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (n <= 0) {
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        bytes.erase(0, done);
        return ok;
    });
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long a command gets to end after SIGTERM before SIGKILL follows, and
// how long a killed one is waited for.
constexpr int kTermGraceMs = 200;
constexpr int kKillWaitMs = 1000;

// Whether the child has ended within `ms`; it is left unreaped.
bool EndsWithin(pid_t child, int ms) {
    const std::int64_t until = NowMs() + ms;
    for (;;) {
        siginfo_t info{};
        const int result = ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
        if (result == 0 && info.si_pid == child) return true;
        if (result != 0 && errno != EINTR) return true;  // not a child of ours (any more)
        if (NowMs() >= until) return false;
        ::poll(nullptr, 0, 5);
    }
}

}  // namespace

PosixPrinters::~PosixPrinters() {
    for (int number = 0; number < kPrinterPortCount; ++number) cancelJob(number);
}

PosixPrinters::Port* PosixPrinters::port(int number) {
    if (number < 0 || number >= kPrinterPortCount) return nullptr;
    return &ports_[static_cast<std::size_t>(number)];
}

void PosixPrinters::start(Port& p) {
    if (p.started) return;
    p.started = true;
    const auto number = static_cast<int>(&p - ports_.data());
    const std::optional<std::string> value = environment_(PrinterVariable(number));
    p.target = value ? ParsePrinterTarget(*value) : std::nullopt;
    if (!p.target) p.broken = true;
}

// A path is opened for appending, created when missing. O_NONBLOCK keeps
// the open of a FIFO without a reader from hanging (it fails instead); the
// writes themselves block as a printer's do.
bool PosixPrinters::openDevice(Port& p) {
    if (p.fd >= 0) return true;
    int fd;
    do {
        fd = ::open(p.target->text.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    p.fd = fd;
    return true;
}

// Runs /bin/sh -c with the configured command, its standard input a pipe
// from us, its output and errors sent to /dev/null so they cannot disturb
// the screen.
bool PosixPrinters::startCommand(Port& p) {
    if (p.child >= 0) return p.fd >= 0;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    // The command sees SIGPIPE as usual, whatever this program does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // A group of its own: stopping the command stops what it started.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

    std::string shell = "sh", dashC = "-c", command = p.target->text;
    char* argv[] = {shell.data(), dashC.data(), command.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawned != 0) {
        ::close(pipeFds[1]);
        return false;
    }
    p.child = child;
    p.fd = pipeFds[1];
    // The job is handed over as the command takes it: a command that does
    // not read must not hold up the program.
    const int flags = ::fcntl(p.fd, F_GETFL);
    if (flags >= 0) ::fcntl(p.fd, F_SETFL, flags | O_NONBLOCK);
    return true;
}

void PosixPrinters::feed(Port& p) {
    if (p.fd < 0 || p.pending.empty()) return;
    if (!WriteWhatFits(p.fd, p.pending)) {
        p.broken = true;
        p.pending.clear();
    }
}

bool PosixPrinters::reaped(Port& p, int& status) {
    pid_t done;
    do {
        done = ::waitpid(p.child, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return false;
    if (done != p.child) status = -1;  // not ours to wait for any more: a failure
    p.child = -1;
    return true;
}

std::uint8_t PosixPrinters::status(int number) {
    Port* p = port(number);
    if (!p) return kPrinterUnavailable;
    start(*p);
    if (p->broken) return kPrinterUnavailable;
    // A command is ready until it stops taking the job; it starts with the
    // first byte, so a job that prints nothing runs no command.
    if (p->target->kind == PrinterTarget::Kind::Command) return kPrinterReady;
    if (!openDevice(*p)) {
        p->broken = true;
        return kPrinterUnavailable;
    }
#ifdef LPGETSTATUS
    int statusRegister = 0;
    if (::ioctl(p->fd, LPGETSTATUS, &statusRegister) == 0)
        return BiosPrinterStatus(static_cast<std::uint8_t>(statusRegister));
#endif
    return kPrinterReady;  // not a parallel port
}

IoResult PosixPrinters::write(int number, std::string_view bytes) {
    Port* p = port(number);
    if (!p) return ioInvalidHandle;
    start(*p);
    if (p->broken) return ioWriteFault;
    if (p->target->kind == PrinterTarget::Kind::Command) {
        if (!startCommand(*p)) {
            p->broken = true;
            return ioWriteFault;
        }
        p->pending.append(bytes);
        feed(*p);
        return p->broken ? ioWriteFault : ioOk;
    }
    if (!openDevice(*p) || !WriteAll(p->fd, bytes)) {
        p->broken = true;
        return ioWriteFault;
    }
    return ioOk;
}

PrinterJobEnd PosixPrinters::endJob(int number, int waitMs) {
    Port* p = port(number);
    if (!p) return PrinterJobEnd::Failed;
    bool ok = !(p->started && p->target && p->broken);
    if (p->child >= 0) {
        const std::int64_t until = NowMs() + waitMs;
        for (;;) {
            feed(*p);
            // All handed over (or nothing more can be): the command sees
            // the end of its input and may end.
            if (p->fd >= 0 && (p->pending.empty() || p->broken)) {
                ::close(p->fd);
                p->fd = -1;
            }
            int status = 0;
            if (reaped(*p, status)) {
                ok = ok && !p->broken && WIFEXITED(status) && WEXITSTATUS(status) == 0;
                break;
            }
            const std::int64_t left = until - NowMs();
            if (left <= 0) return PrinterJobEnd::Running;
            // Woken when the input takes more; otherwise a short nap before
            // the next look at the command.
            pollfd input{p->fd, POLLOUT, 0};
            ::poll(&input, p->fd >= 0 ? 1 : 0, static_cast<int>(std::min<std::int64_t>(left, 10)));
        }
    }
    if (p->fd >= 0 && ::close(p->fd) != 0 && errno != EINTR) ok = false;
    *p = Port{};
    return ok ? PrinterJobEnd::Done : PrinterJobEnd::Failed;
}

void PosixPrinters::cancelJob(int number) {
    Port* p = port(number);
    if (!p) return;
    if (p->fd >= 0) ::close(p->fd);
    p->fd = -1;
    if (p->child >= 0) {
        // Asked to stop first, as a spooler may want to clean up; then the
        // whole group is made to. The command is reaped only afterwards, so
        // its number cannot go to another process meanwhile.
        ::kill(-p->child, SIGTERM);
        EndsWithin(p->child, kTermGraceMs);
        ::kill(-p->child, SIGKILL);
        int status = 0;
        // One that does not die even so (stuck in the kernel) is left to
        // the system when this program ends.
        if (EndsWithin(p->child, kKillWaitMs)) reaped(*p, status);
    }
    *p = Port{};
}

PrinterEncoding PosixPrinters::encoding(int number) {
    Port* p = port(number);
    if (!p) return PrinterEncoding::Cp437;
    start(*p);
    return p->target && p->target->kind == PrinterTarget::Kind::Command ? PrinterEncoding::Utf8
                                                                        : PrinterEncoding::Cp437;
}

}  // namespace sys
