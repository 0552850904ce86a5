// CRC-32 (the polynomial of zip and PNG, reflected, 0xEDB88320), for the
// entries of the history file: a torn or altered entry no longer matches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hist {

// Continues `crc` (0 to start) over `size` bytes.
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace hist
