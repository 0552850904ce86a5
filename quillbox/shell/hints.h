// The one-line hint the status line shows for a help context.
#pragma once

#include <cstdint>
#include <string>

// Code page 437; empty for a context without a hint.
std::string Hint(std::uint16_t helpCtx);
