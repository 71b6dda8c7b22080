#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brenvik {

// A calendar day, as the daily pond is named by it.
struct PondDate {
    int year = 2027;
    int month = 1;
    int day = 1;

    bool operator==(const PondDate&) const = default;
    auto operator<=>(const PondDate&) const = default;

    // "YYYY-MM-DD" of a real day; none otherwise.
    static std::optional<PondDate> Parse(std::string_view text);
    // The player's local date now.
    static PondDate Today();
    std::string Text() const;
    // Days since 1970-01-01, for streaks and weekdays.
    long DayNumber() const;
    // The day that many days later (earlier when negative).
    PondDate After(long days) const;
    static PondDate FromDayNumber(long days);
};

} // namespace Brenvik
