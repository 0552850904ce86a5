/*
 * Converts between civil dates and counts of days or seconds by integer arithmetic, without tables
 * or loops. Both directions use a shifted calendar whose years start in March and fall into eras
 * of 146097 days; 719468 is the distance from its day zero to 1970-01-01. Fields are not
 * range-checked.
 */
#include "platform/system/calendar.h"

namespace sys {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

// Floor division, so times before 1970 land on the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Howard Hinnant's days_from_civil: eras of 400 years, years starting in March
// so that the leap day comes last.
std::int64_t daysFromCivil(int year, int month, int day) {
    // January and February belong to the year before: 2024-02-29 becomes year 2023, month 11.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // (153 * m + 2) / 5 is the number of days before month m, counted from March: 0, 31, 61, 92
    // and so on.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int dayOfWeek(int year, int month, int day) {
    // 1970-01-01 was a Thursday (4).
    const std::int64_t days = daysFromCivil(year, month, day);
    // The remainder of a negative count is negative, so 7 is added first: day -1 gives -1 + 7 + 4
    // = 10, then 3, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

DateTime dateTimeFromSeconds(std::int64_t seconds) {
    // Second -1 becomes day -1 with 86399 seconds left, which is 23:59:59.
    const std::int64_t days = floorDiv(seconds, secondsPerDay);
    const std::int64_t rest = seconds - days * secondsPerDay;

    // civil_from_days, the inverse of daysFromCivil.
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460, the first leap day of the era,
    // becomes 1459 and so stays in year 3.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;

    DateTime t;
    t.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    t.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    t.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return t;
}

// Too large a time field simply carries over: hour 24 is hour 0 of the next day.
std::int64_t secondsFromDateTime(const DateTime& time) {
    return daysFromCivil(time.year, time.month, time.day) * secondsPerDay + time.hour * 3600 + time.minute * 60 +
           time.second;
}

}  // namespace sys
