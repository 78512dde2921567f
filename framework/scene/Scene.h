// Scenes and layers: the roots of what the engine runs, and full-screen groups inside them.
// A scene or layer covers the design screen (640 × 1136) with its anchor at the bottom-left.
#pragma once

#include "scene/Node.h"

namespace fw {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (its alpha is the layer's opacity).
class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool init() override;
    void draw(Renderer* renderer, const Transform& transform, uint32_t flags) override;
};

}  // namespace fw
