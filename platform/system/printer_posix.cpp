#include "platform/system/printer_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#ifdef __linux__
#include <linux/lp.h>
#endif

extern char** environ;

namespace sys {

namespace {

// Writes all bytes. SIGPIPE (the command stopped reading) is held back for
// the call, so it becomes EPIPE instead of ending the program; a SIGPIPE
// that this write raised is taken off the pending set again.
bool writeAll(int fd, std::string_view bytes) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    sigprocmask(SIG_BLOCK, &pipeSignal, &previous);

    bool ok = true;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }

    if (!ok && errno == EPIPE && !alreadyPending) {
        const timespec now{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

}  // namespace

PosixPrinters::~PosixPrinters() {
    for (int number = 0; number < kPrinterPortCount; ++number) endJob(number);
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
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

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
    const bool open = p->target->kind == PrinterTarget::Kind::Command ? startCommand(*p) : openDevice(*p);
    if (!open || !writeAll(p->fd, bytes)) {
        p->broken = true;
        return ioWriteFault;
    }
    return ioOk;
}

IoResult PosixPrinters::endJob(int number) {
    Port* p = port(number);
    if (!p) return ioInvalidHandle;
    bool ok = !(p->started && p->target && p->broken);
    if (p->fd >= 0 && ::close(p->fd) != 0 && errno != EINTR) ok = false;
    p->fd = -1;
    if (p->child >= 0) {
        int status = 0;
        pid_t done;
        do {
            done = ::waitpid(p->child, &status, 0);
        } while (done < 0 && errno == EINTR);
        if (done != p->child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    *p = Port{};
    return ok ? ioOk : ioWriteFault;
}

PrinterEncoding PosixPrinters::encoding(int number) {
    Port* p = port(number);
    if (!p) return PrinterEncoding::Cp437;
    start(*p);
    return p->target && p->target->kind == PrinterTarget::Kind::Command ? PrinterEncoding::Utf8 : PrinterEncoding::Cp437;
}

}  // namespace sys
