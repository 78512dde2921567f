/*
 * Fills the panel's box with its background colour, faded by the displayed opacity.
 */
#include "ui/Panel.h"

#include "scene/Renderer.h"

namespace fw::ui {

Panel* Panel::create() {
    auto* panel = new Panel();
    return autoreleasedOrNull(panel, panel->init());
}

Panel::Panel() {
    setAnchorPoint({0, 0});
}

void Panel::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    if (background_.a == 0) return;
    Color4B color = background_;
    // Both alphas multiply: 200 at opacity 128 gives 100.
    color.a = static_cast<uint8_t>(color.a * getDisplayedOpacity() / 255);
    renderer->fillRect(getContentSize(), transform, color);
}

}  // namespace fw::ui
