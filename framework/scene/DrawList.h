// A frame's drawing written down instead of drawn: the renderer a window visits the scene with,
// so that the engine can tell whether this frame would look like the last one (then nothing is
// drawn or presented) and otherwise replay it onto the real renderer. Pictures are told apart
// by their serial number, so a new picture at a freed one's address still counts as a change.
// A replayed veil (a filled rectangle) leaves out the part that later opaque art hides. On a
// screen that keeps its last frame, only the part that changed is drawn again.
#pragma once

#include "scene/Renderer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace fw {

class DrawList : public Renderer {
public:
    void drawTexture(Texture* texture, const Rect& source, bool rotated, const Size& size,
                     const Transform& transform, Color4B tint, bool flipX, bool flipY) override;
    void fillRect(const Size& size, const Transform& transform, Color4B color) override;
    void drawLine(Vec2 from, Vec2 to, Color4B color) override;
    void drawCircle(Vec2 centre, float radius, Color4B color) override;
    void drawPolygon(const std::vector<Vec2>& points, Color4B color) override;
    void setClip(const Rect& designRect) override;
    void clearClip() override;
    void setBlendMode(BlendMode mode) override;
    // The scale of the renderer the list will be replayed onto.
    float outputScale() const override { return outputScale_; }
    void setOutputScale(float scale) { outputScale_ = scale; }

    // Draws what was written down onto `target`, in order. The pictures must still be alive:
    // replay within the frame that wrote the list.
    void replay(Renderer& target) const { replay(target, 0, commands_.size()); }
    // The commands [from, to) only (a frame drawn ahead in slices).
    void replay(Renderer& target, size_t from, size_t to) const;
    // Everything, clipped to `area` (design coordinates): the rest of the screen keeps the last
    // frame.
    void replayWithin(Renderer& target, const Rect& area) const;
    // The design rectangle outside which this drawing looks as `last` did (empty when it looks
    // the same throughout); none when a change of clip or blending may have changed anything.
    std::optional<Rect> changedArea(const DrawList& last) const;
    void clear();
    size_t size() const { return commands_.size(); }
    // The same drawing, call for call.
    bool operator==(const DrawList& other) const;

private:
    enum class Kind : uint8_t { Texture, Fill, Line, Circle, Polygon, Clip, ClearClip, Blend };
    struct Command {
        Kind kind{};
        bool rotated = false, flipX = false, flipY = false;
        BlendMode blend = BlendMode::Alpha;
        Color4B color{};
        uint64_t textureSerial = 0;
        Rect source;  // the picture's part; the clip rectangle
        Size size;
        Transform transform;
        Vec2 from, to;  // line ends; the circle's centre and (radius, 0)
        uint32_t firstPoint = 0, pointCount = 0;
        bool operator==(const Command&) const = default;
    };
    Command& add(Kind kind);
    void replay(Renderer& target, size_t from, size_t to, const Rect* within) const;
    // Command `i` draws what `other`'s command `j` draws (a polygon's points compared too).
    bool sameCommand(size_t i, const DrawList& other, size_t j) const;
    // What command `i` may draw on, in design coordinates; none for a change of state.
    std::optional<Rect> reachOf(size_t i) const;
    // A fill is drawn around what later opaque art covers of it: that part would be hidden.
    void replayFill(Renderer& target, size_t fill) const;
    Rect hiddenPartOf(size_t fill) const;
    // The design rectangle a picture command surely covers with opaque texels, or an empty one.
    Rect opaqueCover(size_t command) const;

    std::vector<Command> commands_;
    // Beside the commands, not in them: the last frame's pictures may be gone by now, so only
    // their serials are compared.
    std::vector<Texture*> textures_;
    std::vector<Vec2> points_;
    float outputScale_ = 1;
};

}  // namespace fw
