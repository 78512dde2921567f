// The game's notion of "today": one integer per calendar day, 19000000 + years since 1900 x 10000
// + zero-based month x 100 + day of month, from the device's local calendar. The sign-in and the
// title compare days by it.
#pragma once

#include <ctime>
#include <functional>

// The day number of a broken-down local date.
int dayNumberOf(const std::tm& date);
// The zero-based month (0 to 11) and the day of the month (1 to 31) of a day number.
int monthOfDay(int dayNumber);
int dayOfMonth(int dayNumber);
// The days from `dayNumber` to the end of its month, that day included: 6 for 26 December, 1
// for the last day of a month (leap years counted).
int daysToMonthEnd(int dayNumber);

class TimeUtil {
public:
    TimeUtil() = delete;

    // Today's day number, read from the clock and the time zone at every call.
    static int getCurrentTimeInDay();

    // Where "now" comes from; tests give a fixed time, null restores the framework's wall clock
    // (the system's, or a replay's recorded start).
    using Clock = std::function<std::time_t()>;
    static void setClock(Clock clock);

private:
    static Clock clock;
};
