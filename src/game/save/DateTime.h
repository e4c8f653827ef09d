#pragma once
// Calendar time as ticks: 100-nanosecond intervals since 0001-01-01 00:00:00, the form in which
// time entries are stored.
#include <chrono>
#include <cstdint>
#include <ratio>

namespace game {

using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

struct DateTime {
    int64_t ticks = 0;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The current local date and time.
    static DateTime Now();

    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
    friend DateTime operator+(DateTime a, TimeSpan d) { return {a.ticks + d.count()}; }
    friend bool operator==(DateTime, DateTime) = default;
};

}  // namespace game
