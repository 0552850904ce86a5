// Removing and renaming over files on a share that refuses while another
// machine has the file open (Windows shares): the refusal (32) usually
// lasts only as long as the other machine's read or write, so it is tried
// again for a moment before the caller gets the 32 to report.
#pragma once

#include <string>

#include "platform/system/system.h"

namespace sys {

constexpr int kShareRetryMs = 3000;
constexpr int kShareRetryPollMs = 100;

// System::rename, System::renameNoReplace and System::erase, tried again
// while they answer 32, for up to kShareRetryMs.
IoResult RenameRetrying(System& system, const std::string& from, const std::string& to);
IoResult RenameNoReplaceRetrying(System& system, const std::string& from, const std::string& to);
IoResult EraseRetrying(System& system, const std::string& path);

}  // namespace sys
