// Numbers read from resource files (layouts, armatures, sprite sheets, particles), which may hold
// anything: each field has limits that no real resource reaches. A value beyond them (or NaN) is
// cut to the limit with one log line per field and file, and the loading goes on.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace fw {

class ResourceNumbers {
public:
    // Positions, sizes, speeds and radii, in design points: far beyond any screen.
    static constexpr double kMaxDistance = 100000;
    // Scales, rotations, times and every other number without a limit of its own.
    static constexpr double kMaxMagnitude = 1000000;

    // `source` names the file in log lines.
    explicit ResourceNumbers(std::string source) : source_(std::move(source)) {}

    float clamp(double value, const char* field, double low, double high);
    float clamp(double value, const char* field) {
        return clamp(value, field, -kMaxMagnitude, kMaxMagnitude);
    }
    float distance(double value, const char* field) {
        return clamp(value, field, -kMaxDistance, kMaxDistance);
    }
    int clampInt(double value, const char* field, int low, int high);

private:
    double limited(double value, const char* field, double low, double high);
    std::string source_;
    std::set<std::string> reported_;
};

}  // namespace fw
