#include "GameScene/KeyAim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace keyaim {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

}  // namespace

float turnStep(int frame) {
    return std::min(kTurnStart + kTurnGain * static_cast<float>(std::max(frame, 0)), kTurnFastest);
}

float stickTurn(float x) {
    const float push = (std::min(std::abs(x), 1.0f) - kStickRest) / (1 - kStickRest);
    if (push <= 0) return 0;
    return std::copysign(kTurnFastest * push * push, x);
}

float widestAngle(fw::Vec2 shooter, fw::Size screen, float aimBottom) {
    const float side = std::min(shooter.x, screen.width - shooter.x);
    return std::atan2(side, aimBottom - shooter.y) / kRadiansPerDegree;
}

float raised(float angle, float step) {
    if (step >= 0) return angle > 0 ? std::max(angle - step, 0.0f) : std::min(angle + step, 0.0f);
    return angle > 0 ? angle - step : angle < 0 ? angle + step : angle;
}

fw::Vec2 aimPoint(float angle, fw::Vec2 shooter, fw::Size screen, float aimBottom) {
    const float radians = angle * kRadiansPerDegree;
    const fw::Vec2 direction{std::sin(radians), std::cos(radians)};
    // How far along the line the top edge and the side edge it heads for lie.
    const float toTop = (screen.height - shooter.y) / direction.y;
    const float sideX = direction.x > 0 ? screen.width : 0;
    const float toSide =
        direction.x != 0 ? (sideX - shooter.x) / direction.x : std::numeric_limits<float>::max();
    fw::Vec2 point = shooter + direction * std::min(toTop, toSide);
    // At the widest angle the side edge is met at the aiming area's bottom; rounding must not
    // take the point below it.
    point.y = std::max(point.y, aimBottom);
    return point;
}

}  // namespace keyaim
