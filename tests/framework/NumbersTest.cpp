/*
 * Checks the conversions that bring wide integers, doubles and text into int range, and the sums
 * and differences that stop at its ends.
 */
#include "base/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// NaN has no nearest int, so it gives the fallback, 0 unless one is passed. Fractions are cut
// towards zero: -12.9 becomes -12.
TEST(NumbersTest, ValuesOutsideTheIntRangeSaturateInsteadOfOverflowing) {
    EXPECT_EQ(fw::clampToInt(5000000000LL), kMax);
    EXPECT_EQ(fw::clampToInt(-5000000000LL), kMin);
    EXPECT_EQ(fw::clampToInt(-7LL), -7);
    EXPECT_EQ(fw::clampToInt(1e20), kMax);
    EXPECT_EQ(fw::clampToInt(-1e20), kMin);
    EXPECT_EQ(fw::clampToInt(static_cast<double>(INFINITY)), kMax);
    EXPECT_EQ(fw::clampToInt(static_cast<double>(NAN)), 0);
    EXPECT_EQ(fw::clampToInt(static_cast<double>(NAN), 3), 3);
    EXPECT_EQ(fw::clampToInt(2147483647.9), kMax);
    EXPECT_EQ(fw::clampToInt(-12.9), -12);
    EXPECT_EQ(fw::saturatingAdd(kMax - 10, 100), kMax);
    EXPECT_EQ(fw::saturatingAdd(kMin + 10, -100), kMin);
    EXPECT_EQ(fw::saturatingAdd(40, -50), -10);
    EXPECT_EQ(fw::saturatingSub(kMin + 10, 100), kMin);
    // 5 minus the lowest int is 2147483653, past the top; negating the second operand first would
    // itself overflow.
    EXPECT_EQ(fw::saturatingSub(5, kMin), kMax);  // a negative price from a table
    EXPECT_EQ(fw::saturatingSub(40, 50), -10);
}

// Leading blanks and a sign are accepted, reading stops at the first character that is no digit,
// and no digits give 0.
TEST(NumbersTest, TextReadsByAtoiRulesButSaturates) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12", 12},
        {" -3", -3},
        {"+4x", 4},
        {"x4", 0},
        {"", 0},
        {"2147483648", kMax},
        {"-2147483649", kMin},
        {"99999999999999999999999", kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(fw::textToInt(c.text), c.value) << c.text;
}

}  // namespace
