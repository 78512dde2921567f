// What nodes draw with: textured quads, filled rectangles and debug lines, in design space.
// A backend maps design space onto its surface (letter-boxed). Custom commands run after the
// scene's own drawing, in order of their global depth.
#pragma once

#include "base/Types.h"

#include <functional>
#include <vector>

namespace fw {

class Texture;

// How pictures combine with what is already drawn: over it, or added to it (glows, sparks).
enum class BlendMode { Alpha, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws `source` (texture pixels, y down; turned 90° clockwise when `rotated`) onto the
    // local rectangle (0, 0, size) mapped to design space by `transform`.
    virtual void drawTexture(Texture* texture, const Rect& source, bool rotated, const Size& size,
                             const Transform& transform, Color4B tint, bool flipX, bool flipY) = 0;
    virtual void fillRect(const Size& size, const Transform& transform, Color4B color) = 0;
    virtual void drawLine(Vec2 from, Vec2 to, Color4B color) = 0;
    virtual void drawCircle(Vec2 centre, float radius, Color4B color) = 0;
    virtual void drawPolygon(const std::vector<Vec2>& points, Color4B color) = 0;
    // Limits drawing to a design-space rectangle until clearClip (a scroll view's window; not
    // nested). A renderer that cannot clip draws everything.
    virtual void setClip(const Rect&) {}
    virtual void clearClip() {}
    // Applies to the pictures drawn until the next call; a renderer without it keeps alpha.
    virtual void setBlendMode(BlendMode) {}
    // Output pixels per design point this frame: text renders its glyphs at that size, so a
    // scaled window shows it sharp.
    virtual float outputScale() const { return 1; }

    // Queues a call made after the scene is drawn this frame; higher depths later.
    void addCustomCommand(double globalDepth, std::function<void(Renderer*)> command);
    // Runs and clears the queued commands (the engine calls this after each draw).
    void flushCustomCommands();
    size_t pendingCustomCommands() const { return commands_.size(); }

private:
    struct Command {
        double depth;
        size_t order;
        std::function<void(Renderer*)> call;
    };
    std::vector<Command> commands_;
};

}  // namespace fw
