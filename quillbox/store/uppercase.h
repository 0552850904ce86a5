// Case folding of the program's own: only a..z become capitals, so the
// result never depends on the locale and umlauts stay as they are.
#pragma once

#include <string>
#include <string_view>

std::string UpperCase(std::string_view s);
