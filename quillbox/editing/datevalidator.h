// TDateValidator: the check of the form's date line. Typing follows the
// picture "{#[#]}.{#[#]}.{##[##]}" (day, month, a year of two or four
// digits) with the points filled in; a complete text must also be a day of
// the calendar. A refused date offers to put today's date into the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/views/picturevalidator.h"

namespace sys {
class System;
}
class TView;
struct QuillboxState;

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

// What the date line takes: an empty text, or one the date picture takes
// as complete that is a day of the calendar (TDateValidator::isValid).
bool FormDateAccepted(std::string_view text, int currentYear);

class TDateValidator : public TPXPictureValidator {
public:
    // `part` is the view whose data record is a ComponentPart (the second
    // part of the form window); "heutiges ~D~atum" puts today's date from
    // `clock` into its Date and sets `state`.FormChanged.
    TDateValidator(TView& part, QuillboxState& state, sys::System& clock);

    // Empty, or complete for the picture and a day of the calendar.
    bool isValid(const std::string& s) override;
    // The "Fehler" dialog: "heutiges ~D~atum" or "~A~bbruch". Either way the
    // validation that called it has failed; the next check sees the new date.
    void error(TView& line) override;

private:
    TView& part_;
    QuillboxState& state_;
    sys::System& clock_;
};
