// Keys in the form window: Enter moves on like Tab and wraps within the
// part; only keys that edit mark the form changed.
#include "tests/editing/formwindow_fixture.h"

namespace form_test {
namespace {

using namespace term;

TEST_F(FormWindowTest, KeysThatEditMarkTheFormChanged) {
    struct Case {
        const char* name;
        std::uint16_t key;
        bool changes;
    } cases[] = {
        {"a letter", 0x1E61, true},
        {"Del in an empty line", kbDel, true},
        {"Backspace", kbBack, true},
        {"Ctrl+Y", kbCtrlY, true},
        {"Enter", kbEnter, false},
        {"Tab", kbTab, false},
        {"Shift+Tab", kbShiftTab, false},
        {"Esc", kbEsc, false},
        {"Left", kbLeft, false},
        {"Right", kbRight, false},
        {"Home", kbHome, false},
        {"End", kbEnd, false},
        {"Ins", kbIns, false},
        {"Alt+N, a label's hot key", kbAltN, false},
    };
    step([&] { newFormIn("/app/KUNDEN.DAT"); });
    for (const Case& c : cases) {
        step([&] { state().FormChanged = false; }, {c.key});
        step([&] {
            EXPECT_EQ(state().FormChanged, c.changes) << c.name;
            EXPECT_TRUE(state().FormWindowShown()) << c.name;
        });
    }
    step([] {}, {kbAltX, kbAltN});
    run();
}

TEST_F(FormWindowTest, AKeyIntoAFullLineStillMarksTheFormChanged) {
    step([&] { newFormIn("/app/KUNDEN.DAT"); }, {kbShiftTab});  // to the last line, "Nr" of Anderes3
    step([&] {
        EXPECT_EQ(focusedLine(), (TPoint{56, 20}));
        terminal.pushText(std::string(20, '9'));
    });
    step([&] {
        state().FormChanged = false;
        terminal.pushText("0");
    });
    step(
        [&] {
            EXPECT_TRUE(state().FormChanged);
            EXPECT_EQ(windowData().CustomerPart.Other3No.get(), std::string(20, '9'));
        },
        {kbAltX, kbAltN});
    run();
}

TEST_F(FormWindowTest, EnterMovesOnAndWrapsWithinEachPart) {
    const TPoint first{13, 1};
    step([&] { newFormIn("/app/KUNDEN.DAT"); });
    // 21 lines in the first part: the 20th Enter reaches the last one.
    step([&] { EXPECT_EQ(focusedLine(), first); }, std::vector<std::uint16_t>(20, kbEnter));
    step([&] { EXPECT_EQ(focusedLine(), (TPoint{56, 20})); }, {kbEnter});
    step(
        [&] {
            EXPECT_EQ(focusedLine(), first);
            EXPECT_TRUE(customerInFront());
        },
        {kbF6});
    // 49 lines in the second part (the memory row has no number).
    step([&] { EXPECT_EQ(focusedLine(), first); }, std::vector<std::uint16_t>(48, kbEnter));
    step([&] { EXPECT_EQ(focusedLine(), (TPoint{37, 20})); }, {kbEnter});
    step(
        [&] {
            EXPECT_EQ(focusedLine(), first);
            EXPECT_FALSE(customerInFront());
            EXPECT_FALSE(state().FormChanged);
        },
        {kbF6});
    step([&] { EXPECT_TRUE(customerInFront()); }, {kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
