/*
 * Checks the conversions between calendar dates, day numbers counted from 1 January 1970, and
 * seconds, first against fixed values and then by converting there and back over a long range.
 * Weekdays count from 0 for Sunday.
 */
#include "platform/system/calendar.h"

#include <gtest/gtest.h>

namespace sys {
namespace {

TEST(Calendar, KnownDates) {
    struct Case {
        int year, month, day;
        std::int64_t days;
        int weekday;
    };
    const Case cases[] = {
        {1970, 1, 1, 0, 4},     {1969, 12, 31, -1, 3},   {1980, 1, 1, 3652, 2},  {2000, 2, 29, 11016, 2},
        {2000, 3, 1, 11017, 3}, {1900, 3, 1, -25508, 4}, {1995, 3, 15, 9204, 3}, {2038, 1, 19, 24855, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(dayOfWeek(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Calendar, SecondsRoundTripAcrossLeapYearsAndBefore1970) {
    // Every day from 1899 to 2101 at a time of day that changes with the day.
    for (std::int64_t day = daysFromCivil(1899, 1, 1); day <= daysFromCivil(2101, 12, 31); ++day) {
        // The inner remainder is negative before 1970, so 86400 is added and the remainder taken
        // again: day -1 gives -7919, then 78481, a valid second of the day.
        const std::int64_t seconds = day * 86400 + (day * 7919 % 86400 + 86400) % 86400;
        const DateTime t = dateTimeFromSeconds(seconds);
        // ASSERT stops at the first wrong day instead of reporting thousands of them.
        ASSERT_EQ(secondsFromDateTime(t), seconds) << t.year << "-" << t.month << "-" << t.day;
        ASSERT_EQ(t.dayOfWeek, dayOfWeek(t.year, t.month, t.day));
        ASSERT_GE(t.day, 1);
        ASSERT_LE(t.day, 31);
    }
    const DateTime t = dateTimeFromSeconds(-1);
    EXPECT_EQ(t.year, 1969);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 31);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
}

}  // namespace
}  // namespace sys
