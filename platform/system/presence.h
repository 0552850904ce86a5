// Who else has a stored file open, also on other machines of a share: each
// program that opens it leaves a small entry beside it,
// `<name>.<machine>-<process>-<n>.use` (n the first number free, for
// several in one process), naming machine, user, process and
// time (as a lock file does), renews the time every few minutes while it
// runs and removes the entry when it closes the file. An entry counts while
// its program can be running: on this machine while its process runs, from
// another machine while its time is recent (a program that ended there
// without removing it stops counting once it expires).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/lockfile.h"
#include "platform/system/system.h"

namespace sys {

constexpr std::int64_t kPresenceRenewSeconds = 2 * 60;
constexpr std::int64_t kPresenceExpirySeconds = 10 * 60;
// Entries of ended programs this old are removed by whoever looks.
constexpr std::int64_t kPresenceLitterSeconds = 24 * 60 * 60;

class Presence {
public:
    explicit Presence(System& system) : system_(system) {}
    ~Presence() { withdraw(); }
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;

    // Leaves this program's entry beside `target` (the code of making it;
    // a program that could not leave one still works, unseen).
    IoResult announce(const std::string& target);
    // Writes the time anew once kPresenceRenewSeconds have passed.
    void renew();
    void withdraw();
    // The programs but this one that have the file open now.
    std::vector<LockHolder> others();

private:
    System& system_;
    std::string target_;
    std::string entry_;  // empty while none is left
    std::int64_t renewed_ = 0;
};

}  // namespace sys
