/*
 * Shows a picture held as a texture plus, for sheet pictures, the frame that cuts it out. The
 * creators and inits lead to the setters, which go through show(), the one place that changes the
 * two retained pointers. The setters then record the picture's name and take over its size. draw()
 * picks the whole texture or the trimmed frame by whether frame_ is set.
 */
#include "scene/Sprite.h"

#include "scene/Renderer.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"

#include <nlohmann/json.hpp>

namespace fw {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleasedOrNull(sprite, sprite->init());
}

// A missing picture still gives a sprite: it draws nothing, and the game goes on.
Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    sprite->initWithFile(file);
    return autoreleasedOrNull(sprite, true);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    sprite->initWithSpriteFrameName(frameName);
    return autoreleasedOrNull(sprite, true);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new Sprite();
    sprite->initWithTexture(texture);
    return autoreleasedOrNull(sprite, true);
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() {
    // Gives back both references without taking new ones.
    show(nullptr, nullptr);
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    Node::init();
    setTexture(file);
    return texture_ != nullptr;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    Node::init();
    setSpriteFrame(frameName);
    return frame_ != nullptr;
}

bool Sprite::initWithTexture(Texture* texture) {
    Node::init();
    setTexture(texture);
    return texture_ != nullptr;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::getInstance()->addImage(file));
    // Set after the overload, which writes the texture's own path or an empty name. The requested
    // name thus stays readable even when the file is missing.
    pictureName_ = file;
}

void Sprite::setTexture(Texture* texture) {
    show(texture, nullptr);
    pictureName_ = texture ? texture->getPath() : "";
    // With no texture the previous content size is kept.
    if (texture) setContentSize(texture->getPixelSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
    // As with files, the requested name overrides what the overload stored, so a missing frame can
    // still be identified in describe().
    pictureName_ = frameName;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // The texture is held in its own right as well as through the frame, so both must be passed
    // together.
    show(frame ? frame->getTexture() : nullptr, frame);
    pictureName_ = frame ? frame->getName() : "";
    if (frame) setContentSize(frame->getOriginalSize());
}

// Retains the new picture before releasing the old: they may be the same.
void Sprite::show(Texture* texture, SpriteFrame* frame) {
    if (texture) texture->retain();
    if (frame) frame->retain();
    if (texture_) texture_->release();
    if (frame_) frame_->release();
    texture_ = texture;
    frame_ = frame;
}

void Sprite::draw(Renderer* renderer, const Transform& transform, uint32_t) {
    if (!texture_) return;
    const Color3B& c = getColor();
    Color4B tint{c.r, c.g, c.b, getDisplayedOpacity()};
    if (!frame_) {
        Size size = texture_->getPixelSize();
        renderer->drawTexture(texture_, {0, 0, size.width, size.height}, false, size, transform,
                              tint, flippedX_, flippedY_);
        return;
    }
    // A trimmed frame sits inside its original box, its centre moved by the offset (mirrored
    // with the picture when flipped).
    const Rect& rect = frame_->getRect();
    const Size& original = frame_->getOriginalSize();
    Vec2 offset = frame_->getOffset();
    if (flippedX_) offset.x = -offset.x;
    if (flippedY_) offset.y = -offset.y;
    // Half the trimmed-off space, plus the offset. An original of 100 × 80 with a 60 × 40 rect and
    // offset (10, 5) puts the corner at (30, 25); flipped in x, the offset becomes -10 and the
    // corner (10, 25).
    Vec2 corner{(original.width - rect.size.width) / 2 + offset.x,
                (original.height - rect.size.height) / 2 + offset.y};
    // drawTexture starts its rectangle at the local origin, so the move to the corner has to be
    // part of the transform.
    Transform placed = transform * Transform{1, 0, 0, 1, corner.x, corner.y};
    renderer->drawTexture(texture_, rect, frame_->isRotated(), rect.size, placed, tint, flippedX_,
                          flippedY_);
}

void Sprite::describe(nlohmann::json& out) const {
    out["picture"] = pictureName_;
}

}  // namespace fw
