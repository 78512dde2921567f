/*
 * Shows a push button as one child sprite whose picture, tint and zoom refreshPicture() works out
 * from the current state. The loaders, setContentSize() and onPressStateChanged() all end there,
 * so a new kind of state change has to call it too. It also settles the button's size and has
 * placeTitle() centre the title again. The title is a second child, made by ensureTitle() when a
 * text, font size or colour first needs it.
 */
#include "ui/Button.h"

#include "scene/Sprite.h"
#include "ui/Text.h"
#include "ui/WidgetPicture.h"

#include <nlohmann/json.hpp>

namespace fw::ui {

namespace {
// Feedback for a button that has no pressed picture of its own.
constexpr float kPressedZoom = 1.08f;
constexpr Color3B kGreyed{150, 150, 150};
constexpr Color3B kPlain{255, 255, 255};
}  // namespace

Button* Button::create() {
    auto* button = new Button();
    return autoreleasedOrNull(button, button->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    auto* button = new Button();
    bool ok = button->init();
    if (ok) button->loadTextures(normal, pressed, disabled, type);
    return autoreleasedOrNull(button, ok);
}

Button::Button() = default;

bool Button::init() {
    if (!Widget::init()) return false;
    touchEnabled_ = true;
    // A repeated init() keeps the sprite it has instead of adding a second one. Order -1 puts it
    // beneath the title, which is added at 1.
    if (!picture_) {
        picture_ = Sprite::create();
        addChild(picture_, -1);
    }
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    // Stored directly rather than through the other two loaders, so that the one refresh at the
    // end sees all three names.
    pressed_ = pressed;
    disabled_ = disabled;
    loadTextureNormal(normal, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    normal_ = file;
    type_ = type;
    refreshPicture();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    pressed_ = file;
    type_ = type;
    refreshPicture();
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    disabled_ = file;
    type_ = type;
    refreshPicture();
}

void Button::setContentSize(const Size& size) {
    // Set before the refresh, which would otherwise put the normal picture's size back over this
    // one.
    sizedByHand_ = true;
    Widget::setContentSize(size);
    refreshPicture();
}

void Button::onPressStateChanged() {
    refreshPicture();
}

void Button::refreshPicture() {
    if (!picture_) return;
    bool dim = !enabled_ || !bright_;
    // Picked by reference, so that the address test below can tell that the normal picture was
    // chosen even when two states share a file name.
    const std::string& shown = dim && !disabled_.empty()                   ? disabled_
                               : !dim && highlighted_ && !pressed_.empty() ? pressed_
                                                                           : normal_;
    if (picture_->getPictureName() != shown || !picture_->getTexture()) {
        showPicture(picture_, shown, type_);
    }
    // Without a picture of its own a state is shown on the normal picture.
    picture_->setColor(dim && disabled_.empty() ? kGreyed : kPlain);
    float zoom = !dim && highlighted_ && pressed_.empty() ? kPressedZoom : 1;
    if (!sizedByHand_ && &shown == &normal_) {
        // The size follows the normal picture alone, so a pressed picture of another size does not
        // resize the button. The base version is called because the override would mark the size
        // as set by hand and come back here.
        Widget::setContentSize(pictureSize(picture_));
    }
    fitPicture(picture_, getContentSize(), zoom);
    placeTitle();
}

void Button::placeTitle() {
    if (!title_) return;
    const Size& size = getContentSize();
    title_->setPosition(size.width / 2, size.height / 2);
}

Text* Button::ensureTitle() {
    if (!title_) {
        title_ = Text::create();
        title_->setAnchorPoint({0.5f, 0.5f});
        addChild(title_, 1);
        placeTitle();
    }
    return title_;
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that was never made creates nothing; an existing one is emptied and kept.
    if (title_ || !text.empty()) ensureTitle()->setString(text);
}

std::string Button::getTitleText() const {
    return title_ ? title_->getString() : "";
}

void Button::setTitleFontSize(float size) {
    ensureTitle()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle()->setTextColor({color.r, color.g, color.b, 255});
}

void Button::describe(nlohmann::json& out) const {
    Widget::describe(out);
    out["picture"] = normal_;
    if (title_) out["text"] = title_->getString();
}

}  // namespace fw::ui
