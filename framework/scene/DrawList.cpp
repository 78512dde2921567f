/*
 * Records drawing as commands that can be drawn later and compared with another frame's. A
 * command, its slot in textures_ and, for a polygon, its run in points_ are tied together by
 * index, so the three are cleared together. Replaying hands the commands to a renderer in order,
 * skips drawing outside a given area and leaves out the part of a fill that a later opaque picture
 * covers. Comparing walks two lists side by side and joins the reaches of what they do not share
 * into one rectangle to draw again.
 */
#include "scene/DrawList.h"

#include "scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace fw {

DrawList::Command& DrawList::add(Kind kind) {
    Command& command = commands_.emplace_back();
    command.kind = kind;
    // A slot for every kind of command, null unless it is a picture, keeps index i valid in both
    // vectors.
    textures_.push_back(nullptr);
    return command;
}

void DrawList::drawTexture(Texture* texture, const Rect& source, bool rotated, const Size& size,
                           const Transform& transform, Color4B tint, bool flipX, bool flipY) {
    // As a null texture is not recorded, opaqueCover can use the texture of a Texture command
    // without a check.
    if (!texture || tint.a == 0) return;
    Command& command = add(Kind::Texture);
    textures_.back() = texture;
    // Comparing lists does not look at textures_, so the serial is what tells one texture from
    // another there.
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
    // The radius travels in to.x, where replay and reachOf read it.
    command.to = {radius, 0};
    command.color = color;
}

void DrawList::drawPolygon(const std::vector<Vec2>& points, Color4B color) {
    Command& command = add(Kind::Polygon);
    // An offset rather than a pointer, since points_ may move as it grows.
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

namespace {

bool isEmpty(const Rect& rect) {
    return rect.size.width <= 0 || rect.size.height <= 0;
}

Rect between(float left, float bottom, float right, float top) {
    return {left, bottom, right - left, top - bottom};
}

// Rectangles that do not meet give a negative width or height: spans 0 to 10 and 20 to 30 give
// left 20 and width -10. isEmpty counts that as empty.
Rect intersection(const Rect& a, const Rect& b) {
    return between(std::max(a.getMinX(), b.getMinX()), std::max(a.getMinY(), b.getMinY()),
                   std::min(a.getMaxX(), b.getMaxX()), std::min(a.getMaxY(), b.getMaxY()));
}

// Scaling, mirroring and moving pass; a quarter turn does not, though its edges are level too.
bool isAxisAligned(const Transform& t) {
    return t.b == 0 && t.c == 0;
}

}  // namespace

void DrawList::replay(Renderer& target, size_t from, size_t to) const {
    replay(target, from, to, nullptr);
}

// The clip to `area` is still set on the target when this returns, unless the caller clears it.
void DrawList::replayWithin(Renderer& target, const Rect& area) const {
    target.setClip(area);
    replay(target, 0, commands_.size(), &area);
}

void DrawList::replay(Renderer& target, size_t from, size_t to, const Rect* within) const {
    // A `to` past the end is cut to the list's size.
    for (size_t i = from; i < std::min(to, commands_.size()); ++i) {
        const Command& c = commands_[i];
        // Drawing wholly outside the area would be clipped away anyway.
        if (within) {
            const std::optional<Rect> reach = reachOf(i);
            // Clip and blend commands have no reach and are replayed wherever the area is, as
            // later drawing depends on them.
            if (reach && !reach->intersectsRect(*within)) continue;
        }
        switch (c.kind) {
            case Kind::Texture:
                target.drawTexture(textures_[i], c.source, c.rotated, c.size, c.transform, c.color,
                                   c.flipX, c.flipY);
                break;
            case Kind::Fill:
                replayFill(target, i);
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
                // A recorded clip may only narrow the area; taken as it is, it would let drawing
                // out into the part that keeps the last frame. For the same reason ClearClip goes
                // back to the area.
                target.setClip(within ? intersection(c.source, *within) : c.source);
                break;
            case Kind::ClearClip:
                if (within)
                    target.setClip(*within);
                else
                    target.clearClip();
                break;
            case Kind::Blend:
                target.setBlendMode(c.blend);
                break;
        }
    }
}

// The design rectangle that picture `i` surely covers with opaque pixels, or an empty one when
// that cannot be told simply. `i` must be a Texture command, as its texture is used at once.
// Example: a source 100 wide, opaque from 10 to 90, drawn 200 wide at the origin without scaling,
// gives 0.1 to 0.9, then 20 to 180, and 21 to 179 after the trim.
Rect DrawList::opaqueCover(size_t i) const {
    const Command& c = commands_[i];
    const Rect& core = textures_[i]->getOpaqueRect();
    if (c.rotated || c.color.a != 255 || isEmpty(core) || !isAxisAligned(c.transform)) return {};
    const Rect drawn = intersection(core, c.source);
    if (isEmpty(drawn)) return {};
    // The opaque part as fractions of the drawn part of the picture (y down), then local (y up).
    float x0 = (drawn.getMinX() - c.source.getMinX()) / c.source.size.width;
    float x1 = (drawn.getMaxX() - c.source.getMinX()) / c.source.size.width;
    float y0 = (drawn.getMinY() - c.source.getMinY()) / c.source.size.height;
    float y1 = (drawn.getMaxY() - c.source.getMinY()) / c.source.size.height;
    // Mirroring swaps the ends as well as the sides, which keeps x0 below x1: 0.1 to 0.7 becomes
    // 0.3 to 0.9.
    if (c.flipX) std::tie(x0, x1) = std::pair(1 - x1, 1 - x0);
    // Going from y down to y up is itself a flip, so a picture flipped in y needs no change here.
    if (!c.flipY) std::tie(y0, y1) = std::pair(1 - y1, 1 - y0);
    Vec2 a = c.transform.apply({x0 * c.size.width, y0 * c.size.height});
    Vec2 b = c.transform.apply({x1 * c.size.width, y1 * c.size.height});
    // Whole design pixels inside the edges, which sampling may soften.
    return between(std::ceil(std::min(a.x, b.x)) + 1, std::ceil(std::min(a.y, b.y)) + 1,
                   std::floor(std::max(a.x, b.x)) - 1, std::floor(std::max(a.y, b.y)) - 1);
}

// Finds the largest part of a fill that one later picture hides; covers of several pictures are
// not joined. The result lies inside the fill's bounds, which replayFill needs to cut its bands.
Rect DrawList::hiddenPartOf(size_t fill) const {
    const Command& c = commands_[fill];
    if (!isAxisAligned(c.transform)) return {};
    const Rect area = c.transform.boundsOf(c.size);
    Rect hidden;
    // Pictures drawn additively hide nothing; the mode may have been set before the fill.
    bool additive = false;
    // Only the nearest blend command before the fill counts; with none, blending is taken as not
    // additive. The test before the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = fill; i-- > 0;) {
        if (commands_[i].kind == Kind::Blend) {
            additive = commands_[i].blend == BlendMode::Additive;
            break;
        }
    }
    for (size_t i = fill + 1; i < commands_.size(); ++i) {
        const Command& later = commands_[i];
        // A clipped picture may not cover what its command says: stop looking.
        if (later.kind == Kind::Clip) break;
        if (later.kind == Kind::Blend) additive = later.blend == BlendMode::Additive;
        if (later.kind != Kind::Texture || additive) continue;
        Rect covered = intersection(opaqueCover(i), area);
        if (!isEmpty(covered) &&
            covered.size.width * covered.size.height > hidden.size.width * hidden.size.height)
            hidden = covered;
    }
    // A sliver is not worth four rectangles instead of one.
    bool worth = !isEmpty(hidden) &&
                 hidden.size.width * hidden.size.height > area.size.width * area.size.height / 8;
    return worth ? hidden : Rect{};
}

void DrawList::replayFill(Renderer& target, size_t fill) const {
    const Command& c = commands_[fill];
    const Rect hidden = hiddenPartOf(fill);
    if (isEmpty(hidden)) {
        target.fillRect(c.size, c.transform, c.color);
        return;
    }
    const Rect area = c.transform.boundsOf(c.size);
    // Above and below over the full width, then left and right at the hidden part's height. They
    // do not overlap, so a translucent colour is not laid on twice. With 20 to 80 hidden both ways
    // in a 100 × 100 fill, they are two of 100 × 20 and two of 20 × 60.
    const Rect bands[] = {
        between(area.getMinX(), hidden.getMaxY(), area.getMaxX(), area.getMaxY()),
        between(area.getMinX(), area.getMinY(), area.getMaxX(), hidden.getMinY()),
        between(area.getMinX(), hidden.getMinY(), hidden.getMinX(), hidden.getMaxY()),
        between(hidden.getMaxX(), hidden.getMinY(), area.getMaxX(), hidden.getMaxY()),
    };
    for (const Rect& band : bands) {
        // A hidden part that touches an edge of the fill leaves no band there.
        if (isEmpty(band)) continue;
        // The bands are already in design coordinates, so they are only moved, not scaled again.
        Transform at = Transform::identity();
        at.tx = band.origin.x;
        at.ty = band.origin.y;
        target.fillRect(band.size, at, c.color);
    }
}

void DrawList::clear() {
    commands_.clear();
    textures_.clear();
    points_.clear();
}

bool DrawList::operator==(const DrawList& other) const {
    return commands_ == other.commands_ && points_ == other.points_;
}

bool DrawList::sameCommand(size_t i, const DrawList& other, size_t j) const {
    // Copies, so that the polygon offsets can be zeroed: the same polygon starts elsewhere in
    // points_ when another one before it came or went. The points themselves are compared first.
    Command mine = commands_[i], theirs = other.commands_[j];
    if (mine.kind == Kind::Polygon && theirs.kind == Kind::Polygon) {
        if (mine.pointCount != theirs.pointCount ||
            !std::equal(points_.begin() + mine.firstPoint,
                        points_.begin() + mine.firstPoint + mine.pointCount,
                        other.points_.begin() + theirs.firstPoint))
            return false;
        mine.firstPoint = theirs.firstPoint = 0;
    }
    return mine == theirs;
}

// The design rectangle a command may touch, clips not considered; none for commands that only set
// state, whose effect on later drawing has no bounds of its own.
std::optional<Rect> DrawList::reachOf(size_t i) const {
    const Command& c = commands_[i];
    auto around = [](float left, float bottom, float right, float top) {
        // A pixel of sampling and rounding on every side.
        return between(left - 1, bottom - 1, right + 1, top + 1);
    };
    switch (c.kind) {
        case Kind::Texture:
        case Kind::Fill: {
            const Rect r = c.transform.boundsOf(c.size);
            return around(r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY());
        }
        case Kind::Line:
            return around(std::min(c.from.x, c.to.x), std::min(c.from.y, c.to.y),
                          std::max(c.from.x, c.to.x), std::max(c.from.y, c.to.y));
        case Kind::Circle:
            return around(c.from.x - c.to.x, c.from.y - c.to.x, c.from.x + c.to.x,
                          c.from.y + c.to.x);
        case Kind::Polygon: {
            // Without points minmax_element would return the end, which must not be read.
            if (c.pointCount == 0) return Rect{};
            auto first = points_.begin() + c.firstPoint, last = first + c.pointCount;
            auto [left, right] = std::minmax_element(
                first, last, [](const Vec2& a, const Vec2& b) { return a.x < b.x; });
            auto [bottom, top] = std::minmax_element(
                first, last, [](const Vec2& a, const Vec2& b) { return a.y < b.y; });
            return around(left->x, bottom->y, right->x, top->y);
        }
        case Kind::Clip:
        case Kind::ClearClip:
        case Kind::Blend:
            break;
    }
    return std::nullopt;
}

// Returns an empty rectangle when the lists draw alike, and nothing when a clip or blend command
// differs, since the change cannot then be bounded.
std::optional<Rect> DrawList::changedArea(const DrawList& last) const {
    // The two frames side by side, in order: where one goes on unlike the other, the nearest
    // place a few commands on where they go on alike again (pictures added or taken away);
    // failing that, a picture changed. Everything drawn that is not in both adds its reach.
    constexpr size_t kLookAhead = 8;
    const size_t mine = commands_.size(), theirs = last.commands_.size();
    std::optional<Rect> area;
    bool bounded = true;
    auto add = [&](const DrawList& list, size_t from, size_t to) {
        for (size_t k = from; k < to && bounded; ++k) {
            const std::optional<Rect> reach = list.reachOf(k);
            if (!reach) {
                bounded = false;
            } else if (!area) {
                area = reach;
            } else {
                area = between(std::min(area->getMinX(), reach->getMinX()),
                               std::min(area->getMinY(), reach->getMinY()),
                               std::max(area->getMaxX(), reach->getMaxX()),
                               std::max(area->getMaxY(), reach->getMaxY()));
            }
        }
    };
    size_t i = 0, j = 0;
    while ((i < mine || j < theirs) && bounded) {
        if (i < mine && j < theirs && sameCommand(i, last, j)) {
            ++i, ++j;
            continue;
        }
        size_t added = 0, removed = 0;
        // With A B C last and A X B C now, X differs from B, but the command after X is B: one was
        // added, only X's reach counts, and B and C match again. The nearest match wins, and at
        // equal distance an addition is tried before a removal.
        for (size_t k = 1; k <= kLookAhead && !added && !removed && i < mine && j < theirs; ++k) {
            if (i + k < mine && sameCommand(i + k, last, j))
                added = k;
            else if (j + k < theirs && sameCommand(i, last, j + k))
                removed = k;
        }
        if (added || removed) {
            add(*this, i, i + added);
            add(last, j, j + removed);
            i += added, j += removed;
        } else {
            // Both versions count, so a moved picture is cleared from its old place and drawn at
            // its new one. Once one list has ended, its range here is empty and the rest of the
            // other is added one by one.
            add(*this, i, std::min(i + 1, mine));
            add(last, j, std::min(j + 1, theirs));
            i = std::min(i + 1, mine), j = std::min(j + 1, theirs);
        }
    }
    if (!bounded) return std::nullopt;
    return area ? *area : Rect{};
}

}  // namespace fw
