/*
 * Builds physics bodies with the game's factory in a bare Box2D world and checks them in two ways:
 * first by reading back type, position, shape, material and filter, then by stepping the world and
 * watching how they meet. Friction, restitution and the bubbles' density are compared with the
 * loaded configuration, so the tests follow the tables. Positions go in as pixels and come out as
 * metres, at 32 pixels to the metre.
 */
#include "Data/GameManager.h"
#include "GameScene/GameObjCreate.h"
#include "HeadlessTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameObjCreateTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        config = GameManager::getInstance();
    }

    const GameManager* config = nullptr;
    // A new fixture object is made for each test, so each starts with an empty world. The world
    // also owns the bodies and frees them when it goes.
    b2World world{b2Vec2(0, -10)};
};

TEST_F(GameObjCreateTest, EachKindGetsItsShapeMaterialAndFilter) {
    const struct {
        b2BodyType type;
        bool isCircle;
        b2Shape::Type shape;
        float density, friction, restitution;
        int16 group;
    } cases[] = {
        {b2_staticBody, false, b2Shape::e_polygon, 1.0f, config->obstacleFriction,
         config->obstacleRestitution, 0},
        {b2_staticBody, true, b2Shape::e_circle, 10.0f, config->scoreObstacleFriction,
         config->scoreObstacleRestitution, 0},
        {b2_dynamicBody, true, b2Shape::e_circle, config->bubbleDensity, config->bubbleFriction,
         config->bubbleRestitution, -1},
    };
    // The point (320, 64) in pixels must come out as (10, 2) in metres.
    for (const auto& c : cases) {
        b2Body* body = GameObjCreate::createMyBody(&world, fw::Vec2(320, 64), c.type, c.isCircle);
        EXPECT_EQ(body->GetType(), c.type);
        EXPECT_FLOAT_EQ(body->GetPosition().x, 10);
        EXPECT_FLOAT_EQ(body->GetPosition().y, 2);
        EXPECT_EQ(nodeOf(body), nullptr);
        const b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_EQ(fixture->GetNext(), nullptr);
        EXPECT_EQ(fixture->GetType(), c.shape);
        EXPECT_FLOAT_EQ(fixture->GetDensity(), c.density);
        EXPECT_FLOAT_EQ(fixture->GetFriction(), c.friction);
        EXPECT_FLOAT_EQ(fixture->GetRestitution(), c.restitution);
        // Box2D never lets two fixtures of the same negative group collide. Group 0 leaves the
        // decision to the category and mask bits, so bubbles still hit obstacles.
        EXPECT_EQ(fixture->GetFilterData().groupIndex, c.group);
        const b2AABB box = fixture->GetAABB(0);
        if (c.isCircle) {
            // 0.9375 m is 30 pixels, the radius of both the bubble and the round bumper. A
            // circle's box has no skin added, so the comparison can be exact.
            EXPECT_FLOAT_EQ(box.upperBound.x - box.lowerBound.x, 2 * 0.9375f);
        } else {
            // 2 x 90 pixels, plus Box2D's polygon skin on every side.
            EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2 * 0.03125f, 0.03f);
            EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 2 * 1.40625f, 0.03f);
        }
    }
}

// The two thrown bubbles start 200 px apart and close in at 10 m/s each. In 40 steps of 0.03 s a
// free one travels 12 m, or 384 px, so they end up on swapped sides; had they collided, left would
// still be on the left.
TEST_F(GameObjCreateTest, FallingBubblesPassThroughEachOtherButBounceOffBumpers) {
    // Two bubbles thrown at each other, one dropped on a bumper.
    b2Body* left = GameObjCreate::createMyBody(&world, fw::Vec2(100, 600), b2_dynamicBody, true);
    b2Body* right = GameObjCreate::createMyBody(&world, fw::Vec2(300, 600), b2_dynamicBody, true);
    left->SetLinearVelocity(b2Vec2(10, 0));
    right->SetLinearVelocity(b2Vec2(-10, 0));
    GameObjCreate::createMyBody(&world, fw::Vec2(500, 300), b2_staticBody, true);
    b2Body* dropped = GameObjCreate::createMyBody(&world, fw::Vec2(500, 400), b2_dynamicBody, true);
    float lowest = dropped->GetPosition().y;
    for (int i = 0; i < 40; ++i) {
        world.Step(0.03f, 8, 1);
        // The lowest point is kept from every step because the bubble bounces up again, so its
        // final height would not show how deep it went.
        lowest = std::min(lowest, dropped->GetPosition().y);
    }
    EXPECT_GT(left->GetPosition().x, right->GetPosition().x);
    // The bumper's top is 330 px: the bubble's centre never gets below 360 px on top of it.
    EXPECT_GT(lowest * kPixelsPerMetre, 355);
}

}  // namespace
