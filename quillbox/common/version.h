// The program's version, as the information dialog and --version show it.
#pragma once

#include <string_view>

inline constexpr std::string_view kProgramVersion = "1.5";
