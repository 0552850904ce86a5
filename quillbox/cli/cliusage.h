// The usage text of the command line, in German, as --help prints it.
#pragma once

#include <string_view>

namespace cli {

std::string_view UsageText();

}  // namespace cli
