// The playing layer's short-lived rewards: the lucky meter's payout, the combo label, the
// floating score figures, and the tidying up of finished effect animations.
#include "GameScene/GameLayer.h"

#include "actions/Action.h"
#include "scene/LabelAtlas.h"

#include <cstdio>

namespace {

constexpr int kFloatingScoreZ = 1001;

}  // namespace

void GameLayer::makeLucyBubble() {}

void GameLayer::beforeMakeFixedLucyGift() {}

void GameLayer::makeFixedLucyGift(fw::Sprite*) {}

void GameLayer::clickFixedLucyGift(fw::Ref*) {}

void GameLayer::makeComboLabel() {}

void GameLayer::removeComboNode(fw::Node*) {}

void GameLayer::makeScoreUpFadeIn(fw::Vec2 position, int value, const std::string& glyphPicture,
                                  int glyphWidth, int glyphHeight) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    fw::LabelAtlas* label =
        fw::LabelAtlas::create(text, glyphPicture, glyphWidth, glyphHeight, '0');
    label->setScale(0.88f);
    label->setPosition(position);
    addChild(label, kFloatingScoreZ);
    label->runAction(fw::Sequence::create(
        {fw::MoveBy::create(0.5f, fw::Vec2(0, 60)),
         fw::CallFunc::create([this, label] { removeScoreUpFadeIn(label); })}));
}

void GameLayer::removeScoreUpFadeIn(fw::Node* label) {
    label->removeFromParent();
}

void GameLayer::movementCallback(fw::Armature* armature, fw::MovementEventType movementType,
                                 const std::string&) {
    if (movementType != fw::MovementEventType::Complete) return;
    static const char* const kOneShotEffects[] = {"xiaochu1", "xiaochu2",     "hengpaixiaochu",
                                                  "zhadan",   "yingyuantuan", "guangqiaxuanze"};
    for (const char* name : kOneShotEffects) {
        if (armature->getArmatureName() == name) {
            armature->stopAllActions();
            armature->removeFromParent();
            return;
        }
    }
}

void GameLayer::playEffectArmature(const std::string& name, fw::Vec2 position) {
    fw::Armature* armature = fw::Armature::create(name);
    if (!armature) return;
    armature->getAnimation()->setMovementEventCallFunc(
        [this](fw::Armature* a, fw::MovementEventType type, const std::string& movement) {
            movementCallback(a, type, movement);
        });
    armature->getAnimation()->playWithIndex(0, 0, 0);
    armature->setVisible(true);
    armature->setPosition(position);
    addChild(armature);
}
