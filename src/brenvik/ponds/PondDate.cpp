/*
 * Reads, prints and shifts calendar dates by converting between year, month and day and a single
 * count of days. Parse accepts only real dates from 1970 on, in the form Text writes. Shifting
 * goes through DayNumber and FromDayNumber, which must stay exact inverses.
 */
#include "brenvik/ponds/PondDate.h"

#include <cstdio>
#include <ctime>

namespace Brenvik {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

} // namespace

std::optional<PondDate> PondDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < lengths[i]; ++k) {
            const char c = text[starts[i] + k];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    const PondDate date{parts[0], parts[1], parts[2]};
    // The month is checked before DaysIn runs, since DaysIn indexes its table with it.
    if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysIn(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

PondDate PondDate::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return PondDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string PondDate::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

long PondDate::DayNumber() const {
    // Days from civil date, on the proleptic Gregorian calendar.
    const int y = year - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first to round down.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Years start in March here, which puts the leap day last: January is month 10, so 1 January
    // gives (153 * 10 + 2) / 5 = 306.
    const long doy = (153L * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

PondDate PondDate::FromDayNumber(long days) {
    // Civil date from days, on the proleptic Gregorian calendar: the inverse of DayNumber.
    const long z = days + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365; the last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return PondDate{year, month, day};
}

// Month ends and leap years need no care here: 28 February plus 2 is 1 March in a leap year, and
// negative days go back.
PondDate PondDate::After(long days) const { return FromDayNumber(DayNumber() + days); }

} // namespace Brenvik
