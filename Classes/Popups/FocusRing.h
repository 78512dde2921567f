// The ring round the button that the keys and a gamepad act on: a frame of gold and ink drawn
// over the button as its child, a little larger than the button whatever its scale, and hidden
// while a popup covers the button.
#pragma once

#include "scene/Node.h"

namespace fw {
class Texture;
namespace ui {
class Widget;
}
}  // namespace fw

class FocusRing : public fw::Node {
public:
    // Puts a ring on the widget unless it has one; returns the ring, owned by the widget.
    static FocusRing* ring(fw::ui::Widget* widget);
    // The widget's ring, or null.
    static FocusRing* of(const fw::ui::Widget* widget);
    // The widget the ring is on (null once it was taken off).
    fw::ui::Widget* getWidget() const;
    // Drawn: no popup covers its widget.
    bool isShown() const { return shown_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(fw::Renderer* renderer, const fw::Transform& transform, uint32_t flags) override;

protected:
    FocusRing() = default;
    ~FocusRing() override;

private:
    bool init() override;
    // Follows the widget's size and place on screen.
    void fit();
    fw::Texture* picture_ = nullptr;  // retained
    bool shown_ = true;
};
