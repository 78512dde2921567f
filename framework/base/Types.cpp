#include "base/Types.h"

namespace fw {

Transform Transform::inverse() const {
    float det = a * d - b * c;
    // A node scaled to zero has no inverse; mapping everything to the origin keeps callers sane.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace fw
