#include "base/ResourceNumbers.h"

#include "base/Log.h"

#include <cmath>

namespace fw {

float ResourceNumbers::clamp(double value, const char* field, double low, double high) {
    return static_cast<float>(limited(value, field, low, high));
}

int ResourceNumbers::clampInt(double value, const char* field, int low, int high) {
    // Inside [low, high] the cast is defined; the fraction goes, as a C cast does it.
    return static_cast<int>(limited(value, field, low, high));
}

double ResourceNumbers::limited(double value, const char* field, double low, double high) {
    if (value >= low && value <= high) return value;
    const double limit = value > high ? high : low;  // NaN goes to the low end
    if (reported_.insert(field).second) {
        log("%s: \"%s\" of %g is beyond what any resource needs; using %g", source_.c_str(), field,
            value, limit);
    }
    return limit;
}

}  // namespace fw
