// The turning rules of the keys and the stick, and the point an angle aims at: on the screen's
// edge, as far to a side as a finger on the screen can aim and no further.
#include "GameScene/KeyAim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr fw::Vec2 kShooter{320, 155};
constexpr fw::Size kScreen{640, 1136};
constexpr float kAimBottom = 250;

TEST(KeyAimTest, TurningSpeedsUpFromTheFirstFrameAndTheStickRestsNearTheMiddle) {
    EXPECT_FLOAT_EQ(keyaim::turnStep(0), keyaim::kTurnStart);
    // The step grows by one gain for each frame held, then stays at the fastest, here by frame 30.
    EXPECT_FLOAT_EQ(keyaim::turnStep(1), keyaim::kTurnStart + keyaim::kTurnGain);
    EXPECT_FLOAT_EQ(keyaim::turnStep(30), keyaim::kTurnFastest);
    EXPECT_FLOAT_EQ(keyaim::turnStep(500), keyaim::kTurnFastest);

    struct Case {
        float x, turn;
    };
    // The rest zone includes its own limit, the sign gives the direction, and a reading beyond 1
    // turns no faster than 1.
    for (const Case& stick : {Case{0, 0}, Case{keyaim::kStickRest, 0}, Case{-0.1f, 0},
                              Case{0.6f, keyaim::kTurnFastest / 4}, Case{-1, -keyaim::kTurnFastest},
                              Case{1.5f, keyaim::kTurnFastest}}) {
        EXPECT_FLOAT_EQ(keyaim::stickTurn(stick.x), stick.turn) << stick.x;
    }
}

TEST(KeyAimTest, RaisingStopsStraightUpAndLoweringKeepsToItsSide) {
    struct Case {
        float angle, step, result;
    };
    // A positive step moves towards 0 and stops there: 2 by 3 gives 0, not -1. A negative step
    // moves away from 0 on the same side, and an angle of 0 has no side, so it stays.
    for (const Case& c : {Case{10, 3, 7}, Case{2, 3, 0}, Case{-2, 3, 0}, Case{-10, 3, -7},
                          Case{10, -3, 13}, Case{-10, -3, -13}, Case{0, -3, 0}, Case{0, 3, 0}}) {
        EXPECT_FLOAT_EQ(keyaim::raised(c.angle, c.step), c.result) << c.angle << " by " << c.step;
    }
}

TEST(KeyAimTest, AnAngleAimsAtTheEdgeOfTheScreenNeverBelowTheAimingArea) {
    // Angles are measured from straight up. The screen's edge is 320 to the side and the aiming
    // area's bottom 250 - 155 = 95 above the shooter, about 73.5 degrees.
    const float widest = keyaim::widestAngle(kShooter, kScreen, kAimBottom);
    EXPECT_NEAR(widest, std::atan2(320.0f, 95.0f) * 180 / 3.14159265f, 1e-4);

    struct Case {
        float angle;
        fw::Vec2 point;
    };
    // At 45 degrees the side edge is met after 320 across and 320 up, so y is 155 + 320 = 475.
    for (const Case& c : {Case{0, {320, 1136}}, Case{45, {640, 475}}, Case{-45, {0, 475}},
                          Case{widest, {640, kAimBottom}}, Case{-widest, {0, kAimBottom}}}) {
        const fw::Vec2 point = keyaim::aimPoint(c.angle, kShooter, kScreen, kAimBottom);
        EXPECT_NEAR(point.x, c.point.x, 1e-3) << c.angle;
        EXPECT_NEAR(point.y, c.point.y, 1e-3) << c.angle;
        // Checked without a tolerance, since EXPECT_NEAR would let a point slightly below the
        // limit pass.
        EXPECT_GE(point.y, kAimBottom) << c.angle;
    }
}

}  // namespace
