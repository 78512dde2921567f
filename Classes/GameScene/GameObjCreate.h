// The one factory of the bonus stage's bodies: basin dividers, cheer-squad bumpers and falling
// bubbles, each a single body with a single fixture, placed from a position in pixels. Also the
// stage's pixel/metre ratio, which everything that moves a node onto a body shares.
#pragma once

#include "base/Types.h"
#include "scene/Node.h"

#include <box2d/box2d.h>

// 32 pixels to the metre; the world's origin is the playing layer's bottom-left corner.
inline constexpr float kPixelsPerMetre = 32;

class GameObjCreate {
public:
    // The body belongs to `world` (destroyed with it or by DestroyBody); the caller sets its user
    // data. A box when `isCircle` is false; a static circle is a cheer-squad bumper; any other
    // circle is a falling bubble, which never collides with another falling bubble.
    static b2Body* createMyBody(b2World* world, fw::Vec2 positionInPixels, b2BodyType type,
                                bool isCircle);
};

// The node a body shows (a bubble sprite or a cheer-squad armature), kept in its user data;
// null for the boundary and the dividers. The node is not retained: the layer holds it.
inline void attachNode(b2Body* body, fw::Node* node) {
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
}
inline fw::Node* nodeOf(b2Body* body) {
    return reinterpret_cast<fw::Node*>(body->GetUserData().pointer);
}
