/*
 * Builds a bubble sprite from its kind and hangs sparkle animations on it as child nodes. The kind
 * picks the sprite-sheet frame at creation, and both sparkles go through addSparkle.
 */
#include "GameScene/Bubble.h"

#include "anim/Armature.h"

#include <cstdio>

namespace {

constexpr int kSparkleTag = 1002;
constexpr float kPictureCentre = 30.0f;

}  // namespace

Bubble* Bubble::createBubble(BubbleType type) {
    auto* bubble = new Bubble();
    return fw::autoreleasedOrNull(bubble, bubble->initWithType(type));
}

std::string Bubble::getStringByType(BubbleType type) {
    // The item frames are numbered in the order their icons were drawn, not by value.
    switch (type) {
        case Bomb:
            return "bubble103.png";
        case CleanRow:
            return "bubble100.png";
        case SameColor:
            return "bubble102.png";
        case Rocket:
            return "bubble101.png";
        default:
            break;
    }
    // Kinds 12 to 15 have returned above, so only 1 to 11 get past this line: Color3 gives
    // "bubble3.png" and Lucky "bubble11.png".
    if (type < Color1 || type > Lucky) return "";
    char name[32];
    std::snprintf(name, sizeof name, "bubble%d.png", static_cast<int>(type));
    return name;
}

bool Bubble::initWithType(BubbleType value) {
    if (!Node::init()) return false;
    // This only stores the kind; the picture is chosen separately below, so changing the kind
    // later needs a new frame too.
    setType(value);
    initWithSpriteFrameName(getStringByType(value));
    return true;
}

void Bubble::changeBubbleToLucyBubble() {
    addSparkle("fuliqiu");
}

void Bubble::playTouchEnoudanEffect() {
    if (isEffectPlayed) return;
    // Set before the sparkle is made, so an armature that is not registered is not tried again on
    // this bubble.
    isEffectPlayed = true;
    addSparkle("xiaoqiujiacheng");
}

void Bubble::addSparkle(const std::string& armatureName) {
    fw::Armature* sparkle = fw::Armature::create(armatureName);
    if (!sparkle) return;  // not registered: the create already logged it
    sparkle->getAnimation()->playWithIndex(0, 1, 1);
    sparkle->setPosition(kPictureCentre, kPictureCentre);
    sparkle->setTag(kSparkleTag);
    addChild(sparkle);
}
