// How the keys and a gamepad's stick turn the aim, as plain rules on an angle in degrees from
// straight up (right positive), and the point that angle aims at: the one a finger on the
// screen's edge would touch, so a key reaches every aim a finger reaches and no other.
#pragma once

#include "base/Types.h"

namespace keyaim {

// A turning key turns the aim by kTurnStart in the frame it goes down, then by kTurnGain more
// in each frame it stays down, up to kTurnFastest (reached after half a second).
constexpr float kTurnStart = 0.6f;
constexpr float kTurnGain = 0.08f;
constexpr float kTurnFastest = 3.0f;
// Fine-tuning keys move the aim by this much in each frame they are down, the first included.
constexpr float kFineStep = 0.15f;
// A stick pushed less far than this is at rest.
constexpr float kStickRest = 0.2f;

// The turn, in degrees, in the `frame`-th frame a turning key is held (0: the frame it went
// down).
float turnStep(int frame);
// The turn in a frame of the stick held at `x` (-1 … 1): none at rest, growing with the square
// of the push beyond rest so small pushes aim finely, kTurnFastest at a full push; signed as x.
float stickTurn(float x);
// The widest aim to either side: at the bottom corners of the aiming area (y `aimBottom`).
float widestAngle(fw::Vec2 shooter, fw::Size screen, float aimBottom);
// The angle moved `step` toward straight up (raise) or away from it (lower), never past it: a
// raise stops at 0, and an aim straight up has no side to lower to.
float raised(float angle, float step);
// Where a finger aiming at `angle` from the shooter would be: where that line meets the edge of
// the screen, never below the aiming area.
fw::Vec2 aimPoint(float angle, fw::Vec2 shooter, fw::Size screen, float aimBottom);

}  // namespace keyaim
