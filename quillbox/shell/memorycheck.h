// The program refuses to run with less than 200 KByte of free memory.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint64_t kMinimumFreeMemory = 200 * 1024;

// The warning shown when `freeBytes` is below the minimum (code page 437).
std::string LowMemoryText(std::uint64_t freeBytes);
