#include "quillbox/store/formdate.h"

#include <charconv>

namespace {

// A run of 1..4 decimal digits as a number; nothing for anything else.
std::optional<int> number(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The text before the next point, read as a number; it and the point are
// removed from `rest`.
std::optional<int> takeField(std::string_view& rest) {
    const std::size_t point = rest.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    const std::optional<int> value = number(rest.substr(0, point));
    rest.remove_prefix(point + 1);
    return value;
}

bool februaryDayValid(int day, int year) {
    // Leap years counted from 1900 in steps of four, without exceptions.
    if (year < 1900) return false;
    return day <= 28 || (day == 29 && (year - 1900) % 4 == 0);
}

}  // namespace

std::optional<FormDate> ReadFormDate(std::string_view text, int currentYear) {
    std::string_view rest = text;
    const std::optional<int> day = takeField(rest);
    const std::optional<int> month = takeField(rest);
    const std::optional<int> year = number(rest);
    if (!day || !month || !year) return std::nullopt;
    FormDate date{*day, *month, *year};
    if (rest.size() == 2) date.year += currentYear < 2000 ? 1900 : 2000;
    return date;
}

bool CalendarDayExists(const FormDate& date) {
    switch (date.month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12: return date.day <= 31;
        case 4:
        case 6:
        case 9:
        case 11: return date.day <= 30;
        case 2: return februaryDayValid(date.day, date.year);
        default: return false;
    }
}

bool CalendarDateValid(std::string_view text, int currentYear) {
    const std::optional<FormDate> date = ReadFormDate(text, currentYear);
    return date && CalendarDayExists(*date);
}

bool FormDateShape(std::string_view text) {
    // Day and month: one or two digits, each with its point; the year: two
    // or four digits, to the end.
    std::string_view rest = text;
    const auto digitsAtStart = [&rest] {
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        return digits;
    };
    for (int field = 0; field < 2; ++field) {
        const std::size_t digits = digitsAtStart();
        if (digits < 1 || digits > 2 || digits == rest.size() || rest[digits] != '.') return false;
        rest.remove_prefix(digits + 1);
    }
    const std::size_t year = digitsAtStart();
    return year == rest.size() && (year == 2 || year == 4);
}

bool FormDateAccepted(std::string_view text, int currentYear) {
    if (text.empty()) return true;
    return FormDateShape(text) && CalendarDateValid(text, currentYear);
}
