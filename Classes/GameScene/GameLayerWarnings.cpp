// What the level warns of before it is too late: the line a shot must not come to rest below
// (and a guide that marks the aimed shot that would), and the last shot once the counter is 0.
#include "GameScene/BoardGrid.h"
#include "GameScene/GameLayer.h"

#include "actions/Action.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"

#include <vector>

namespace {

// Under everything the layer draws: the stage and the board pass over the line.
constexpr int kUnderZ = -1;
// With the shots counter.
constexpr int kCaptionZ = 60;
// The line warns while the lowest bubble's centre is this many rows above it or fewer.
constexpr double kWarningRows = 2;
const fw::Color3B kWarningRed{255, 90, 80};
const fw::Color3B kPlain{255, 255, 255};
const fw::Vec2 kLastShotCaptionAt(440, 247);

// A few slow beats to catch the eye, then a steady look (a still level draws nothing).
fw::Action* pulse() {
    std::vector<fw::FiniteTimeAction*> beats;
    for (int i = 0; i < 3; ++i) {
        beats.push_back(fw::FadeTo::create(0.35f, 110));
        beats.push_back(fw::FadeTo::create(0.35f, 255));
    }
    return fw::Sequence::create(beats);
}

void showSteady(fw::Node* node, bool shown) {
    node->stopAllActions();
    node->setOpacity(255);
    node->setVisible(shown);
}

}  // namespace

void GameLayer::initWarnings() {
    const float width = fw::Engine::getInstance()->getWinSize().width;
    losingLine = fw::Sprite::create("GameScene/losing_line.png");
    losingLine->setPosition(width / 2, kLosingLineY);
    addChild(losingLine, kUnderZ);

    lastShotGlow = fw::Sprite::create("GameScene/last_shot_glow.png");
    lastShotGlow->setPosition(shooterPoint());
    lastShotGlow->setVisible(false);
    addChild(lastShotGlow, kUnderZ);
    lastShotCaption = fw::Sprite::create("GameScene/last_shot.png");
    lastShotCaption->setPosition(kLastShotCaptionAt);
    lastShotCaption->setVisible(false);
    addChild(lastShotCaption, kCaptionZ);

    isLosingLineWarning = false;
    showLosingLine();
    showLastShot();
}

void GameLayer::showLosingLine() {
    const int row = lowestRow();
    const bool near = row >= 0 && getPostionByRowAndCol(row, 0).y <=
                                      kLosingLineY + kWarningRows * board::kRowPitch;
    if (near == isLosingLineWarning) return;
    isLosingLineWarning = near;
    losingLine->setTexture(near ? "GameScene/losing_line_warn.png" : "GameScene/losing_line.png");
    showSteady(losingLine, true);
    if (near) losingLine->runAction(pulse());
}

void GameLayer::showLastShot() {
    const bool last = shotsLeft <= 0 && !isAllFalling;
    if (last == lastShotCaption->isVisible()) return;
    shotsLabel->setColor(last ? kWarningRed : kPlain);
    showSteady(lastShotGlow, last);
    showSteady(lastShotCaption, last);
    if (last) {
        lastShotGlow->runAction(pulse());
        lastShotCaption->runAction(pulse());
    }
}

void GameLayer::markLosingAim(fw::Node* line, fw::Vec2 direction) {
    if (!shootBubble || shootBubble->getType() == Rocket) return;
    fw::Vec2 rest;
    if (!restingPoint(direction, rest) || !isLosingLanding(rest)) return;
    for (fw::Node* dot : line->getChildren()) dot->setColor(kWarningRed);
    fw::Sprite* mark = fw::Sprite::create("GameScene/losing_aim.png");
    mark->setPosition(rest);
    line->addChild(mark);
}
