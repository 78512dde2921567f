#include "Data/TimeUtil.h"

#include "base/WallClock.h"

#include <utility>

TimeUtil::Clock TimeUtil::clock;

int dayNumberOf(const std::tm& date) {
    return 19000000 + date.tm_year * 10000 + date.tm_mon * 100 + date.tm_mday;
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
