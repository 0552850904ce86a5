// The command-line switch of the program: "/BW" or "/MONO" in any case.
#pragma once

#include <optional>
#include <string_view>

// apBlackWhite for "/BW", apMonochrome for "/MONO" (compared whole after
// UpperCase), nothing for any other parameter.
std::optional<short> ScreenModeFromParameter(std::string_view parameter1);
