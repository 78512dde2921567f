#include "Popups/FocusRing.h"

#include "Popups/KeyFocus.h"

#include "scene/Renderer.h"
#include "scene/Texture.h"
#include "ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kPicture = "Image/Common/focus-ring.png";
constexpr const char* kName = "focusRing";
// Above the button's picture and title.
constexpr int kRingZ = 1000;
// How far the ring stands out round the button, and the corner of its picture that is never
// stretched (the picture's rounded corners lie inside it).
constexpr float kMargin = 12;
constexpr float kCorner = 40;

}  // namespace

FocusRing::~FocusRing() {
    if (picture_) picture_->release();
}

FocusRing* FocusRing::ring(fw::ui::Widget* widget) {
    if (FocusRing* ring = of(widget)) return ring;
    auto* ring = new FocusRing();
    if (!fw::autoreleasedOrNull(ring, ring->init())) return nullptr;
    widget->addChild(ring, kRingZ, kName);
    ring->fit();
    return ring;
}

FocusRing* FocusRing::of(const fw::ui::Widget* widget) {
    return widget ? dynamic_cast<FocusRing*>(widget->getChildByName(kName)) : nullptr;
}

fw::ui::Widget* FocusRing::getWidget() const {
    return dynamic_cast<fw::ui::Widget*>(getParent());
}

bool FocusRing::init() {
    if (!fw::Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    picture_ = fw::TextureCache::getInstance()->addImage(kPicture);
    if (picture_) picture_->retain();
    return true;
}

void FocusRing::onEnter() {
    fw::Node::onEnter();
    scheduleUpdate();
}

// Hidden by not drawing rather than by its visible flag, so that the keys still find it on its
// page and it never ends up as a second ring there. A button disabled under it keeps it: the
// player still sees where the keys stand.
void FocusRing::update(float) {
    fw::ui::Widget* widget = getWidget();
    shown_ = widget && !keyfocus::isCovered(widget);
    if (shown_) fit();
}

// The ring keeps its look on a scaled button: it undoes the scale it inherits and takes the
// button's size on screen instead.
void FocusRing::fit() {
    fw::ui::Widget* widget = getWidget();
    if (!widget) return;
    const fw::Transform world = widget->getNodeToWorldTransform();
    const float scaleX = std::hypot(world.a, world.b), scaleY = std::hypot(world.c, world.d);
    if (scaleX <= 0 || scaleY <= 0) return;
    const fw::Size& size = widget->getContentSize();
    setScaleX(1 / scaleX);
    setScaleY(1 / scaleY);
    setPosition(size.width / 2, size.height / 2);
    setContentSize({std::max(size.width * scaleX + 2 * kMargin, 2 * kCorner),
                    std::max(size.height * scaleY + 2 * kMargin, 2 * kCorner)});
}

// Nine pieces of the picture: the corners as they are, the sides stretched along, the middle
// (clear) left out.
void FocusRing::draw(fw::Renderer* renderer, const fw::Transform& transform, uint32_t) {
    if (!picture_ || !shown_) return;
    const fw::Size source = picture_->getPixelSize();
    const fw::Size& size = getContentSize();
    const float corner = std::min({kCorner, source.width / 2, source.height / 2});
    // Column and row edges, in the picture (y down) and on the ring (y up).
    const float sourceX[] = {0, corner, source.width - corner, source.width};
    const float sourceY[] = {0, corner, source.height - corner, source.height};
    const float ringX[] = {0, corner, size.width - corner, size.width};
    const float ringY[] = {size.height, size.height - corner, corner, 0};
    const fw::Color4B tint{255, 255, 255, getDisplayedOpacity()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            const fw::Rect piece{sourceX[col], sourceY[row], sourceX[col + 1] - sourceX[col],
                                 sourceY[row + 1] - sourceY[row]};
            const fw::Size drawn{ringX[col + 1] - ringX[col], ringY[row] - ringY[row + 1]};
            const fw::Transform placed =
                transform * fw::Transform{1, 0, 0, 1, ringX[col], ringY[row + 1]};
            renderer->drawTexture(picture_, piece, false, drawn, placed, tint, false, false);
        }
    }
}
