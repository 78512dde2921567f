// An invisible full-screen layer that keeps every touch from reaching what lies below it in the
// touch order. It claims no touch itself; listeners above it still get theirs. Remove it from its
// parent to lift it.
#pragma once

#include "scene/Scene.h"

namespace fw {
class Event;
class Touch;
}  // namespace fw

class MaskLayer : public fw::ColorLayer {
public:
    // Autoreleased; null when initialisation fails.
    static MaskLayer* createMaskLayer();
    bool init() override;
    virtual bool onTouchBegan(fw::Touch* touch, fw::Event* event);

protected:
    MaskLayer() = default;
    ~MaskLayer() override;
};
