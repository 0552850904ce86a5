#include "platform/terminal/keycodes.h"

namespace term {

namespace {

// Scan codes of the letter keys A..Z on the PC keyboard (the high byte of
// their Alt+letter key codes).
constexpr std::uint8_t kLetterScanCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

}  // namespace

char altKeyLetter(std::uint16_t keyCode) {
    if ((keyCode & 0x00FF) != 0) return 0;
    const std::uint8_t scan = keyCode >> 8;
    for (int i = 0; i < 26; ++i)
        if (kLetterScanCodes[i] == scan) return static_cast<char>('A' + i);
    // Alt+1..Alt+9 are 0x78..0x80, Alt+0 is 0x81.
    if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    return 0;
}

std::uint16_t altKeyFor(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter >= 'A' && letter <= 'Z') return static_cast<std::uint16_t>(kLetterScanCodes[letter - 'A'] << 8);
    if (letter >= '1' && letter <= '9') return static_cast<std::uint16_t>((0x78 + (letter - '1')) << 8);
    if (letter == '0') return kbAlt0;
    return 0;
}

}  // namespace term
