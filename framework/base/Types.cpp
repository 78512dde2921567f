#include "base/Types.h"

#include <algorithm>

namespace fw {

Transform Transform::inverse() const {
    float det = a * d - b * c;
    // A node scaled to zero has no inverse; mapping everything to the origin keeps callers sane.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Transform::boundsOf(const Size& size) const {
    const Vec2 corners[] = {apply({0, 0}), apply({size.width, 0}), apply({0, size.height}),
                            apply({size.width, size.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace fw
