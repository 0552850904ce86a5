// The date line's check: the calendar test on texts the picture accepts,
// the two-digit year read from the clock, and the picture's own refusals.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/ui/views/inputline.h"
#include "quillbox/common/state.h"
#include "quillbox/editing/datevalidator.h"

namespace {

struct CalendarCase {
    const char* text;
    int currentYear;
    bool valid;
};

TEST(DateCalendar, DaysOfTheCalendar) {
    const CalendarCase cases[] = {
        {"29.2.1996", 1994, true},  // 1900 + 4 * 24
        {"29.2.1995", 1994, false},
        {"29.2.1900", 1994, true},  // steps of four from 1900, no century rule
        {"29.2.2100", 1994, true},
        {"30.2.1996", 1994, false},
        {"28.2.1899", 1994, false},  // no February day before 1900
        {"1.2.1899", 1994, false},
        {"31.1.1899", 1994, true},  // other months have no lower year limit
        {"28.2.1901", 1994, true},
        {"31.4.1994", 1994, false},
        {"30.4.1994", 1994, true},
        {"31.6.1994", 1994, false},
        {"31.9.1994", 1994, false},
        {"31.11.1994", 1994, false},
        {"31.12.1994", 1994, true},
        {"31.7.1994", 1994, true},
        {"31.8.1994", 1994, true},
        {"32.1.1994", 1994, false},
        {"0.5.1994", 1994, true},  // the day has no lower limit
        {"5.0.1994", 1994, false},
        {"5.13.1994", 1994, false},
        {"05.03.1994", 1994, true},
        {"2.11.93", 1994, true},
        // Two digits: 29.2.96 is 1996 before 2000 and 2096 after; 29.2.98
        // is 1998 or 2098, neither a leap year here; 29.2.00 is 1900 or 2000.
        {"29.2.96", 1999, true},
        {"29.2.96", 2005, true},
        {"29.2.98", 1999, false},
        {"29.2.00", 1999, true},
        {"29.2.00", 2000, true},
        {"29.2.02", 1999, false},
        {"29.2.0096", 1994, false},  // four digits are taken as they stand: year 96
        {"31.1.0096", 1994, true},
        // Not a picture's complete text: refused, never misread.
        {"", 1994, false},
        {"12.3", 1994, false},
        {"12.3.", 1994, false},
        {"a.3.1994", 1994, false},
    };
    for (const CalendarCase& c : cases)
        EXPECT_EQ(CalendarDateValid(c.text, c.currentYear), c.valid) << "\"" << c.text << "\" in " << c.currentYear;
}

struct YearCase {
    const char* text;
    int currentYear;
    int year;
};

TEST(DateCalendar, TwoDigitYearsFollowTheClock) {
    const YearCase cases[] = {
        {"2.11.93", 1993, 1993},  {"2.11.93", 1999, 1993}, {"2.11.93", 2000, 2093},
        {"2.11.93", 2005, 2093},  {"1.1.00", 1999, 1900},  {"1.1.00", 2024, 2000},
        {"1.1.1993", 2005, 1993}, {"1.1.0093", 1994, 93},  // four digits stand as written
    };
    for (const YearCase& c : cases) {
        const std::optional<FormDate> date = ReadFormDate(c.text, c.currentYear);
        ASSERT_TRUE(date.has_value()) << c.text;
        EXPECT_EQ(date->year, c.year) << "\"" << c.text << "\" in " << c.currentYear;
    }
    const std::optional<FormDate> date = ReadFormDate("05.3.94", 1994);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->day, 5);
    EXPECT_EQ(date->month, 3);
}

// The validator reads the year from the system clock. Since 100 is a
// multiple of four, the century of a two-digit year never changes whether a
// date exists; the clock is still set on both sides of 2000 to show that
// the validator works with either.
class DateValidatorClock : public ::testing::Test {
protected:
    DateValidatorClock() : part(TRect(0, 0, 12, 1), 10), validator(part, state, system) {}
    sys::FakeSystem system;
    QuillboxState state;
    TInputLine part;  // stands for the form part; error() is not reached here
    TDateValidator validator;
};

TEST_F(DateValidatorClock, PictureAndCalendarTogether) {
    system.setNow(1994, 3, 5);
    EXPECT_TRUE(validator.isValid(""));
    EXPECT_FALSE(validator.isValid("12.3.199"));  // three-digit year: incomplete for the picture
    EXPECT_FALSE(validator.isValid("12.3"));
    EXPECT_FALSE(validator.isValid("123.3.1993"));
    EXPECT_TRUE(validator.isValid("12.3.1993"));
    EXPECT_FALSE(validator.isValid("31.4.1994"));
    EXPECT_FALSE(validator.isValid("29.2.1995"));
}

TEST_F(DateValidatorClock, TwoDigitYearOnEitherSideOf2000) {
    for (int year : {1999, 2005}) {
        system.setNow(year, 6, 1);
        EXPECT_TRUE(validator.isValid("2.11.93")) << year;
        EXPECT_TRUE(validator.isValid("29.2.96")) << year;
        EXPECT_FALSE(validator.isValid("29.2.95")) << year;
    }
}

// The import checks a date without the picture validator (the store links
// no views): it must take exactly what the date line takes. Every text of
// up to eight characters over digits, points and a sign, and a few longer.
TEST_F(DateValidatorClock, TheStoresCheckTakesWhatTheDateLineTakes) {
    system.setNow(1994, 3, 5);
    const std::string alphabet = "0129.-";
    std::vector<std::string> texts = {"01.02.1993", "1.2.19930", "12.12.1993", "1.1.1.93", "1..93", " 1.2.93"};
    std::vector<std::string> shorter = {""};
    for (std::size_t length = 1; length <= 8; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : shorter)
            for (const char ch : alphabet) longer.push_back(text + ch);
        texts.insert(texts.end(), longer.begin(), longer.end());
        shorter = std::move(longer);
    }
    int disagreements = 0;
    for (const std::string& text : texts) {
        if (FormDateAccepted(text, 1994) == validator.isValid(text)) continue;
        ADD_FAILURE() << "\"" << text << "\": the store " << (FormDateAccepted(text, 1994) ? "takes" : "refuses")
                      << " it";
        if (++disagreements == 10) break;
    }
}

}  // namespace
