/*
 * Puts a named picture into a sprite and stretches it over a box. fitPicture works from the size
 * showPicture left, so fit again after each change of picture.
 */
#include "ui/WidgetPicture.h"

#include "scene/Sprite.h"

namespace fw::ui {

void showPicture(Sprite* sprite, const std::string& name, TextureResType type) {
    if (name.empty()) {
        sprite->setTexture(static_cast<Texture*>(nullptr));
        sprite->setContentSize({});
    } else if (type == TextureResType::Plist) {
        sprite->setSpriteFrame(name);
    } else {
        sprite->setTexture(name);
    }
}

Size pictureSize(const Sprite* sprite) {
    return sprite->getTexture() ? sprite->getContentSize() : Size{};
}

void fitPicture(Sprite* sprite, const Size& box, float zoom) {
    Size own = pictureSize(sprite);
    sprite->setPosition(box.width / 2, box.height / 2);
    // A picture 50 wide in a box 100 wide at zoom 1.5 gets scale 3; zero width takes the zoom
    // alone.
    sprite->setScaleX(own.width > 0 ? box.width / own.width * zoom : zoom);
    sprite->setScaleY(own.height > 0 ? box.height / own.height * zoom : zoom);
}

}  // namespace fw::ui
