// Free memory as the system reports it: the counterpart of the largest free
// heap block that the programs check before they run.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sys {

// The value of `key` in a /proc/meminfo or /proc/self/status text, in bytes.
// Expects lines "Key:   <number> kB" (a value without a unit counts as bytes).
std::optional<std::uint64_t> procValueBytes(std::string_view text, std::string_view key);

// `available`, at most what is left under a resource limit of which `used`
// bytes are taken already. No limit leaves it as it is.
std::uint64_t capByLimit(std::uint64_t available, std::optional<std::uint64_t> limit, std::uint64_t used);

// MemAvailable, capped by RLIMIT_AS (against VmSize) and RLIMIT_DATA (against VmData).
std::uint64_t systemAvailableMemory();

}  // namespace sys
