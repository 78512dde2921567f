// The game's notion of "today": one integer per calendar day, 19000000 + years since 1900 x 10000
// + zero-based month x 100 + day of month, from the device's local calendar. The sign-in and the
// title compare days by it.
#pragma once

#include <ctime>
#include <functional>

// The day number of a broken-down local date.
int dayNumberOf(const std::tm& date);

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
