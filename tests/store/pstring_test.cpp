/*
 * Checks how PString, a length byte followed by a fixed run of characters, reads and writes its
 * raw bytes.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "quillbox/store/pstring.h"

namespace {

TEST(PString, LengthByteAboveTheMaximumReadsAsTheMaximum) {
    struct {
        PString<5> field;
        char guard[4];  // what lies behind the field must never be read
    } block;
    // The literal is split so that a to e, being hex digits, do not join the \xFF escape.
    std::memcpy(&block.field,
                "\xFF"
                "abcde",
                6);
    std::memcpy(block.guard, "XXXX", 4);
    EXPECT_EQ(block.field.size(), 5u);
    EXPECT_EQ(block.field.get(), "abcde");
    EXPECT_EQ(block.field.view(), "abcde");
}

TEST(PString, SetCutsToTheMaximumAndKeepsTheBytesBehind) {
    PString<4> field;
    std::memcpy(&field, "\x04wxyz", 5);
    field.set("ab");
    EXPECT_EQ(field.length, 2);
    EXPECT_EQ(field.get(), "ab");
    // set wrote only two characters, so y and z remain from wxyz.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field.chars), 4), "abyz");

    field.set("123456");
    EXPECT_EQ(field.get(), "1234");

    field.setZeroPadded("q");
    // The count 4 keeps the zeros, which would otherwise end the string after q.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field.chars), 4), std::string("q\0\0\0", 4));
}

TEST(PString, EmptyAndBytesOfCodePage437) {
    PString<3> field;
    std::memset(&field, 0, sizeof field);
    EXPECT_TRUE(field.empty());
    field.set("\x84\xE1");  // two umlaut bytes stay as they are
    EXPECT_EQ(field.get(), "\x84\xE1");
    // One length byte plus 255 characters, with no padding.
    static_assert(sizeof(PString<255>) == 256);
}

}  // namespace
