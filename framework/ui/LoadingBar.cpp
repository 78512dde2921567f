/*
 * Draws a progress bar by cropping its picture. loadTexture() puts the picture on a sprite that is
 * never added as a child and serves as a holder of texture and frame. draw() reads both from it
 * and paints the left part that percent_ allows, in the widget's colour and opacity.
 */
#include "ui/LoadingBar.h"

#include "base/Log.h"
#include "scene/Renderer.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"
#include "ui/WidgetPicture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fw::ui {

LoadingBar* LoadingBar::create() {
    auto* bar = new LoadingBar();
    return autoreleasedOrNull(bar, bar->init());
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    auto* bar = new LoadingBar();
    bool ok = bar->init();
    if (ok) {
        bar->loadTexture(file);
        bar->setPercent(percent);
    }
    return autoreleasedOrNull(bar, ok);
}

LoadingBar::LoadingBar() = default;

LoadingBar::~LoadingBar() {
    // Gives back the reference taken in init(); the sprite is still null if init() failed early.
    if (sprite_) sprite_->release();
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    if (!sprite_) {
        sprite_ = Sprite::create();
        // No parent holds the sprite, so this reference is what keeps it alive between frames.
        sprite_->retain();
    }
    return true;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    picture_ = file;
    showPicture(sprite_, file, type);
    // Every load takes over the picture's size, so a size of one's own has to be set afterwards.
    setContentSize(pictureSize(sprite_));
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

// The picture's left part, as wide as the percentage of the bar, stretched like the bar's size.
void LoadingBar::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    Texture* texture = sprite_->getTexture();
    if (!texture || percent_ <= 0) return;
    SpriteFrame* frame = sprite_->getSpriteFrame();
    if (frame && frame->isRotated()) {
        logOnce("progress bar: rotated sheet frame " + picture_ + " is not supported");
        return;
    }
    // A sheet frame covers just its part of the texture; a plain file uses the whole of it.
    Rect source = frame ? frame->getRect()
                        : Rect(0, 0, texture->getPixelSize().width, texture->getPixelSize().height);
    float fraction = percent_ / 100;
    // Source and target shrink by the same share, so the picture is cropped and not squeezed. At
    // 25 percent, a picture 200 wide on a bar 400 wide gives 50 source pixels drawn 100 wide, the
    // same stretch as the full bar.
    source.size.width *= fraction;
    const Size& size = getContentSize();
    Size shown{size.width * fraction, size.height};
    const Color3B& c = getColor();
    renderer->drawTexture(texture, source, false, shown, transform,
                          {c.r, c.g, c.b, getDisplayedOpacity()}, false, false);
}

void LoadingBar::describe(nlohmann::json& out) const {
    Widget::describe(out);
    out["picture"] = picture_;
    out["percent"] = percent_;
}

}  // namespace fw::ui
