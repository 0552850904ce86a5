// Runs a command once, its standard output into a file, and prints the
// milliseconds it took: wall time, and processor time (user + system, of
// the command and what it waited for) as the system accounts it at its
// end. For bench/compare.sh, which times the program beside cat and grep
// this way.
//
// Usage: timed_run OUT COMMAND [ARG...]    prints "WALL_MS CPU_MS"
#include <cstdio>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

double Milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }
double Milliseconds(const timespec& t) { return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT COMMAND [ARG...]\n", argv[0]);
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[2], &actions, nullptr, argv + 2, environ) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        return 2;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    posix_spawn_file_actions_destroy(&actions);
    std::printf("%.3f %.3f\n", Milliseconds(end) - Milliseconds(start),
                Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime));
    // The command's own status: 1 ("nothing found") is a result, not a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 ? 0 : 1;
}
