/*
 * Makes one Box2D body with one fixture from a pixel position, choosing shape and material by two
 * questions: box or circle, then static or not. Friction and restitution, and a falling bubble's
 * density, are read from GameManager on each call, so a changed setting reaches only bodies made
 * afterwards.
 */
#include "GameScene/GameObjCreate.h"

#include "Data/GameManager.h"

namespace {

// Half extents in metres, as SetAsBox takes them: at 32 pixels to the metre the divider is 2 by 90
// pixels.
constexpr float kDividerHalfWidth = 0.03125f;
constexpr float kDividerHalfHeight = 1.40625f;
// 0.9375 × 32 = 30 pixels, for bumpers and falling bubbles alike.
constexpr float kCircleRadius = 0.9375f;
constexpr float kDividerDensity = 1.0f;
constexpr float kBumperDensity = 10.0f;
// Falling bubbles share a negative group, so they pass through one another.
constexpr int16 kFallingBubbleGroup = -1;

}  // namespace

b2Body* GameObjCreate::createMyBody(b2World* world, fw::Vec2 positionInPixels, b2BodyType type,
                                    bool isCircle) {
    b2BodyDef bodyDef;
    bodyDef.type = type;
    bodyDef.position.Set(positionInPixels.x / kPixelsPerMetre,
                         positionInPixels.y / kPixelsPerMetre);
    b2Body* body = world->CreateBody(&bodyDef);

    const GameManager* config = GameManager::getInstance();
    b2FixtureDef fixture;
    // Both shapes outlive the branches because the fixture definition only points at one;
    // CreateFixture then clones it, so they may end with this call.
    b2PolygonShape box;
    b2CircleShape circle;
    circle.m_radius = kCircleRadius;
    if (!isCircle) {
        box.SetAsBox(kDividerHalfWidth, kDividerHalfHeight);
        fixture.shape = &box;
        fixture.density = kDividerDensity;
        fixture.friction = config->obstacleFriction;
        fixture.restitution = config->obstacleRestitution;
    } else if (type == b2_staticBody) {
        fixture.shape = &circle;
        fixture.density = kBumperDensity;
        fixture.friction = config->scoreObstacleFriction;
        fixture.restitution = config->scoreObstacleRestitution;
    } else {
        fixture.shape = &circle;
        fixture.density = config->bubbleDensity;
        fixture.friction = config->bubbleFriction;
        fixture.restitution = config->bubbleRestitution;
        // Dividers and bumpers keep group 0, so bubbles still collide with them.
        fixture.filter.groupIndex = kFallingBubbleGroup;
    }
    body->CreateFixture(&fixture);
    return body;
}
