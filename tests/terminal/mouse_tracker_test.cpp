/*
 * Feeds hand-made mouse reports to a MouseTracker and checks the input events that come out. Time
 * is an argument in milliseconds, so the tests choose it freely and never sleep. The tracker
 * remembers held buttons, position and the last press between calls, so the order and times of the
 * calls within a test matter. Each test starts with a fresh tracker from the fixture.
 */
#include "platform/terminal/mouse_tracker.h"

#include <gtest/gtest.h>

namespace term {
namespace {

using Action = MouseReport::Action;
using Kind = InputEvent::Kind;

MouseReport report(Action action, int button, int x, int y) { return {action, button, x, y, 0}; }

class MouseTrackerTest : public ::testing::Test {
protected:
    // A held button first repeats 400 ms after the press, then at 100 ms steps: pressed at 1000,
    // it fires at 1400 and 1500.
    MouseTracker mouse{MouseTiming{400, 400, 100}};

    InputEvent only(const MouseReport& r, long long now) {
        // For reports that must give exactly one event. An empty result fails the count and yields
        // a default event, because front() on an empty vector is undefined.
        const auto events = mouse.onReport(r, now);
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? InputEvent{} : events.front();
    }
};

TEST_F(MouseTrackerTest, PressAndReleaseOfLeftAndRight) {
    InputEvent down = only(report(Action::Press, 0, 5, 3), 0);
    EXPECT_EQ(down.kind, Kind::MouseDown);
    EXPECT_EQ(down.buttons, mbLeftButton);
    EXPECT_EQ(down.x, 5);
    EXPECT_EQ(down.y, 3);
    EXPECT_FALSE(down.doubleClick);
    InputEvent up = only(report(Action::Release, 0, 5, 3), 50);
    EXPECT_EQ(up.kind, Kind::MouseUp);
    EXPECT_EQ(up.buttons, mbLeftButton);

    EXPECT_EQ(only(report(Action::Press, 2, 1, 1), 1000).buttons, mbRightButton);
    // With button -1 the tracker has to work out the released button from what it holds down, here
    // the right one.
    EXPECT_EQ(only(report(Action::Release, -1, 1, 1), 1010).buttons, mbRightButton);  // X10: button not told
    EXPECT_EQ(mouse.buttons(), 0);
}

TEST_F(MouseTrackerTest, DoubleClickNeedsTheSameCellWithinTheTime) {
    only(report(Action::Press, 0, 5, 3), 0);
    only(report(Action::Release, 0, 5, 3), 30);
    EXPECT_TRUE(only(report(Action::Press, 0, 5, 3), 300).doubleClick);
    only(report(Action::Release, 0, 5, 3), 330);
    EXPECT_FALSE(only(report(Action::Press, 0, 5, 3), 360).doubleClick);  // a third press starts anew
    only(report(Action::Release, 0, 5, 3), 370);
    // This press comes 30 ms after the previous one, so time cannot be what refuses it; 900 is 510
    // ms after 390, over the limit.
    EXPECT_FALSE(only(report(Action::Press, 0, 6, 3), 390).doubleClick);  // another cell
    only(report(Action::Release, 0, 6, 3), 395);
    EXPECT_FALSE(only(report(Action::Press, 0, 6, 3), 900).doubleClick);  // too late
    only(report(Action::Release, 0, 6, 3), 910);
    EXPECT_FALSE(only(report(Action::Press, 2, 6, 3), 950).doubleClick);  // another button
}

TEST_F(MouseTrackerTest, RepeatsWhileHeldAndMovesWithTheButton) {
    only(report(Action::Press, 0, 5, 3), 1000);
    EXPECT_EQ(mouse.msUntilAuto(1000), 400);
    EXPECT_FALSE(mouse.onTick(1399));
    auto first = mouse.onTick(1400);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, Kind::MouseAuto);
    EXPECT_EQ(first->buttons, mbLeftButton);
    EXPECT_FALSE(mouse.onTick(1450));
    EXPECT_TRUE(mouse.onTick(1500));

    InputEvent move = only(report(Action::Motion, 0, 7, 4), 1510);
    EXPECT_EQ(move.kind, Kind::MouseMove);
    EXPECT_EQ(move.buttons, mbLeftButton);
    EXPECT_EQ(move.x, 7);
    EXPECT_TRUE(mouse.onReport(report(Action::Motion, 0, 7, 4), 1520).empty());  // same cell: nothing
    // 1600 is 100 ms after the repeat at 1500: the move at 1510 changed the place but did not
    // restart the interval.
    EXPECT_EQ(mouse.onTick(1600)->x, 7);                                         // repeats at the new place

    // Released somewhere else: first the move there, then the release.
    const auto events = mouse.onReport(report(Action::Release, 0, 9, 4), 1650);
    // An assertion that stops the test, since both elements are indexed below.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::MouseMove);
    EXPECT_EQ(events[1].kind, Kind::MouseUp);
    EXPECT_EQ(events[1].x, 9);
    EXPECT_EQ(mouse.msUntilAuto(1700), -1);
    EXPECT_FALSE(mouse.onTick(5000));
}

TEST_F(MouseTrackerTest, MouseUpOnlyWhenAllButtonsAreUp) {
    only(report(Action::Press, 0, 1, 1), 0);
    // The event carries all buttons now held, not just the new one. Releasing the left one then
    // stays silent because the right is still down.
    EXPECT_EQ(only(report(Action::Press, 2, 1, 1), 10).buttons, mbLeftButton | mbRightButton);
    EXPECT_TRUE(mouse.onReport(report(Action::Release, 0, 1, 1), 20).empty());
    EXPECT_EQ(only(report(Action::Release, 2, 1, 1), 30).kind, Kind::MouseUp);
}

TEST_F(MouseTrackerTest, MiddleButtonSidewaysWheelAndStrayReleasesGiveNothing) {
    EXPECT_TRUE(mouse.onReport(report(Action::Press, 1, 1, 1), 0).empty());
    EXPECT_TRUE(mouse.onReport(report(Action::Wheel, 2, 1, 1), 0).empty());
    EXPECT_TRUE(mouse.onReport(report(Action::Wheel, 3, 1, 1), 0).empty());
    EXPECT_TRUE(mouse.onReport(report(Action::Release, 0, 1, 1), 0).empty());
    EXPECT_EQ(mouse.msUntilAuto(0), -1);
}

TEST_F(MouseTrackerTest, EachWheelNotchIsOneEventWhereTheMouseIs) {
    const InputEvent up = only(report(Action::Wheel, 0, 7, 4), 0);
    EXPECT_EQ(up.kind, Kind::MouseWheel);
    EXPECT_EQ(up.wheel, -1);
    EXPECT_EQ(up.x, 7);
    EXPECT_EQ(up.y, 4);
    EXPECT_EQ(only(report(Action::Wheel, 1, 7, 4), 10).wheel, 1);
    EXPECT_EQ(mouse.msUntilAuto(10), -1) << "no button is held";
}

}  // namespace
}  // namespace term
