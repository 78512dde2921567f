#include "base/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace fw {

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

}  // namespace

int clampToInt(long long value) {
    if (value < kMin) return kMin;
    if (value > kMax) return kMax;
    return static_cast<int>(value);
}

int clampToInt(double value, int ifNaN) {
    if (std::isnan(value)) return ifNaN;
    // Compared as doubles: both limits are exact there, and so is every int between them.
    if (value <= static_cast<double>(kMin)) return kMin;
    if (value >= static_cast<double>(kMax)) return kMax;
    return static_cast<int>(value);
}

int textToInt(const char* text) {
    return clampToInt(std::strtoll(text, nullptr, 10));
}

int saturatingAdd(int a, int b) {
    return clampToInt(static_cast<long long>(a) + b);
}

int saturatingSub(int a, int b) {
    return clampToInt(static_cast<long long>(a) - b);
}

}  // namespace fw
