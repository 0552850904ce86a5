// `--search=KEY`: the forms the search dialog would list for KEY, one a
// line: the form number, a tab, the form's name.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/system/system.h"

namespace cli {

// Searches the form file at `path` for `key` (UTF-8, as typed on the
// command line) exactly as the search dialog does: the same key rule, the
// same match over each whole stored form, every form at most once, in
// ascending number. The name is written as the result list shows it.
// 0 when forms were found, 1 when none, 2 for a key a form cannot hold, an
// empty key or a file that cannot be read (the forms found before a read
// failure are still written).
int RunSearch(sys::System& system, const std::string& path, std::string_view key, std::ostream& out, std::ostream& err);

}  // namespace cli
