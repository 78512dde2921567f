// A renderer that draws nothing and remembers every call, for tests of what nodes draw and in
// which order.
#pragma once

#include "scene/Renderer.h"

#include <string>
#include <vector>

namespace fwtest {

class RecordingRenderer : public fw::Renderer {
public:
    struct Quad {
        fw::Texture* texture;  // null for filled rectangles
        fw::Rect source;
        bool rotated;
        fw::Size size;
        fw::Transform transform;
        fw::Color4B tint;
        bool flipX;
        bool flipY;
    };

    void drawTexture(fw::Texture* texture, const fw::Rect& source, bool rotated,
                     const fw::Size& size, const fw::Transform& transform, fw::Color4B tint,
                     bool flipX, bool flipY) override {
        quads.push_back({texture, source, rotated, size, transform, tint, flipX, flipY});
    }
    void fillRect(const fw::Size& size, const fw::Transform& transform,
                  fw::Color4B color) override {
        quads.push_back({nullptr, {}, false, size, transform, color, false, false});
    }
    void drawLine(fw::Vec2, fw::Vec2, fw::Color4B) override { ++lines; }
    void drawCircle(fw::Vec2, float, fw::Color4B) override { ++lines; }
    void drawPolygon(const std::vector<fw::Vec2>&, fw::Color4B) override { ++lines; }
    void setBlendMode(fw::BlendMode mode) override { blendModes.push_back(mode); }
    float outputScale() const override { return scale; }

    std::vector<Quad> quads;
    int lines = 0;
    std::vector<fw::BlendMode> blendModes;
    float scale = 1;  // output pixels per design point
};

}  // namespace fwtest
