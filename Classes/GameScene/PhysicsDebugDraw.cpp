/*
 * Turns the drawing calls Box2D makes during its debug pass into outlines on the renderer.
 * Positions go through toScreen and lengths in metres through toScreenLength, so both follow the
 * same path from metres to pixels to design space, and toColour makes the colours readable. The
 * flags set in the constructor choose what Box2D asks for; drawContacts is a separate pass that
 * the caller runs on the world itself.
 */
#include "GameScene/PhysicsDebugDraw.h"

#include "GameScene/GameObjCreate.h"

#include "scene/Renderer.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kAxisLength = 0.6f;     // metres
constexpr float kNormalLength = 0.5f;   // metres
constexpr float kContactDotRadius = 3;  // pixels
const b2Color kContactColour(1.0f, 0.3f, 0.9f);

// Box2D's pastel state colours vanish on the stage's bright art: stretch each to full
// saturation (awake bodies red, static ones green, sleeping ones dark grey).
fw::Color4B toColour(const b2Color& colour) {
    // A static body's (0.5, 0.9, 0.5) has low 0.5 and high 0.9, so it becomes (0, 255, 0).
    const float low = std::fmin(colour.r, std::fmin(colour.g, colour.b));
    const float high = std::fmax(colour.r, std::fmax(colour.g, colour.b));
    auto channel = [&](float value) {
        // A grey has no spread to divide by, so it is halved instead: 0.6 becomes 0.3, which is 77
        // of 255.
        const float vivid = high - low > 0.01f ? (value - low) / (high - low) : value * 0.5f;
        return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(vivid, 0.0f), 1.0f) * 255));
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b), 255};
}

}  // namespace

PhysicsDebugDraw::PhysicsDebugDraw(fw::Renderer* renderer, const fw::Transform& toDesign)
    : renderer_(renderer), toDesign_(toDesign) {
    // The centre-of-mass bit is what brings Box2D to call DrawTransform for each body; bounding
    // boxes and pairs stay off.
    SetFlags(e_shapeBit | e_jointBit | e_centerOfMassBit);
}

fw::Vec2 PhysicsDebugDraw::toScreen(const b2Vec2& metres) const {
    return toDesign_.apply(fw::Vec2(metres.x * kPixelsPerMetre, metres.y * kPixelsPerMetre));
}

float PhysicsDebugDraw::toScreenLength(float metres) const {
    // The root of the determinant is the transform's mean scale, unchanged by rotation; fabs keeps
    // a mirroring transform from giving a negative root. At a scale of 2 both ways the determinant
    // is 4, so half a metre becomes 0.5 × 32 × 2 = 32.
    const float scale = std::sqrt(std::fabs(toDesign_.a * toDesign_.d - toDesign_.b * toDesign_.c));
    return metres * kPixelsPerMetre * scale;
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount,
                                   const b2Color& color) {
    std::vector<fw::Vec2> points;
    points.reserve(static_cast<size_t>(vertexCount));
    for (int32 i = 0; i < vertexCount; ++i) points.push_back(toScreen(vertices[i]));
    renderer_->drawPolygon(points, toColour(color));
}

// Outlines only: the stage's art must stay readable under the overlay.
void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount,
                                        const b2Color& color) {
    DrawPolygon(vertices, vertexCount, color);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    renderer_->drawCircle(toScreen(center), toScreenLength(radius), toColour(color));
}

// The radius along the axis shows how far the body has turned.
void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                       const b2Color& color) {
    DrawCircle(center, radius, color);
    DrawSegment(center, center + radius * axis, color);
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    renderer_->drawLine(toScreen(p1), toScreen(p2), toColour(color));
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
    const b2Vec2 origin = xf.p;
    DrawSegment(origin, origin + kAxisLength * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(origin, origin + kAxisLength * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

// The size is a diameter that is not in metres, so it skips toScreenLength.
void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    renderer_->drawCircle(toScreen(p), size / 2, toColour(color));
}

void PhysicsDebugDraw::drawContacts(b2World& world) {
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D also lists pairs whose bounding boxes merely overlap; they have no contact points
        // to draw.
        if (!contact->IsTouching()) continue;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // GetWorldManifold fills only the first pointCount points, so the loop must not run to the
        // array's end.
        for (int32 i = 0; i < contact->GetManifold()->pointCount; ++i) {
            const b2Vec2 point = manifold.points[i];
            renderer_->drawCircle(toScreen(point), kContactDotRadius, toColour(kContactColour));
            DrawSegment(point, point + kNormalLength * manifold.normal, kContactColour);
        }
    }
}
