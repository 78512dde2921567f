#include "ShotProbe.h"

#include "BoardState.h"
#include "GameScene/Bubble.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/GameOverLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/ItemLayer.h"
#include "Popups/MaskLayer.h"

#include "input/Touch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace {

// Longer than any flight: a shot crosses the screen in under 50 frames.
constexpr int kMaxFlightFrames = 400;
constexpr float kFrame = 1.0f / 60;

// The C library's stream of lrand48(), read and put back unchanged.
struct RandomState {
    unsigned short words[3];
    RandomState() {
        unsigned short scratch[3] = {0, 0, 0};
        std::memcpy(words, seed48(scratch), sizeof words);
        seed48(words);
    }
    void restore() { seed48(words); }
};

std::vector<fw::Node*> childrenOf(const fw::Node* node) {
    return {node->getChildren().begin(), node->getChildren().end()};
}

// Removes every child not in `keep`.
void removeAllBut(fw::Node* parent, const std::vector<fw::Node*>& keep) {
    for (fw::Node* child : childrenOf(parent))
        if (std::find(keep.begin(), keep.end(), child) == keep.end()) child->removeFromParent();
}

}  // namespace

ShotProbe::ShotProbe(int level) {
    scene_ = GameScene::createGameScene(level);
    scene_->retain();
    layer_ = scene_->gameLayer;
    // The start animation never runs here, and no mask is wanted.
    if (scene_->maskLayer) scene_->maskLayer->removeFromParent();
    scene_->maskLayer = nullptr;
    layer_->shootBubble->removeFromParent();
    layer_->nextBubble->removeFromParent();
    layer_->shootBubble = layer_->readyBubble = layer_->nextBubble = nullptr;
    for (auto& row : layer_->bubbles) {
        for (Bubble*& bubble : row) {
            if (bubble) bubble->removeFromParent();
            bubble = nullptr;
        }
    }
    sceneChildren_ = childrenOf(scene_);
    layerChildren_ = childrenOf(layer_);
}

ShotProbe::~ShotProbe() {
    scene_->release();
}

// Falling bubbles and cheer-squad members go; the walls and dividers stay.
void ShotProbe::clearStage() {
    b2World* world = layer_->world;
    std::vector<b2Body*> bodies;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        if (nodeOf(body)) bodies.push_back(body);
    for (b2Body* body : bodies) world->DestroyBody(body);
    layer_->bodiesToRemove.clear();
}

void ShotProbe::copyBoard(const GameLayer& real, int colour, int waiting) {
    clearStage();
    removeAllBut(layer_, layerChildren_);
    removeAllBut(scene_, sceneChildren_);
    // Nothing runs here, so the actions a try started (the heroine's pose, …) would pile up.
    layer_->stopAllActions();
    for (fw::Node* child : layerChildren_) child->stopAllActions();
    scene_->bubbleMaskLayer = scene_->itemMaskLayer = nullptr;
    scene_->itemMaskCount = 0;
    layer_->removeList.clear();

    for (int r = 0; r < GameLayer::kRows; ++r) {
        for (int c = 0; c < GameLayer::kCols; ++c) {
            layer_->bubbles[r][c] = nullptr;
            const Bubble* original = real.bubbles[r][c];
            if (!original) continue;
            Bubble* bubble = Bubble::createBubble(original->getType());
            bubble->setTag(GameLayer::kBubbleTag);
            bubble->setPosition(original->getPosition());
            layer_->addChild(bubble, 0);
            layer_->bubbles[r][c] = bubble;
        }
    }
    layer_->shootBubble = layer_->readyBubble =
        Bubble::createBubble(static_cast<BubbleType>(colour));
    layer_->shootBubble->setPosition(real.shootBubble->getPosition());
    layer_->addChild(layer_->shootBubble, 0);
    layer_->nextBubble = Bubble::createBubble(static_cast<BubbleType>(waiting));
    layer_->nextBubble->setPosition(real.nextBubble->getPosition());
    layer_->addChild(layer_->nextBubble, 0);

    layer_->baffle->stopAllActions();
    layer_->baffle->setPosition(real.baffle->getPosition());
    layer_->rowCount = real.rowCount;
    layer_->boardBaseY = real.boardBaseY;
    layer_->scrollRows = real.scrollRows;
    layer_->canMoveDown = real.canMoveDown;
    layer_->comboCount = real.comboCount;
    layer_->luckyPoints = real.luckyPoints;
    layer_->luckyGiftPending = real.luckyGiftPending;
    layer_->colorListIndex = real.colorListIndex;
    // Every member already stands, so no shot brings one in or sends one away here.
    layer_->squadPresent.assign(4, true);
    layer_->isAllFalling = layer_->isResidueSent = layer_->isShooting = false;
    layer_->isFlightMaskShown = false;
    layer_->flightMask = nullptr;
    layer_->settleTimer = layer_->endWaitTimer = 0;
    layer_->touchState = 0;
    layer_->shotsLeft = 99;
}

ShotOutcome ShotProbe::tryShot(const GameLayer& real, int colour, int waiting,
                               fw::Vec2 touchPoint) {
    RandomState random;
    copyBoard(real, colour, waiting);
    int before = 0;
    for (const auto& row : layer_->bubbles)
        for (const Bubble* bubble : row) before += bubble ? 1 : 0;
    const int scoreBefore = scene_->itemLayer->score;

    Bubble* flying = layer_->shootBubble;
    flying->retain();
    fw::Touch touch(0, touchPoint);
    fw::Event event;
    layer_->onTouchEnded(&touch, &event);
    for (int frame = 0; frame < kMaxFlightFrames && layer_->isShooting; ++frame)
        layer_->update(kFrame);

    ShotOutcome outcome;
    outcome.landed = !layer_->isShooting;
    const fw::Vec2 rest = layer_->getRowAndColByPos(flying->getPosition());
    outcome.cell = {static_cast<int>(rest.x), static_cast<int>(rest.y)};
    outcome.restY = flying->getPositionY();
    flying->release();
    for (const fw::Node* child : scene_->getChildren())
        if (dynamic_cast<const GameOverLayer*>(child)) outcome.lost = true;
    outcome.levelCleared = layer_->isAllFalling;
    int after = 0;
    for (const auto& row : layer_->bubbles)
        for (const Bubble* bubble : row) after += bubble ? 1 : 0;
    outcome.removed = before + 1 - after;
    outcome.points = scene_->itemLayer->score - scoreBefore;
    if (outcome.removed == 0 && board::isInGrid(outcome.cell.row, outcome.cell.col)) {
        bool seen[board::kRows][board::kCols] = {};
        auto join = [&](int r, int c) {
            const Bubble* bubble = layer_->bubbles[r][c];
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
