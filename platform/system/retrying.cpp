/*
 * Runs a rename or an erase through one shared loop, which repeats it while the answer is 32 and
 * hands any other result straight back.
 */
#include "platform/system/retrying.h"

#include <functional>

namespace sys {

namespace {

IoResult retrying(System& system, const std::function<IoResult()>& operation) {
    const std::int64_t start = system.milliseconds();
    for (;;) {
        const IoResult io = operation();
        // The time is checked only after an attempt, so the operation runs at least once; a 32 at
        // 2950 ms still gets another try at about 3050.
        if (io != ioSharingViolation || system.milliseconds() - start >= kShareRetryMs) return io;
        system.sleepMilliseconds(kShareRetryPollMs);
    }
}

}  // namespace

IoResult RenameRetrying(System& system, const std::string& from, const std::string& to) {
    return retrying(system, [&] { return system.rename(from, to); });
}

IoResult RenameNoReplaceRetrying(System& system, const std::string& from, const std::string& to) {
    return retrying(system, [&] { return system.renameNoReplace(from, to); });
}

IoResult EraseRetrying(System& system, const std::string& path) {
    return retrying(system, [&] { return system.erase(path); });
}

}  // namespace sys
