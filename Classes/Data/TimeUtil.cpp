/*
 * Packs a local calendar date into one integer and takes it apart again by its decimal digits;
 * today's date comes from the clock set here, or the framework's.
 */
#include "Data/TimeUtil.h"

#include "base/WallClock.h"

#include <utility>

TimeUtil::Clock TimeUtil::clock;

int dayNumberOf(const std::tm& date) {
    // 26 December 2023 has tm_year 123 and tm_mon 11, giving 20231126. Later dates give larger
    // numbers, but a difference is not a count of days.
    return 19000000 + date.tm_year * 10000 + date.tm_mon * 100 + date.tm_mday;
}

int monthOfDay(int dayNumber) {
    return dayNumber / 100 % 100;
}

int dayOfMonth(int dayNumber) {
    return dayNumber % 100;
}

int daysToMonthEnd(int dayNumber) {
    constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = dayNumber / 10000;
    const int month = monthOfDay(dayNumber) % 12;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = kMonthDays[month] + (month == 1 && leap ? 1 : 0);
    return length - dayOfMonth(dayNumber) + 1;
}

int TimeUtil::getCurrentTimeInDay() {
    const std::time_t now = clock ? clock() : fw::wallTime();
    std::tm local{};
    tzset();  // localtime_r alone keeps the zone it first saw; a changed zone must count at once
    localtime_r(&now, &local);
    return dayNumberOf(local);
}

void TimeUtil::setClock(Clock value) {
    clock = std::move(value);
}
