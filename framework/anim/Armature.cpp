/*
 * Builds a node with one child sprite per model layer and lets its animation drive them. The
 * scheduled update passes time to the animation, which writes poses and pictures back through
 * setLayerPose and reads the current ones through getLayerPose when a movement starts, as the
 * start of its blend.
 */
#include "anim/Armature.h"

#include "base/Log.h"
#include "scene/Sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace fw {

Armature::Armature() : animation_(this) {}

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature();
    if (!armature->initWithName(name)) {
        armature->release();
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

bool Armature::initWithName(const std::string& name) {
    if (!Node::init()) return false;
    model_ = ArmatureRegistry::getInstance()->getArmatureModel(name);
    if (!model_) {
        log("no armature named '%s' is registered", name.c_str());
        return false;
    }
    armatureName_ = name;
    setName(name);
    for (size_t i = 0; i < model_->layers.size(); ++i) {
        const ArmatureLayer& layer = model_->layers[i];
        Sprite* sprite = Sprite::createWithSpriteFrameName(layer.frame);
        sprite->setName(layer.name);
        addChild(sprite, static_cast<int>(i));
        // The sprite must be in the list before setLayerPose, which finds it there by index.
        layers_.push_back(sprite);
        setLayerPose(i, layer.rest, layer.frame);
    }
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) {
    animation_.update(dt);
}

void Armature::setLayerPose(size_t layer, const LayerPose& pose, const std::string& picture) {
    Sprite* sprite = layers_[layer];
    sprite->setPosition(pose.x, pose.y);
    sprite->setRotation(pose.rotation);
    sprite->setScaleX(pose.scaleX);
    sprite->setScaleY(pose.scaleY);
    // Rounded and clamped before the narrowing cast, which would wrap: 127.5 becomes 128, and 256
    // stays at 255 instead of turning into 0.
    sprite->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(pose.opacity), 0L, 255L)));
    if (sprite->getPictureName() != picture) sprite->setSpriteFrame(picture);
}

LayerPose Armature::getLayerPose(size_t layer) const {
    const Sprite* sprite = layers_[layer];
    return {sprite->getPositionX(), sprite->getPositionY(),
            sprite->getRotation(),  sprite->getScaleX(),
            sprite->getScaleY(),    static_cast<float>(sprite->getOpacity())};
}

void Armature::describe(nlohmann::json& out) const {
    Node::describe(out);
    out["picture"] = armatureName_;
    out["movement"] = animation_.getCurrentMovementID();
    // Stays true while paused, since pausing leaves the playing flag set.
    out["playing"] = animation_.isPlaying();
}

}  // namespace fw
