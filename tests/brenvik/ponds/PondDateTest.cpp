/*
 * Checks PondDate's calendar arithmetic: stepping by days with After, and turning day numbers,
 * counted from 1970-01-01, into dates and back.
 */
#include "brenvik/ponds/PondDate.h"

#include <gtest/gtest.h>

namespace {

using Brenvik::PondDate;

TEST(PondDate, DaysLaterCrossMonthsLeapDaysAndYears) {
    struct Case {
        PondDate from;
        long days;
        PondDate to;
    };
    // A century is a leap year only when 400 divides it, so 2100 has no February 29 and 2000 has
    // one.
    const Case cases[] = {
        {{2027, 1, 1}, 0, {2027, 1, 1}},      {{2027, 1, 31}, 1, {2027, 2, 1}},
        {{2027, 2, 28}, 1, {2027, 3, 1}},     {{2028, 2, 28}, 1, {2028, 2, 29}},
        {{2027, 12, 31}, 1, {2028, 1, 1}},    {{2027, 1, 1}, 364, {2027, 12, 31}},
        {{2100, 2, 28}, 1, {2100, 3, 1}},     {{2000, 2, 28}, 1, {2000, 2, 29}},
        {{2027, 3, 1}, -1, {2027, 2, 28}},    {{1970, 1, 1}, 0, {1970, 1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.After(c.days), c.to) << c.from.Text() << " + " << c.days;
    }
}

TEST(PondDate, DayNumbersReadBackToTheirDay) {
    // Starts below 0 to cover days before 1970.
    for (long n = -800; n < 100000; n += 37) {
        EXPECT_EQ(PondDate::FromDayNumber(n).DayNumber(), n);
    }
    EXPECT_EQ(PondDate::FromDayNumber(0), (PondDate{1970, 1, 1}));
}

} // namespace
