// Conversions between DateTime and a count of seconds since 1970-01-01
// 00:00:00 on the proleptic Gregorian calendar, with no time zone: the count
// is whatever clock the caller keeps (the fake system's local clock, or a
// file's modification time).
#pragma once

#include <cstdint>

#include "platform/system/system.h"

namespace sys {

// Days from 1970-01-01 to the given date (negative before it).
std::int64_t daysFromCivil(int year, int month, int day);

// 0 = Sunday.
int dayOfWeek(int year, int month, int day);

DateTime dateTimeFromSeconds(std::int64_t seconds);
std::int64_t secondsFromDateTime(const DateTime& time);  // dayOfWeek is ignored

}  // namespace sys
