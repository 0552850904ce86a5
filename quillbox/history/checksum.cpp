/*
 * Computes CRC-32 with tables built at compile time, eight bytes a step and the last zero to seven
 * singly.
 */
#include "quillbox/history/checksum.h"

#include <array>

namespace hist {

namespace {

// Eight tables: eight bytes a step ("slicing by eight"), since every
// record header of a history is checked when it is read.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

// Row 0 is the CRC step for one byte: 128 is shifted down to 1 in seven rounds, and the eighth
// gives 0xEDB88320. Row k stands for the same byte followed by k zero bytes and is made from row k
// - 1.
constexpr Tables makeTables() {
    Tables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t n = 0; n < 256; ++n) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    return t;
}

constexpr Tables kTables = makeTables();

}  // namespace

// The inversions at start and end cancel between calls, so a result passed back as crc continues
// the sum. Size 0 returns crc unchanged.
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    crc = ~crc;
    for (; size >= 8; size -= 8, p += 8) {
        // Put together byte by byte, so the result does not depend on the machine's byte order or
        // on alignment.
        const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                         std::uint32_t{p[3]} << 24);
        // p[0] has seven more bytes after it in this step and so uses row 7; p[7] has none and
        // uses row 0.
        crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
              kTables[4][low >> 24] ^ kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
    }
    for (; size > 0; --size, ++p) crc = kTables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace hist
