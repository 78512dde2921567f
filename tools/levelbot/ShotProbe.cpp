#include "ShotProbe.h"

#include "BoardState.h"
#include "Data/GameManager.h"
#include "Data/RandomStream.h"
#include "GameScene/Bubble.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/GameOverLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/ItemLayer.h"
#include "Popups/MaskLayer.h"

#include "input/Touch.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Longer than any flight: a shot crosses the screen in under 50 frames.
constexpr int kMaxFlightFrames = 400;

bool isSquadMemberTag(int tag) {
    return tag >= GameLayer::kFirstSquadMemberTag &&
           tag < GameLayer::kFirstSquadMemberTag + kSquadMembers;
}

int bubblesOn(const GameLayer& layer) {
    int count = 0;
    for (const auto& row : layer.getBubbles())
        for (const Bubble* bubble : row) count += bubble ? 1 : 0;
    return count;
}

}  // namespace

ShotProbe::ShotProbe(int level) {
    scene_ = GameScene::createGameScene(level);
    scene_->retain();
    layer_ = scene_->gameLayer;
    // The start animation never runs here, and no mask is wanted.
    if (scene_->maskLayer) scene_->maskLayer->removeFromParent();
    scene_->maskLayer = nullptr;
    for (fw::Node* child : scene_->getChildren()) sceneChildren_.insert(child);
    for (fw::Node* child : layer_->getChildren())
        if (child->getTag() != GameLayer::kBubbleTag && child != layer_->getShootBubble() &&
            child != layer_->getNextBubble())
            layerChildren_.insert(child);
}

ShotProbe::~ShotProbe() {
    // The scene never runs, so what its last try started never ends: the action manager would
    // hold it, and the scene with it, for the rest of the process, and every later action
    // would be counted past it.
    scene_->cleanup();
    scene_->release();
}

void ShotProbe::tidy() {
    // After the copy every bubble on the layer is on the board or in the shooter, and the
    // cheer squad stands as in the real level: all else a try left goes.
    std::vector<fw::Node*> leaving;
    for (fw::Node* child : layer_->getChildren()) {
        const int tag = child->getTag();
        if (tag == GameLayer::kBubbleTag || isSquadMemberTag(tag) ||
            child == layer_->getNextBubble() || child == layer_->getShootBubble() ||
            layerChildren_.count(child))
            continue;
        leaving.push_back(child);
    }
    for (fw::Node* child : scene_->getChildren())
        if (!sceneChildren_.count(child)) leaving.push_back(child);
    for (fw::Node* node : leaving) node->removeFromParent();
    // Nothing runs here, so the actions a try started (the heroine's pose, …) would pile up.
    if (layer_->getNumberOfRunningActions() > 0) layer_->stopAllActions();
    for (fw::Node* child : layerChildren_)
        if (child->getNumberOfRunningActions() > 0) child->stopAllActions();
    scene_->bubbleMaskLayer = scene_->itemMaskLayer = nullptr;
    scene_->itemMaskCount = 0;
}

ShotOutcome ShotProbe::tryShot(const GameLayer& real, bool swapped, fw::Vec2 touchPoint) {
    const RandomStreamState random;
    layer_->copyPlayStateFrom(real);
    tidy();
    if (swapped) layer_->exchangeShooterPair();
    const int before = bubblesOn(*layer_);
    const int scoreBefore = scene_->itemLayer->score;
    const int colour = layer_->getShootBubble()->getType();

    Bubble* flying = layer_->getShootBubble();
    flying->retain();
    fw::Touch touch(0, touchPoint);
    fw::Event event;
    // A finger's move before the release turns the loaded bubble to the aim (what the move does
    // besides, the aiming line, changes nothing), and a turned bubble's box meets the ceiling
    // bar a step sooner or later than an unturned one.
    layer_->setWaitBubbleRotate(touchPoint);
    layer_->onTouchEnded(&touch, &event);
    // The flight and landing of the layer's frames, without the physics stage: nothing falls
    // here before the landing, and the stage's step would change nothing the bot reads.
    for (int frame = 0; frame < kMaxFlightFrames && layer_->getIsShooting(); ++frame)
        layer_->flyShootBubble();
    layer_->removeMoreBubbleSprite();

    ShotOutcome outcome;
    outcome.landed = !layer_->getIsShooting();
    const fw::Vec2 rest = layer_->getRowAndColByPos(flying->getPosition());
    outcome.cell = {static_cast<int>(rest.x), static_cast<int>(rest.y)};
    outcome.restY = flying->getPositionY();
    flying->release();
    for (const fw::Node* child : scene_->getChildren())
        if (dynamic_cast<const GameOverLayer*>(child)) outcome.lost = true;
    outcome.levelCleared = layer_->getIsAllFalling();
    outcome.removed = before + 1 - bubblesOn(*layer_);
    outcome.points = scene_->itemLayer->score - scoreBefore;
    if (outcome.removed == 0 && board::isInGrid(outcome.cell.row, outcome.cell.col)) {
        bool seen[board::kRows][board::kCols] = {};
        auto join = [&](int r, int c) {
            const Bubble* bubble = layer_->getBubbles()[r][c];
            if (seen[r][c] || !bubble || bubble->getType() != colour) return false;
            seen[r][c] = true;
            ++outcome.group;
            return true;
        };
        board::floodFill(outcome.cell.row, outcome.cell.col, join);
    }
    const std::vector<int> cells = board();
    outcome.board = std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(int)));
    random.restore();
    return outcome;
}

std::vector<int> ShotProbe::board() const {
    return boardOf(*layer_);
}
