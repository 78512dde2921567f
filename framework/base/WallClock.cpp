/*
 * Returns the pinned time while one is set, otherwise asks the system clock.
 */
#include "base/WallClock.h"

namespace fw {

namespace {

std::optional<std::time_t> pinned;

}  // namespace

std::time_t wallTime() {
    return pinned ? *pinned : std::time(nullptr);
}

void pinWallTime(std::optional<std::time_t> time) {
    pinned = time;
}

}  // namespace fw
