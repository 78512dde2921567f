// An invisible full-screen layer that keeps every touch from reaching what lies below it in the
// touch order. It claims no touch itself; listeners above it still get theirs. Keys likewise:
// they move through the buttons above it (keyfocus) and go no further down. Remove it from its
// parent to lift it. A popup's mask also keeps the popups of its scene stacked as one
// (PopupStack) while it comes and goes.
#pragma once

#include "base/RefPtr.h"
#include "scene/Scene.h"

#include <vector>

namespace fw {
class Event;
class Touch;
}  // namespace fw

class MaskLayer : public fw::ColorLayer {
public:
    // Autoreleased; null when initialisation fails.
    static MaskLayer* createMaskLayer();
    // The mask under a popup's layout (PopupLayout's helpers). Autoreleased; null on failure.
    static MaskLayer* createPopupMask();
    bool init() override;
    virtual bool onTouchBegan(fw::Touch* touch, fw::Event* event);
    void onEnter() override;
    void onExit() override;

    bool isPopupMask() const { return popupMask; }
    // The parts of this mask's popup that the stack covers while other popups lie over it;
    // held until uncovered, even if their owner drops them meanwhile.
    std::vector<fw::RefPtr<fw::Node>> stackedAway;

protected:
    MaskLayer() = default;
    ~MaskLayer() override;

private:
    bool popupMask = false;
};
