// Small shared helpers of the program.
#include <gtest/gtest.h>

#include "quillbox/store/uppercase.h"

namespace {

TEST(UpperCase, OnlyAToZBecomeCapitals) {
    // The literals are split after \x81 because a hex escape takes in every hex digit that follows
    // it, so the b of "ber" would be swallowed.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"/bw", "/BW"},
        {"/Mono", "/MONO"},
        {"abc xyz 123", "ABC XYZ 123"},
        {"\x84"
         "rger \x94l \x81"
         "ber \xE1",
         "\x84RGER \x94L \x81"
         "BER \xE1"},  // umlauts stay
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UpperCase(c.in), c.out) << c.in;
}

}  // namespace
