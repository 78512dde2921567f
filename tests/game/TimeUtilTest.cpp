/*
 * Checks the calendar helpers that pack a date into one integer, and the reading of today's date
 * through a replaceable clock. The first tests are pure arithmetic on packed numbers; the zone
 * tests change the process-wide TZ variable and the clock, so their fixture restores both.
 */
#include "Data/TimeUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Takes the month as 1 to 12 and shifts it to the 0 to 11 that std::tm holds; the fields not set
// here stay zero.
std::tm date(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    return t;
}

// The number is year * 10000 + zero-based month * 100 + day, so 2026-12-19 gives 20260000 + 1100 +
// 19 = 20261119.
TEST(TimeUtilTest, DayNumbersCountMonthsFromZero) {
    struct Case {
        int year, month, day, number;
    };
    const Case cases[] = {
        {2026, 12, 19, 20261119}, {2027, 1, 1, 20270001}, {2026, 12, 31, 20261131},
        {2026, 3, 31, 20260231},  {2026, 4, 1, 20260301}, {1999, 12, 31, 19991131},
        {2000, 1, 1, 20000001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dayNumberOf(date(c.year, c.month, c.day)), c.number)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

// Differences are true day counts only within a month: 20260301 - 20260231 is 70 for neighbouring
// days, while February 1 to 28 gives 27.
TEST(TimeUtilTest, DaysOfDifferentMonthsLieMoreThanThirtyApart) {
    EXPECT_EQ(dayNumberOf(date(2026, 4, 1)) - dayNumberOf(date(2026, 3, 31)), 70);
    EXPECT_GT(dayNumberOf(date(2027, 1, 1)) - dayNumberOf(date(2026, 12, 31)), 30);
    EXPECT_EQ(dayNumberOf(date(2026, 2, 28)) - dayNumberOf(date(2026, 2, 1)), 27);
}

// The count includes the day itself: December 26 to 31 makes 6, and a month's last day gives 1.
TEST(TimeUtilTest, AMonthEndsOnItsOwnLastDayLeapYearsCounted) {
    struct Case {
        int year, month, day, daysToEnd;
    };
    const Case cases[] = {{2026, 12, 26, 6}, {2026, 12, 1, 31}, {2026, 11, 1, 30},
                          {2026, 4, 30, 1},  {2027, 2, 1, 28},  {2028, 2, 1, 29},
                          {2100, 2, 28, 1},  {2000, 2, 28, 2}};
    for (const Case& c : cases) {
        const int number = dayNumberOf(date(c.year, c.month, c.day));
        EXPECT_EQ(daysToMonthEnd(number), c.daysToEnd) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(monthOfDay(number), c.month - 1);
        EXPECT_EQ(dayOfMonth(number), c.day);
    }
}

// Sets the zone for one test and puts the old one back.
class ZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // An unset TZ is not the same as an empty one, so its presence is kept apart from its
        // text.
        hadZone = old != nullptr;
        if (old) oldZone = old;
    }
    void TearDown() override {
        if (hadZone)
            setenv("TZ", oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own copy of the zone; this makes it read the restored variable.
        tzset();
        TimeUtil::setClock(nullptr);
    }
    // Leaves out tzset, so the test shows that TimeUtil picks up the new zone by itself.
    static void useZone(const char* zone) { setenv("TZ", zone, 1); }

    bool hadZone = false;
    std::string oldZone;
};

TEST_F(ZoneTest, TodayComesFromTheLocalCalendarAndFollowsAZoneChangeAtOnce) {
    // 2026-12-31 20:00 UTC is already 2027-01-01 in a zone 14 hours ahead.
    constexpr std::time_t kInstant = 1798747200;
    TimeUtil::setClock([] { return kInstant; });
    useZone("UTC0");
    EXPECT_EQ(TimeUtil::getCurrentTimeInDay(), 20261131);
    // POSIX zone strings count hours west of UTC, so -14 means 14 hours ahead.
    useZone("KIR-14");
    EXPECT_EQ(TimeUtil::getCurrentTimeInDay(), 20270001);
}

TEST_F(ZoneTest, WithoutAFixedClockTodayIsTheSystemDate) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r need not read TZ itself, so the zone is loaded first.
    tzset();
    localtime_r(&now, &local);
    EXPECT_EQ(TimeUtil::getCurrentTimeInDay(), dayNumberOf(local));
}

}  // namespace
