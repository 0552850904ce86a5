// The form's date as its date line takes it: day, month and a year of two
// or four digits between points ("d.m.yy" up to "dd.mm.yyyy"), a day of
// the calendar. The date line's validator (quillbox/editing/datevalidator.h)
// checks the same while the user types; the command line's import checks
// a date with FormDateAccepted.
#pragma once

#include <optional>
#include <string_view>

struct FormDate {
    int day, month, year;
};

// Day, month and year of a text the date picture accepts as complete
// ("d.m.yy" up to "dd.mm.yyyy"); nothing for a text not made of three
// runs of digits between points. A two-digit year lies in the 1900s while
// `currentYear` is below 2000, else in the 2000s; other years stand as
// they are written.
std::optional<FormDate> ReadFormDate(std::string_view text, int currentYear);

// The calendar test: the day is only compared with the month's upper
// limit (day 0 passes). February: from 1900 on, days up to 28 pass and
// day 29 passes when the year is 1900 plus a multiple of 4 (no century
// rule); before 1900 no February day passes.
bool CalendarDayExists(const FormDate& date);

// ReadFormDate and CalendarDayExists; a text that cannot be read fails.
bool CalendarDateValid(std::string_view text, int currentYear);

// Whether `text` has the date line's shape when complete: one or two
// digits, a point, one or two digits, a point, two or four digits (the
// date picture "{#[#]}.{#[#]}.{##[##]}").
bool FormDateShape(std::string_view text);

// What the date line takes: an empty text, or one of the date's shape that
// is a day of the calendar (TDateValidator::isValid).
bool FormDateAccepted(std::string_view text, int currentYear);
