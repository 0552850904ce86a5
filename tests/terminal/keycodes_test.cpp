/*
 * Checks the Alt key mapping in both directions: altKeyFor turns a letter or digit into a key
 * code, altKeyLetter turns it back, and each answers 0 for input without a counterpart.
 */
#include "platform/terminal/keycodes.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(AltKeys, LettersAndDigitsMapBothWays) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::uint16_t key = altKeyFor(c);
        EXPECT_NE(key, 0) << c;
        EXPECT_EQ(key & 0xFF, 0) << c;
        EXPECT_EQ(altKeyFor(static_cast<char>(c - 'A' + 'a')), key) << c;
        EXPECT_EQ(altKeyLetter(key), c);
    }
    for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(altKeyLetter(altKeyFor(c)), c);
    EXPECT_EQ(altKeyFor('X'), kbAltX);
    EXPECT_EQ(altKeyFor('a'), kbAltA);
    EXPECT_EQ(altKeyFor('1'), kbAlt1);
    EXPECT_EQ(altKeyFor('0'), kbAlt0);
}

TEST(AltKeys, OtherKeysHaveNoLetter) {
    // 0x1E61 is the plain a: its low byte holds the character, whereas Alt codes leave it zero.
    for (std::uint16_t key : {0x3B00, 0x1C0D, 0x011B, 0x8400, 0x6800, 0x8200, 0x1E61})
        EXPECT_EQ(altKeyLetter(key), 0) << std::hex << key;
    for (char c : {'-', ' ', '#', '\0', '\xe4'}) EXPECT_EQ(altKeyFor(c), 0) << int(c);
}

}  // namespace
}  // namespace term
