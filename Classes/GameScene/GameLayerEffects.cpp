// The playing layer's short-lived rewards: the lucky meter's payout, the combo label, the
// floating score figures, and the tidying up of finished effect animations.
#include "Data/MusicManager.h"
#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/LevelHost.h"

#include "actions/Action.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Rewards are put on the screen here and take themselves away: labels through a timed sequence,
// effect armatures through movementCallback when their movement completes. addLuckyPoints fills a
// meter that has two payouts, makeLucyBubble, which changes a bubble on the board, and
// beforeMakeFixedLucyGift, which flies an icon to a spot where a button then waits for a click.
// Both empty the same meter, so whichever runs first takes the reward. Score figures find each
// other by name among the layer's children, to add up or to stack.
constexpr int kFloatingScoreZ = 1001;
constexpr const char* kFloatingScoreName = "floatingScore";
// Between the side rails, so a figure near a wall is read whole.
constexpr float kFieldLeft = 20;
constexpr float kFieldRight = 620;
// A figure over one still rising moves up this many times its height at most.
constexpr int kMostStackedFigures = 4;
constexpr int kComboZ = 50;
constexpr int kLuckyIconZ = 1000;
// Above every mask of the level scene, so the waiting gift can always be taken.
constexpr int kLuckyGiftButtonZ = 1000000;
constexpr int kLuckyPointsForReward = 100;
// Candidates are gathered from row 0 upwards, so on a full board the lucky bubble comes from the
// 16 lowest places.
constexpr size_t kLuckyCandidates = 16;
const fw::Vec2 kLuckyGiftPlace(516, 188);
const char* const kLuckyGiftPicture = "Image/Lobby/tb-zzlb.png";

// The box a floating figure takes centred at `position`, moved in between the rails.
fw::Rect inField(const fw::LabelAtlas* figure, fw::Vec2 position) {
    // Measured with kArtScale rather than the figure's own scale, so a figure passed in must be
    // drawn at kArtScale.
    const fw::Size size(figure->getContentSize().width * field::kArtScale,
                        figure->getContentSize().height * field::kArtScale);
    // Half the width is held to 300, half the field, so the clamp's lower bound can't pass its
    // upper one. A figure 80 wide asked for at x = 10 has half 40 and is centred at 60, its left
    // edge on the rail at 20.
    const float half = std::min(size.width / 2, (kFieldRight - kFieldLeft) / 2);
    const float x = std::clamp(position.x, kFieldLeft + half, kFieldRight - half);
    return {x - half, position.y - size.height / 2, 2 * half, size.height};
}

std::string number(int value) {
    // Sixteen characters hold the longest int, -2147483648, with its sign and closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

void GameLayer::makeLucyBubble() {
    if (luckyPoints < kLuckyPointsForReward) return;
    // The meter goes to 0, not down by 100: at 130 points the extra 30 are dropped. It is emptied
    // even when no bubble turns out to qualify below.
    luckyPoints = 0;
    // A lucky bubble matches no shot and leaves only by falling; in the top row it could never
    // fall and would keep the level from ending, so the top row is passed over.
    std::vector<Bubble*> candidates;
    // With one row or none this loop doesn't run, and the empty list returns before the modulo,
    // which would otherwise divide by zero.
    for (int r = 0; r < rowCount - 1; ++r) {
        for (Bubble* bubble : bubbles[r]) {
            if (bubble && candidates.size() < kLuckyCandidates) candidates.push_back(bubble);
        }
    }
    if (candidates.empty()) return;
    Bubble* lucky = candidates[static_cast<size_t>(lrand48()) % candidates.size()];
    // The bubble keeps its object and its cell; picture and type change in place, so pointers to
    // it on the board stay good.
    lucky->setSpriteFrame("bubble11.png");
    lucky->setType(Lucky);
    lucky->changeBubbleToLucyBubble();
}

// Adds without paying out; the threshold is tested when one of the two payout methods is called.
void GameLayer::addLuckyPoints(int points) {
    luckyPoints += points;
}

void GameLayer::beforeMakeFixedLucyGift() {
    if (luckyPoints < kLuckyPointsForReward) return;
    luckyPoints = 0;
    luckyGiftPending = true;
    fw::Sprite* icon = fw::Sprite::create(kLuckyGiftPicture);
    icon->setName(kLuckyGiftIconName);
    // Between shots there may be no loaded bubble, so the icon then starts from the shooter's
    // fixed point.
    icon->setPosition(shootBubble ? shootBubble->getPosition() : shooterPoint());
    addChild(icon, kLuckyIconZ);
    icon->runAction(
        fw::Sequence::create({fw::MoveTo::create(0.5f, kLuckyGiftPlace),
                              fw::CallFunc::create([this, icon] { makeFixedLucyGift(icon); })}));
}

void GameLayer::makeFixedLucyGift(fw::Sprite* icon) {
    icon->removeFromParent();
    fw::Node* scene = getParent();
    if (!scene) {
        fw::log("lucky gift: the playing layer is in no scene; the gift waits for nothing");
        return;
    }
    auto* button = fw::ui::Button::create(kLuckyGiftPicture);
    button->setName(kLuckyGiftButtonName);
    button->setPosition(kLuckyGiftPlace);
    // The button is the scene's child but its listener calls into this layer, so the layer has to
    // live as long as the button can be clicked.
    button->addClickEventListener([this](fw::Ref* sender) { clickFixedLucyGift(sender); });
    scene->addChild(button, kLuckyGiftButtonZ);
}

void GameLayer::clickFixedLucyGift(fw::Ref* button) {
    playButtonEffect();
    luckyGiftPending = false;
    if (auto* node = dynamic_cast<fw::Node*>(button)) node->removeFromParent();
    if (host_) host_->openLuckyGift();
}

void GameLayer::makeComboLabel() {
    // A first hit is no combo; the label starts at two.
    if (comboCount < 2) return;
    const float width = fw::Engine::getInstance()->getWinSize().width;
    fw::Node* combo = fw::Node::create();
    combo->setPosition(width / 2, 490);
    combo->setScale(field::kArtScale);
    addChild(combo, kComboZ);

    fw::Sprite* word = fw::Sprite::create("GameScene/ljljlj-zzzzzz1.png");
    word->setPosition(-40, 0);
    combo->addChild(word);
    fw::LabelAtlas* count =
        fw::LabelAtlas::create(number(comboCount), "Font/ljljlj-zzzzzz.png", 45, 61, '0');
    count->setPosition(100, 0);
    combo->addChild(count);

    // Both fades last as long as the rise of their parent below; a longer fade would be cut off
    // when the parent is removed with them.
    word->runAction(fw::FadeOut::create(0.5f));
    count->runAction(fw::FadeOut::create(0.5f));
    combo->runAction(
        fw::Sequence::create({fw::MoveBy::create(0.5f, fw::Vec2(0, 100)),
                              fw::CallFunc::create([this, combo] { removeComboNode(combo); })}));
}

void GameLayer::removeComboNode(fw::Node* node) {
    node->removeFromParent();
}

void GameLayer::makeScoreUpFadeIn(fw::Vec2 position, int value, const std::string& glyphPicture,
                                  int glyphWidth, int glyphHeight) {
    fw::LabelAtlas* label =
        fw::LabelAtlas::create(number(value), glyphPicture, glyphWidth, glyphHeight, '0');
    label->setScale(field::kArtScale);
    label->setAnchorPoint(fw::Vec2(0.5f, 0.5f));
    label->setName(kFloatingScoreName);
    const fw::Rect box = inField(label, position);
    // Points of one kind earned on one spot (bounces off one member) add up in one figure.
    if (fw::LabelAtlas* rising = risingFigureOver(box, glyphPicture)) {
        // The figure's own text is the running sum: one showing 30 that gains 20 is read back and
        // rewritten as 50.
        rising->setString(number(fw::saturatingAdd(std::atoi(rising->getString().c_str()), value)));
        // The longer text may now reach past a rail, so x is fitted again while the height already
        // risen is kept.
        rising->setPositionX(inField(rising, rising->getPosition()).getMidX());
        // The old sequence ends in the figure's removal; left running, it would take the new sum
        // away early. Restarting gives the sum a full half second.
        rising->stopAllActions();
        riseAndGo(rising);
        return;
    }
    // The place is looked up before the label becomes a child, or the label could be found
    // overlapping itself.
    label->setPosition(floatingScorePlace({box.getMidX(), position.y}, box.size));
    addChild(label, kFloatingScoreZ);
    riseAndGo(label);
}

// The glyph picture tells kinds of points apart: figures with another picture are passed over here
// and stacked by floatingScorePlace instead.
fw::LabelAtlas* GameLayer::risingFigureOver(const fw::Rect& box,
                                            const std::string& glyphPicture) const {
    for (fw::Node* child : getChildren()) {
        auto* figure = dynamic_cast<fw::LabelAtlas*>(child);
        if (figure && figure->getName() == kFloatingScoreName &&
            figure->getCharMapFile() == glyphPicture &&
            figure->getBoundingBox().intersectsRect(box))
            return figure;
    }
    return nullptr;
}

void GameLayer::riseAndGo(fw::LabelAtlas* figure) {
    figure->runAction(fw::Sequence::create(
        {fw::MoveBy::create(0.5f, fw::Vec2(0, 60)),
         fw::CallFunc::create([this, figure] { removeScoreUpFadeIn(figure); })}));
}

fw::Vec2 GameLayer::floatingScorePlace(fw::Vec2 at, fw::Size size) const {
    // Captures by reference, so each call tests the place as the loop below has moved it.
    auto overlapsARisingFigure = [&] {
        const fw::Rect box(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        for (const fw::Node* child : getChildren())
            if (child->getName() == kFloatingScoreName &&
                child->getBoundingBox().intersectsRect(box))
                return true;
        return false;
    };
    // With a figure 40 high wanted at y = 300 and another spanning 290 to 330, the tries at 300
    // and 340 overlap and 380 is clear. After the fourth move the place is taken even if it still
    // overlaps.
    for (int i = 0; i < kMostStackedFigures && overlapsARisingFigure(); ++i) at.y += size.height;
    return at;
}

void GameLayer::removeScoreUpFadeIn(fw::Node* label) {
    label->removeFromParent();
}

void GameLayer::movementCallback(fw::Armature* armature, fw::MovementEventType movementType,
                                 const std::string&) {
    if (movementType != fw::MovementEventType::Complete) return;
    static const char* const kOneShotEffects[] = {"xiaochu1", "xiaochu2",     "hengpaixiaochu",
                                                  "zhadan",   "yingyuantuan", "guangqiaxuanze"};
    if (armature->getArmatureName() == "jubaopeng") {
        // Basin armatures are built once and kept in basinArmatures for reuse, so they are hidden
        // here; removing one would leave that list pointing at a node no longer on the layer.
        armature->setVisible(false);
        if (!basinParticleBatches.empty()) basinParticleBatches.erase(basinParticleBatches.begin());
        return;
    }
    // An effect started by playEffectArmature must have its name in this list, or its armature
    // stays on the layer after it ends.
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
    // An armature that can't be created costs just the picture; the caller carries on without it.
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
