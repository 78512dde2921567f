// A developer's view of the bonus stage's physics: draws every body's shapes, its centre and axes,
// and the points and normals of touching contacts, as lines over the stage. Lives only for one
// draw call; the playing layer attaches it when the engine's debug overlays are on.
#pragma once

#include "base/Types.h"

#include <box2d/box2d.h>

namespace fw {
class Renderer;
}

class PhysicsDebugDraw : public b2Draw {
public:
    // `toDesign` maps the world's pixels (metres × 32) to design space; the renderer is borrowed.
    PhysicsDebugDraw(fw::Renderer* renderer, const fw::Transform& toDesign);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    // Box2D's own debug pass leaves contacts out: a dot at each touching point, its normal a
    // short line.
    void drawContacts(b2World& world);

private:
    fw::Vec2 toScreen(const b2Vec2& metres) const;
    float toScreenLength(float metres) const;

    fw::Renderer* renderer_;
    fw::Transform toDesign_;
};
