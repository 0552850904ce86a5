// A run of the program without the full screen: the command line decides
// what is done, before any terminal is opened. The actions write their
// results (UTF-8) to `out` and their messages (German) to `err`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "platform/text/screen_charset.h"
#include "quillbox/cli/cliargs.h"

namespace cli {

// The exit statuses of every action.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNotFound = 1;  // a search found nothing, a check found damage
inline constexpr int kExitUsage = 2;     // a wrong command line, a file that cannot be read or written

// Parses `args` (args[0] is the program name) and carries out the action;
// a wrong command line prints its reason and the usage to `err`. Output
// that cannot be written whole is reported once here, with status 2. The
// words come in the locale's character set `charset` (as typed keys do on
// the screen): a text that goes into a form's code page (the search key)
// is read in it; file names stay the bytes they are.
int RunCommandLine(sys::System& system, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const term::ScreenCharset& charset = {});

// Carries out parsed arguments (their texts in UTF-8).
int RunAction(sys::System& system, const Arguments& arguments, std::ostream& out, std::ostream& err);

// A word of the command line in the locale's set as UTF-8; nothing when a
// byte is no character of the set.
std::optional<std::string> ArgumentText(std::string_view word, const term::ScreenCharset& charset);

}  // namespace cli
