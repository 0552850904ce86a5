// Clock, program path, environment, memory and speaker of PosixSystem.
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/system/path.h"
#include "platform/system/posix_memory.h"
#include "platform/system/posix_system.h"

// Asks the system afresh at each call for the time, the names, the environment and the processors,
// and keeps no answer between calls. Failure mostly shows as a fallback value, not an error code:
// "localhost" for the machine, the numeric id for the user, an empty string for the program path.
// programPath() leans on environment() for PATH and on the path methods of the same class.
// environment() walks the live environ array, so no other thread may change the environment
// meanwhile.
extern char** environ;

namespace sys {

DateTime PosixSystem::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    DateTime t;
    // tm_year counts from 1900 and tm_mon from 0: March 2024 arrives as 124 and 2.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.dayOfWeek = local.tm_wday;
    return t;
}

std::int64_t PosixSystem::milliseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    // The monotonic clock has no calendar meaning, so only differences between two results count;
    // setting the system's date does not make them jump. 12 s and 345678901 ns give 12345.
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::int64_t PosixSystem::secondsSince1970() { return static_cast<std::int64_t>(std::time(nullptr)); }

void PosixSystem::sleepMilliseconds(int milliseconds) {
    // nanosleep rejects a nanosecond part of a full second or more, hence the split: 2500 becomes
    // 2 s and 500000000 ns.
    timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000};
    // The time left is written back into wait, so a signal does not make the sleep start over.
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

std::string PosixSystem::machineName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    return name;
}

std::string PosixSystem::userName() {
    const uid_t uid = ::geteuid();
    passwd entry{};
    passwd* found = nullptr;
    // The strings of entry point into this buffer, so it must live until the name is copied out.
    std::string buffer(4096, '\0');
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr)
        return found->pw_name;
    return std::to_string(uid);
}

std::int64_t PosixSystem::processId() { return static_cast<std::int64_t>(::getpid()); }

bool PosixSystem::processAlive(std::int64_t pid) {
    // kill takes zero and negative numbers as process groups and would answer for those instead.
    if (pid <= 0) return false;
    // EPERM: it runs, but under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string PosixSystem::programPath() {
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path without an error, so a completely filled buffer may hold only part
    // of it and is not used.
    if (n > 0 && static_cast<std::size_t>(n) < buffer.size()) {
        buffer.resize(static_cast<std::size_t>(n));
        return buffer;
    }
    if (argv0_.empty()) return "";
    if (argv0_.find('/') != std::string::npos) return absolutePath(argv0_);
    // A bare name was found along PATH by whoever started us.
    const std::optional<std::string> path = environment("PATH");
    std::size_t pos = 0;
    // The <= lets an empty last element count: for "/bin:" the second round starts at 5, the size,
    // and tries the current directory.
    while (path && pos <= path->size()) {
        std::size_t end = path->find(':', pos);
        if (end == std::string::npos) end = path->size();
        const std::string candidate = joinPath(end > pos ? path->substr(pos, end - pos) : ".", argv0_);
        if (::access(candidate.c_str(), X_OK) == 0 && !isDirectory(candidate)) return absolutePath(candidate);
        pos = end + 1;
    }
    return "";
}

std::optional<std::string> PosixSystem::environment(const std::string& name) {
    // An exact match wins; only then does the first name that differs in case count.
    if (const char* exact = std::getenv(name.c_str())) return std::string(exact);
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals == nullptr) continue;
        if (equalsIgnoreCase(std::string_view(*entry, static_cast<std::size_t>(equals - *entry)), name))
            return std::string(equals + 1);
    }
    return std::nullopt;
}

std::uint64_t PosixSystem::availableMemory() { return systemAvailableMemory(); }

// The processors of the affinity mask, not all the machine has: a program
// started with taskset or in a cpuset of two runs on two. (A time quota
// of a container is not seen here.)
int PosixSystem::processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
}

void PosixSystem::keepOffThisProcessor(std::thread& thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return;
    const int here = ::sched_getcpu();
    // Taking away the sole allowed processor would leave an empty mask, so at least two are
    // needed.
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &set) || CPU_COUNT(&set) < 2) return;
    CPU_CLR(here, &set);
    // Only a hint: where it fails the thread runs wherever the system puts it.
    ::pthread_setaffinity_np(thread.native_handle(), sizeof set, &set);
}

void PosixSystem::beep(int hertz, int milliseconds) {
    if (speaker_) speaker_(hertz, milliseconds);
}

}  // namespace sys
