// Checked number conversions for values read from resources and saves, which may hold anything:
// out-of-range values saturate at the int limits instead of overflowing or casting undefined.
#pragma once

namespace fw {

// `value` clamped into int.
int clampToInt(long long value);
// `value` clamped into int; NaN gives `ifNaN`.
int clampToInt(double value, int ifNaN = 0);
// Text read by the C atoi rules (leading blanks, a sign, digits; anything else reads as 0), but
// saturated at the int limits where atoi is undefined.
int textToInt(const char* text);
// a + b and a - b, saturated at the int limits.
int saturatingAdd(int a, int b);
int saturatingSub(int a, int b);

}  // namespace fw
