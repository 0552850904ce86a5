// The result of an export written to a file (--output=NAME) in place of
// standard output, the safe way (sys::FileReplacement): the file named is
// replaced only once the whole result is written; before that it stays as
// it was, whatever fails.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/system/system.h"

namespace cli {

// Runs `write` with a stream into a new version of `path`. The file is
// replaced when `write` returns 0 and every byte reached the file;
// otherwise it stays as it was and a failure of the file is said on `err`
// (status 2). Returns the status of `write`, or 2.
int WriteOutputFile(sys::System& system, const std::string& path, const std::function<int(std::ostream&)>& write,
                    std::ostream& err);

// Says on `err` that the output file `path` cannot be written, and why.
void ComplainOutputUnwritable(std::ostream& err, const std::string& path, sys::IoResult io);
// Says on `err` that the output file `path` was left as it was, the export having failed.
void ComplainOutputNotWritten(std::ostream& err, const std::string& path);

}  // namespace cli
