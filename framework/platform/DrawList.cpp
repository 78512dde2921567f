/*
 * Records drawing calls as commands that can be compared with another list and replayed later on a
 * Renderer. Recording goes through add, which keeps commands_ and textures_ equally long, so one
 * index finds a command and its texture. Polygon corners share points_, where a command holds only
 * its range. Clips and blend modes are commands too, so replay applies them in order with the
 * drawing around them.
 */
#include "platform/DrawList.h"

#include "scene/Texture.h"

namespace fw {

// Fill in the returned command before calling add again, since growing commands_ may move it.
DrawList::Command& DrawList::add(Kind kind) {
    Command& command = commands_.emplace_back();
    command.kind = kind;
    textures_.push_back(nullptr);
    return command;
}

void DrawList::drawTexture(Texture* texture, const Rect& source, bool rotated, const Size& size,
                           const Transform& transform, Color4B tint, bool flipX, bool flipY) {
    // Invisible draws are not recorded, so they cannot make two lists differ.
    if (!texture || tint.a == 0) return;
    Command& command = add(Kind::Texture);
    textures_.back() = texture;
    // operator== leaves textures_ out, so the serial stands for the texture in the command.
    command.textureSerial = texture->getSerial();
    command.source = source;
    command.rotated = rotated;
    command.size = size;
    command.transform = transform;
    command.color = tint;
    command.flipX = flipX;
    command.flipY = flipY;
}

void DrawList::fillRect(const Size& size, const Transform& transform, Color4B color) {
    if (color.a == 0) return;
    Command& command = add(Kind::Fill);
    command.size = size;
    command.transform = transform;
    command.color = color;
}

void DrawList::drawLine(Vec2 from, Vec2 to, Color4B color) {
    Command& command = add(Kind::Line);
    command.from = from;
    command.to = to;
    command.color = color;
}

void DrawList::drawCircle(Vec2 centre, float radius, Color4B color) {
    Command& command = add(Kind::Circle);
    command.from = centre;
    // The radius travels in to.x, where replay reads it back.
    command.to = {radius, 0};
    command.color = color;
}

void DrawList::drawPolygon(const std::vector<Vec2>& points, Color4B color) {
    Command& command = add(Kind::Polygon);
    // Taken before the insert below: a triangle and then a square get ranges 0 + 3 and 3 + 4.
    command.firstPoint = static_cast<uint32_t>(points_.size());
    command.pointCount = static_cast<uint32_t>(points.size());
    command.color = color;
    points_.insert(points_.end(), points.begin(), points.end());
}

void DrawList::setClip(const Rect& designRect) {
    add(Kind::Clip).source = designRect;
}

void DrawList::clearClip() {
    add(Kind::ClearClip);
}

void DrawList::setBlendMode(BlendMode mode) {
    add(Kind::Blend).blend = mode;
}

void DrawList::replay(Renderer& target) const {
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        switch (c.kind) {
            case Kind::Texture:
                target.drawTexture(textures_[i], c.source, c.rotated, c.size, c.transform, c.color,
                                   c.flipX, c.flipY);
                break;
            case Kind::Fill:
                target.fillRect(c.size, c.transform, c.color);
                break;
            case Kind::Line:
                target.drawLine(c.from, c.to, c.color);
                break;
            case Kind::Circle:
                target.drawCircle(c.from, c.to.x, c.color);
                break;
            case Kind::Polygon: {
                auto first = points_.begin() + c.firstPoint;
                target.drawPolygon(std::vector<Vec2>(first, first + c.pointCount), c.color);
                break;
            }
            case Kind::Clip:
                target.setClip(c.source);
                break;
            case Kind::ClearClip:
                target.clearClip();
                break;
            case Kind::Blend:
                target.setBlendMode(c.blend);
                break;
        }
    }
}

// All three go together, because commands refer to the other two by index.
void DrawList::clear() {
    commands_.clear();
    textures_.clear();
    points_.clear();
}

bool DrawList::operator==(const DrawList& other) const {
    // Polygons with equal ranges can have different corners, so the points are compared as well.
    return commands_ == other.commands_ && points_ == other.points_;
}

}  // namespace fw
