// One level's play state copied onto another layer of the same level, in one call: the level
// bot tries its shots on a hidden copy of the running level, so every field that decides what a
// shot does is copied here, beside the fields themselves, and a field added later is added here.
#include "Data/GameManager.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/LevelHost.h"
#include "Popups/MaskLayer.h"

#include <algorithm>
#include <vector>

namespace {

// Stops a bubble's moves (a shake, a scroll) only when it has any: asking the action manager to
// drop nothing still costs a pass over all actions.
void stopMoves(fw::Node* node) {
    if (node->getNumberOfRunningActions() > 0) node->stopAllActions();
}

}  // namespace

void GameLayer::copyPlayStateFrom(const GameLayer& other) {
    if (&other == this) return;

    // Falling bubbles leave with their bodies; the cheer squad's bodies stay until matched below.
    std::vector<b2Body*> falling;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
        if (fw::Node* node = nodeOf(body); node && node->getTag() == kBubbleTag)
            falling.push_back(body);
    for (b2Body* body : falling) {
        nodeOf(body)->removeFromParent();
        world->DestroyBody(body);
    }
    bodiesToRemove.clear();
    removeAimLine();
    if (isFlightMaskShown) flightMask->removeFromParent();
    flightMask = nullptr;
    isFlightMaskShown = false;

    // A bubble of the other layer as one of this layer's, where the other one stands.
    auto take = [this](Bubble* mine, const Bubble* theirs) -> Bubble* {
        if (!theirs) {
            if (mine) mine->removeFromParent();
            return nullptr;
        }
        if (!mine || mine->getType() != theirs->getType()) {
            if (mine) mine->removeFromParent();
            mine = Bubble::createBubble(theirs->getType());
            if (theirs->getType() == Lucky) mine->changeBubbleToLucyBubble();
            addChild(mine, 0);
        } else {
            stopMoves(mine);
        }
        mine->setTag(theirs->getTag());
        mine->setPosition(theirs->getPosition());
        mine->setRotation(theirs->getRotation());
        mine->setOpacity(theirs->getOpacity());
        mine->setIsSame(theirs->getIsSame());
        mine->setIsPass(theirs->getIsPass());
        mine->setIsLoseLeft(theirs->getIsLoseLeft());
        mine->setIsMove(theirs->getIsMove());
        mine->setTouchCount(theirs->getTouchCount());
        return mine;
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            bubbleTypes[r][c] = other.bubbleTypes[r][c];
            bubbles[r][c] = take(bubbles[r][c], other.bubbles[r][c]);
        }
    }
    // The loaded slot is the shooter's bubble except between a landing and the next load.
    const bool readyIsShooting = other.readyBubble == other.shootBubble;
    if (readyBubble != shootBubble) readyBubble = take(readyBubble, nullptr);
    shootBubble = take(shootBubble, other.shootBubble);
    readyBubble = readyIsShooting ? shootBubble : take(nullptr, other.readyBubble);
    nextBubble = take(nextBubble, other.nextBubble);

    stopMoves(baffle);
    baffle->setPosition(other.baffle->getPosition());

    for (int i = 0; i < kSquadMembers; ++i) {
        const auto place = static_cast<size_t>(i);
        const bool wanted = other.squadPresent.at(place);
        if (wanted == squadPresent.at(place)) continue;
        if (wanted) {
            squadPresent[place] = true;
            makeOuendanBody(i);
        } else {
            removeOuendanBody(i);
        }
    }
    for (fw::Node* node : removeList) node->removeFromParent();
    removeList.clear();

    luckyPoints = other.luckyPoints;
    comboCount = other.comboCount;
    rowCount = other.rowCount;
    shotDirection = other.shotDirection;
    isShooting = other.isShooting;
    sameCount = other.sameCount;
    boardBaseY = other.boardBaseY;
    scrollRows = other.scrollRows;
    canMoveDown = other.canMoveDown;
    isAllFalling = other.isAllFalling;
    isResidueSent = other.isResidueSent;
    luckyGiftPending = other.luckyGiftPending;
    settleTimer = other.settleTimer;
    // The counter shows 0 while the offer of more shots is up.
    setShotsLeft(std::max(other.shotsLeft, 0));
    shotsLeft = other.shotsLeft;
    colorList = other.colorList;
    colorListIndex = other.colorListIndex;
    distinctColors = other.distinctColors;
    touchState = other.touchState;
    basinLandings = other.basinLandings;
    endWaitTimer = other.endWaitTimer;

    // Idle, the level's scene shows no bubble mask (the one of a finished level stays).
    if (host_ && touchState == kTouchIdle && !isAllFalling) host_->removeBubbleMaskLayer();
    if (host_ && other.host_) host_->addLabelScore(other.host_->levelScore() - host_->levelScore());
}

void GameLayer::exchangeShooterPair() {
    if (!shootBubble || !nextBubble || readyBubble != shootBubble) return;
    const fw::Vec2 loadedAt = shootBubble->getPosition();
    const fw::Vec2 waitingAt = nextBubble->getPosition();
    std::swap(shootBubble, nextBubble);
    readyBubble = shootBubble;
    shootBubble->setPosition(loadedAt);
    nextBubble->setPosition(waitingAt);
}
