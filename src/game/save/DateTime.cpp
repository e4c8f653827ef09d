/*
 * Turns calendar fields, given or read from the system clock as local time, into ticks. Both ways
 * go through a day count from 0001-01-01, which is extended to seconds and then to ticks; Now adds
 * the fraction of a second that the calendar fields drop.
 */
#include "game/save/DateTime.h"

#include <ctime>

namespace game {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Shifting the year to start in March puts the leap day last.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 gives era -1, so yoe is 399 and not negative.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: that day gives 0, and 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince0000_03_01 = era * 146097 + static_cast<int64_t>(doe);
    return daysSince0000_03_01 - 306;  // 0000-03-01 lies 306 days before 0001-01-01
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return {seconds * kTicksPerSecond};
}

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const DateTime whole = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec);
    const auto sub = std::chrono::duration_cast<TimeSpan>(now - std::chrono::system_clock::from_time_t(t));
    return whole + sub;
}

}  // namespace game
