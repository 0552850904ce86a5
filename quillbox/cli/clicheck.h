// `--check [--repair]`: whether a form file and its notes file are whole,
// and what is damaged; with --repair a repaired copy of the form file
// beside it.
#pragma once

#include <ostream>
#include <string>

#include "platform/system/system.h"

namespace cli {

// Checks the form file at `path` and the notes file the program keeps for
// it (in the program's directory) and writes the findings to `out`. With
// `repair`, a damaged form file gets a repaired copy (formrepair.h), and
// `out` says where and what was changed; the checked files stay as they
// are. 0 when both are whole, 1 when damage was found (also when it was
// repaired), 2 when a file cannot be read or the copy cannot be written.
int RunCheck(sys::System& system, const std::string& path, bool repair, std::ostream& out, std::ostream& err);

}  // namespace cli
