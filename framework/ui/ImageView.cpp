/*
 * Shows one picture on a child sprite that is stretched over the widget, whose size is the
 * picture's until one is set by hand.
 */
#include "ui/ImageView.h"

#include "scene/Sprite.h"
#include "ui/WidgetPicture.h"

#include <nlohmann/json.hpp>

namespace fw::ui {

ImageView* ImageView::create() {
    auto* view = new ImageView();
    return autoreleasedOrNull(view, view->init());
}

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    auto* view = new ImageView();
    bool ok = view->init();
    if (ok) view->loadTexture(file, type);
    return autoreleasedOrNull(view, ok);
}

ImageView::ImageView() = default;

bool ImageView::init() {
    if (!Widget::init()) return false;
    if (!sprite_) {
        sprite_ = Sprite::create();
        addChild(sprite_, -1);
    }
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    picture_ = file;
    showPicture(sprite_, file, type);
    // The base version leaves sizedByHand_ unset, so the next picture may change the size again.
    if (!sizedByHand_) Widget::setContentSize(pictureSize(sprite_));
    fitPicture(sprite_, getContentSize());
}

void ImageView::setContentSize(const Size& size) {
    // From here on loadTexture() keeps this size and fits each new picture into it.
    sizedByHand_ = true;
    Widget::setContentSize(size);
    if (sprite_) fitPicture(sprite_, size);
}

void ImageView::describe(nlohmann::json& out) const {
    Widget::describe(out);
    out["picture"] = picture_;
}

}  // namespace fw::ui
