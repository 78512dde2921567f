// The calendar time the game sees: the system's, unless a replay pins it to the time its
// recording started, so that a day-dependent screen (the sign-in) replays the same.
#pragma once

#include <ctime>
#include <optional>

namespace fw {

std::time_t wallTime();
// Pins wallTime() to `time`; nothing gives the system's time back.
void pinWallTime(std::optional<std::time_t> time);

}  // namespace fw
