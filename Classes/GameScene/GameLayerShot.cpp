// One shot: the touch handling with the dotted aiming line, the count of shots left, the flight
// with its wall bounces, the stop tests, the landing that snaps the bubble into a cell, and the
// per-frame update that drives it all.
#include "Data/GameManager.h"
#include "GameScene/BoardGrid.h"
#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/LevelHost.h"
#include "Popups/MaskLayer.h"

#include "actions/Action.h"
#include "input/Touch.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"

#include <algorithm>

namespace {

constexpr int kOverlayZ = 1000;
constexpr float kAimAreaTop = 10000;
// Distance per update, not per second: the flight ignores the frame time. restingPoint uses the
// same step so that its prediction meets the same stop.
constexpr float kFlightStep = 25;
constexpr float kDotStep = 50;
constexpr int kShortLineDots = 8;
constexpr float kDotHitDistance = 54;
constexpr float kStopDistance = 64;
constexpr float kShakeDistance = 70;

fw::Size winSize() {
    return fw::Engine::getInstance()->getWinSize();
}

bool isInAimArea(fw::Vec2 point) {
    return point.y >= field::kShooterLineY && point.y <= kAimAreaTop;
}

}  // namespace

bool GameLayer::onTouchBegan(fw::Touch* touch, fw::Event*) {
    // A swap also leaves the state at kTouchAiming, so new touches are refused until that state is
    // reset.
    if (touchState == kTouchAiming || touchState == kTouchShooting) return false;
    if (touch->getLocation().y < field::kShooterLineY) {
        swapShooterBubbles();
        return false;
    }
    // The finger aims now; the keys' line comes back when a key aims again.
    keyAim.active = false;
    return true;
}

void GameLayer::onTouchMoved(fw::Touch* touch, fw::Event*) {
    touchState = kTouchAiming;
    aimAt(touch->getLocation());
}

void GameLayer::onTouchEnded(fw::Touch* touch, fw::Event*) {
    fireAt(touch->getLocation());
}

void GameLayer::swapShooterBubbles() {
    touchState = kTouchAiming;
    changeBubble();
}

bool GameLayer::aimAt(fw::Vec2 point) {
    removeAimLine();
    if (!isInAimArea(point)) return false;
    makeLine((point - shooterPoint()).getNormalized());
    setWaitBubbleRotate(point);
    return true;
}

void GameLayer::fireAt(fw::Vec2 point) {
    touchState = kTouchShooting;
    removeAimLine();
    // A release outside the aim area cancels the shot before it is counted or the item mask goes
    // up.
    if (!isInAimArea(point)) {
        touchState = kTouchIdle;
        return;
    }
    if (host_) host_->createItemMaskLayer();
    showEasyZarnieAnimation();
    changeAllBubbleCount();
    sendMyBubble((point - shooterPoint()).getNormalized());
}

void GameLayer::onTouchCancelled(fw::Touch*, fw::Event*) {
    removeAimLine();
    touchState = kTouchIdle;
}

void GameLayer::removeAimLine() {
    if (fw::Node* line = getChildByTag(kAimLineTag)) removeChild(line, true);
}

// Item bubbles cost no shot. An ordinary one takes shotsLeft from 1 to 0 through setShotsLeft;
// from 0 it becomes -1, which brings up the offer of more shots instead.
void GameLayer::changeAllBubbleCount() {
    const int left = board::isItemBubble(shootBubble->getType()) ? shotsLeft : shotsLeft - 1;
    if (left < 0) {
        // The counter keeps showing 0 while the offer of more shots is up.
        shotsLeft = left;
        showLastShot();
        if (host_) host_->showAddBubbleLayer();
        return;
    }
    setShotsLeft(left);
}

// Only records the launch; flyShootBubble does the moving, driven by update. The direction must
// have length 1, as it is multiplied by kFlightStep.
void GameLayer::sendMyBubble(fw::Vec2 direction) {
    shotDirection = direction;
    isShooting = true;
}

bool GameLayer::isCollideBorder() {
    return isAtSideWall(shootBubble->getPositionX());
}

bool GameLayer::isAtSideWall(float x) const {
    return field::isAtSideWall(x, winSize().width);
}

void GameLayer::setWaitBubbleRotate(fw::Vec2 point) {
    const fw::Vec2 v = point - shooterPoint();
    shootBubble->setRotation(v.getAngle(fw::Vec2(0, 1)) * kDegreesPerRadian);
}

// Compares squared distances. With a limit of 64 the bound is 4096: an offset of (45, 45) gives
// 4050 and counts as near, while (40, 50) gives 4100 and does not. The inclusive flag decides the
// exact tie.
bool GameLayer::isNearBoardBubble(fw::Vec2 point, float distance, bool inclusive) const {
    const float limit = distance * distance;
    for (int r = 0; r < rowCount; ++r) {
        for (const Bubble* bubble : bubbles[r]) {
            if (!bubble) continue;
            const fw::Vec2 d = bubble->getPosition() - point;
            const float squared = d.x * d.x + d.y * d.y;
            if (squared < limit || (inclusive && squared == limit)) return true;
        }
    }
    return false;
}

// Steps a point along the path two flight steps at a time, mirroring it at the walls. The first
// dot sits 100 from the shooter, so the eight dots of the short line end at 450 along the path.
void GameLayer::makeLine(fw::Vec2 direction) {
    fw::Node* line = fw::Node::create();
    addChild(line, kOverlayZ, kAimLineTag);
    const bool longLine = GameManager::getInstance()->levelItemChosen[0];
    fw::Vec2 d = direction;
    fw::Vec2 p = shooterPoint() + d * kDotStep;
    int dots = 0;
    while (p.y < kAimAreaTop) {
        // Tests the point reached by the previous step, so the line still includes the dot that
        // comes within range of a bubble and ends there.
        if (isNearBoardBubble(p, kDotHitDistance, true)) break;
        if (isAtSideWall(p.x)) d.x = -d.x;
        p += d * kDotStep;
        if (p.y > baffle->getPositionY()) break;
        if (!longLine) {
            if (dots >= kShortLineDots) break;
            ++dots;
        }
        fw::Sprite* dot = fw::Sprite::createWithSpriteFrameName("pointLine.png");
        dot->setPosition(p);
        line->addChild(dot);
    }
    // Gets the launch direction, since bounces may have flipped d.
    markLosingAim(line, direction);
}

bool GameLayer::checkMoveBubbleIsStop() {
    return stopsAt(shootBubble->getPosition(), shootBubble->getBoundingBox(),
                   shootBubble->getType());
}

// Shared by the real flight and restingPoint so that both stop under the same rules. The bar stops
// every type; a Rocket otherwise passes bubbles and stops only above its own ceiling, while the
// rest stop at the ceiling or closer than kStopDistance to a board bubble.
bool GameLayer::stopsAt(fw::Vec2 centre, const fw::Rect& box, BubbleType type) const {
    if (baffle->getBoundingBox().intersectsRect(box)) return true;
    const float height = winSize().height;
    if (type == Rocket) return centre.y > field::rocketCeilingY(height);
    if (centre.y >= field::ceilingY(height)) return true;
    return isNearBoardBubble(centre, kStopDistance, false);
}

// Plays the flight ahead without moving the bubble, in the order flyShootBubble uses: flip at a
// wall, step, test. A change to one must be made in the other or the prediction drifts. The rest
// point is written only when true is returned.
bool GameLayer::restingPoint(fw::Vec2 direction, fw::Vec2& rest) const {
    // Far more steps than a flight up the screen takes, bounces and all.
    constexpr int kMostSteps = 1000;
    fw::Vec2 d = direction;
    fw::Vec2 at = shootBubble->getPosition();
    fw::Rect box = shootBubble->getBoundingBox();
    for (int step = 0; step < kMostSteps; ++step) {
        if (isAtSideWall(at.x)) d.x = -d.x;
        at += d * kFlightStep;
        // stopsAt tests the bar against the box, so the box has to travel with the centre.
        box.origin += d * kFlightStep;
        if (stopsAt(at, box, shootBubble->getType())) {
            rest = at;
            return true;
        }
    }
    return false;
}

bool GameLayer::isLosingLanding(fw::Vec2 centre) const {
    const board::Cell cell = landingCell(centre);
    // A landing in row 0 already loses, as does one whose centre is under kLosingLineY, whatever
    // its cell.
    return centre.y < kLosingLineY || cell.row <= 0 || cell.row >= board::kRows;
}

// The flight comes first so that bubbles it cuts loose have bodies in this frame's physics step.
// That step destroys the body of a bubble landed below y 50 before removeMoreBubbleSprite drops
// the node the body refers to.
void GameLayer::update(float dt) {
    updateKeyAim();
    flyShootBubble();
    box2DInUpdate(dt);
    removeMoreBubbleSprite();
}

void GameLayer::flyShootBubble() {
    if (!isShooting) return;
    if (!isFlightMaskShown) {
        flightMask = MaskLayer::createMaskLayer();
        addChild(flightMask, kOverlayZ);
        isFlightMaskShown = true;
    }
    if (isCollideBorder()) shotDirection.x = -shotDirection.x;
    shootBubble->setPosition(shootBubble->getPosition() + shotDirection * kFlightStep);
    if (shootBubble->getType() == Rocket) findRokectTouchBubble();
    if (checkMoveBubbleIsStop()) landShootBubble();
}

// The cell a landing bubble takes: the cell under its centre, or, should that one be taken
// already (a glancing arrival near a cell corner), the free neighbour nearest to the centre,
// so that no board bubble is ever overwritten.
board::Cell GameLayer::landingCell(fw::Vec2 centre) const {
    const board::Cell cell = board::cellAt(centre, boardBaseY);
    // A cell off the grid is returned as it is, and so is a taken one with no free neighbour; the
    // caller has to check before placing.
    if (!board::isInGrid(cell.row, cell.col) || !bubbles[cell.row][cell.col]) return cell;
    board::Cell best = cell;
    float bestDistance = 0;
    for (const board::Cell& n : board::neighbours(cell.row, cell.col)) {
        if (!board::isPlayable(n.row, n.col) || bubbles[n.row][n.col]) continue;
        const float distance = getPostionByRowAndCol(n.row, n.col).distance(centre);
        // While best still equals cell there is no candidate yet, so the first free neighbour is
        // taken whatever its distance.
        if (best == cell || distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

void GameLayer::landShootBubble() {
    sameCount = 0;
    isShooting = false;
    if (isFlightMaskShown) {
        flightMask->removeFromParent();
        flightMask = nullptr;
        isFlightMaskShown = false;
    }
    const BubbleType type = shootBubble->getType();
    if (type == Rocket) {
        afterCleanSuccessBubble();
    } else {
        const fw::Vec2 centre = shootBubble->getPosition();
        const board::Cell cell = landingCell(centre);
        if (isLosingLanding(centre) && host_) host_->createOverLayer(LostReason::LowLanding);
        // Off the grid there is no cell to take; the lost popup is already on its way.
        if (board::isInGrid(cell.row, cell.col) && !bubbles[cell.row][cell.col]) {
            placeBubble(cell.row, cell.col, type);
            resolveLanding(cell.row, cell.col, type);
        }
    }
    // Kept until now because clearing and shaking still read its type and position.
    shootBubble->removeFromParent();
    shootBubble = nullptr;
    createNewBubble();
    if (host_) host_->removeItemMaskLayer();
    showLosingLine();
}

// Item bubbles take the success path whatever they marked. For the others sameCount must reach 3;
// a count of 2 resets the combo through afterCleanFailBubble.
void GameLayer::resolveLanding(int row, int col, BubbleType type) {
    switch (type) {
        case Bomb:
            findBombSameBubble(row, col);
            afterCleanSuccessBubble();
            return;
        case CleanRow:
            findCleanRowBubble(row, col);
            afterCleanSuccessBubble();
            return;
        case SameColor:
            findColorSameBubble(row, col);
            afterCleanSuccessBubble();
            return;
        default:
            findTheSameBubble(row, col, type);
            // Must run before the clear, which may null the very cell this call dereferences.
            findBubbleForAction(row, col);
            if (sameCount > 2)
                afterCleanSuccessBubble();
            else
                afterCleanFailBubble();
            sameCount = 0;
    }
}

void GameLayer::findBubbleForAction(int row, int col) {
    const fw::Vec2 centre = bubbles[row][col]->getPosition();
    const fw::Vec2 arriving = shootBubble->getPosition();
    for (auto& cells : bubbles) {
        for (Bubble* bubble : cells) {
            if (!bubble) continue;
            const fw::Vec2 d = bubble->getPosition() - centre;
            if (d.x * d.x + d.y * d.y >= kShakeDistance * kShakeDistance) continue;
            bubble->runAction(getShakeAction((arriving - bubble->getPosition()).getNormalized()));
        }
    }
}

fw::FiniteTimeAction* GameLayer::getShakeAction(fw::Vec2 direction) {
    // The two moves cancel out, so a shaken bubble ends where it began.
    return fw::Sequence::create(
        {fw::MoveBy::create(0.1f, direction * -10), fw::MoveBy::create(0.1f, direction * 10)});
}

void GameLayer::removeMoreBubbleSprite() {
    // Collects first and detaches later, since removing a child here would change the list being
    // walked.
    for (fw::Node* child : getChildren())
        if (child->getTag() == kBubbleTag && child->getPositionY() < 50)
            removeList.push_back(child);
    // A node listed twice in one frame must be removed only once.
    std::sort(removeList.begin(), removeList.end());
    // std::unique drops only adjacent repeats, hence the sort by pointer.
    removeList.erase(std::unique(removeList.begin(), removeList.end()), removeList.end());
    for (fw::Node* node : removeList) node->removeFromParent();
    removeList.clear();
}
