// The clock over the right end of the menu bar, fed by the fake system time.
#include <gtest/gtest.h>

#include "platform/ui/views/clock.h"
#include "tests/ui/menus_app.h"

namespace menus_test {
namespace {

class ClockTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        system.setNow(1995, 3, 15, 9, 5, 7);
        clock = new TClockView(TRect(75, 0, 80, 1), system);
        app->insert(clock);
    }
    TClockView* clock = nullptr;
};

TEST_F(ClockTest, ShowsHoursAndMinutesInFiveCells) {
    paint();
    EXPECT_EQ(clock->text(), "09:05:07");
    EXPECT_EQ(text(75, 0, 5), "09:05");
    EXPECT_EQ(attr(75, 0), appColor(2));  // the menu bar's colour
    EXPECT_EQ(text(70, 0, 5), "     ");   // the bar beside it is untouched
}

TEST_F(ClockTest, UpdateFollowsTheSystemTime) {
    system.setNow(1995, 3, 15, 23, 59, 59);
    app->requestRepaint();
    app->flushScreen();
    EXPECT_EQ(text(75, 0, 5), "09:05");  // nothing redrawn before update()
    clock->update();
    EXPECT_EQ(clock->text(), "23:59:59");
    paint();
    EXPECT_EQ(text(75, 0, 5), "23:59");
    system.advanceClock(1);
    clock->update();
    paint();
    EXPECT_EQ(clock->text(), "00:00:00");
    EXPECT_EQ(text(75, 0, 5), "00:00");
}

}  // namespace
}  // namespace menus_test
