// The level's field as a shot flies in it, and the scale of the art laid on it: the side walls
// and the ceiling that turn back and stop a flying bubble, the line that parts the shooter's
// touches from aiming, the loaded bubble's place, the scale the level's pictures are shown at
// and the draw order of the physics outlines. In design pixels; the walls and the ceiling are
// measured from the edges of the window the framework reports.
#pragma once

namespace field {

// A flying bubble turns back from the side walls: its centre left of kLeftWallX, or its reach
// (a cell's width beyond its centre) past kRightWallMargin inside the right edge.
inline constexpr float kLeftWallX = 80;
inline constexpr float kShotReach = 60;
inline constexpr float kRightWallMargin = 20;

// A shot comes to rest with its centre kCeilingDepth below the window's top; a rocket, which no
// bubble stops, flies on past that line by a bubble's radius and 4 px more.
inline constexpr float kCeilingDepth = 80;
inline constexpr float kRocketOvershoot = 30 + 4;

// Touches below this line swap the shooter's pair; above it they aim.
inline constexpr float kShooterLineY = 250;
// The height of the loaded bubble, centred across the window.
inline constexpr float kShooterY = 155;

// The level's pictures are drawn for a larger screen and shown at this scale (the title's
// heroine too).
inline constexpr float kArtScale = 0.88f;

// The physics world's outlines are drawn after everything else: 2^31, above any node's order.
inline constexpr double kDebugDrawDepth = 2147483648.0;

// Whether a flying bubble centred at `x` turns back from a side wall of a window `width` wide.
inline bool isAtSideWall(float x, float width) {
    return x + kShotReach > width - kRightWallMargin || x < kLeftWallX;
}

// The line a shot stops at (its centre at or above it) in a window `height` high, and the one
// a rocket stops beyond.
inline float ceilingY(float height) {
    return height - kCeilingDepth;
}
inline float rocketCeilingY(float height) {
    return height - kCeilingDepth + kRocketOvershoot;
}

}  // namespace field
