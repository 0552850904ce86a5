// The colour pulse's steps: what each shows, where it turns, how long it
// pauses.
#include <gtest/gtest.h>

#include <vector>

#include "quillbox/output/infopulse.h"

namespace {

// Steps a ColourPulse by hand and compares what each step returns (red value and pause) with the
// state it leaves behind (level and direction). ExpectSteps() runs a table of such expectations
// against one pulse, so the rows depend on each other: a row starts from the level the row before
// it left.
struct Expected {
    int red, wait, levelAfter;
    bool fallingAfter;
};

void ExpectSteps(ColourPulse& pulse, const std::vector<Expected>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const ColourPulse::Step step = pulse.step();
        EXPECT_EQ(step.red, steps[i].red) << "step " << i;
        EXPECT_EQ(step.waitMs, steps[i].wait) << "step " << i;
        EXPECT_EQ(pulse.level, steps[i].levelAfter) << "step " << i;
        EXPECT_EQ(pulse.falling, steps[i].fallingAfter) << "step " << i;
    }
}

TEST(ColourPulseTest, StartsAt20Rising) {
    ColourPulse pulse;
    ExpectSteps(pulse, {{20, 10, 21, false}, {21, 11, 22, false}, {22, 11, 23, false}});
}

TEST(ColourPulseTest, TurnsAtTheTopWithAnExtraPause) {
    // The pause is half the new level, rounded down: 61 goes to 62 and waits 31. The step from 62
    // reaches 63, turns and waits 31 + 100.
    ColourPulse pulse{61, false};
    ExpectSteps(pulse, {{61, 31, 62, false}, {62, 131, 63, true}, {63, 31, 62, true}, {62, 30, 61, true}});
}

TEST(ColourPulseTest, TurnsAtTheBottom) {
    ColourPulse pulse{7, true};
    ExpectSteps(pulse, {{7, 3, 6, true}, {6, 2, 5, false}, {5, 3, 6, false}, {6, 3, 7, false}});
}

TEST(ColourPulseTest, AFullCycleStaysWithinItsRangeAndComesBack) {
    ColourPulse pulse;
    int pausesAtTop = 0;
    // 43 steps up to 63, 58 down to 5, 15 up to 20 again.
    for (int i = 0; i < 43 + 58 + 15; ++i) {
        const ColourPulse::Step step = pulse.step();
        ASSERT_GE(step.red, 5);
        ASSERT_LE(step.red, 63);
        // Ordinary pauses here are at most 31 ms, so 100 singles out the turn at the top.
        if (step.waitMs >= 100) ++pausesAtTop;
    }
    EXPECT_EQ(pausesAtTop, 1);
    EXPECT_EQ(pulse.level, 20);
    EXPECT_FALSE(pulse.falling);
}

}  // namespace
