// The four item bubbles: the item buttons, loading an item into the shooter, and what each item
// bubble destroys when it lands or while it flies.
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "GameScene/BoardGrid.h"
#include "GameScene/GameLayer.h"
#include "GameScene/LevelHost.h"
#include "Popups/MaskLayer.h"

#include "actions/Action.h"

#include <array>

namespace {

// Item button k loads this kind of bubble.
constexpr std::array<BubbleType, 4> kItemBubbles = {CleanRow, Rocket, SameColor, Bomb};
constexpr int kItemMaskZ = 1000;
constexpr float kItemMaskSeconds = 0.8f;
// Reaches the six neighbours (60 px) and the next ring (about 103.9 and 120 px), no farther.
constexpr float kBombReach = 124;
// The rocket hits with a square of this side at the lower left of its picture.
constexpr float kRocketHitSide = 20;

// The two cells above a cell, left one first.
std::array<board::Cell, 2> upperNeighbours(int row, int col) {
    const int shift = row % 2;
    return {{{row + 1, col - 1 + shift}, {row + 1, col + shift}}};
}

}  // namespace

void GameLayer::itemClickButton(int index) {
    if (touchState != kTouchIdle) return;
    if (shootBubble && board::isItemBubble(shootBubble->getType())) return;
    playButtonEffect();
    if (index < 0 || index >= static_cast<int>(kItemBubbles.size())) return;

    if (progress().useItemBubble(index) != Outcome::Done) {
        if (host_) host_->showItemGifeLayer();
        return;
    }
    initItemLabel(nullptr);
    createItemBubbleById(kItemBubbles[index]);

    MaskLayer* mask = MaskLayer::createMaskLayer();
    addChild(mask, kItemMaskZ);
    runAction(
        fw::Sequence::create({fw::DelayTime::create(kItemMaskSeconds),
                              fw::CallFunc::create([this, mask] { removeMaskLayer(mask); })}));
}

void GameLayer::createItemBubbleById(BubbleType type) {
    Bubble* item = Bubble::createBubble(type);
    addChild(item, 0);
    if (readyBubble) {
        item->setPosition(readyBubble->getPosition());
        readyBubble->removeFromParent();
    } else {
        item->setPosition(shooterPoint());
    }
    readyBubble = item;
    shootBubble = item;
}

void GameLayer::removeMaskLayer(MaskLayer* mask) {
    mask->removeFromParent();
}

void GameLayer::findBombSameBubble(int row, int col) {
    const fw::Vec2 centre = getPostionByRowAndCol(row, col);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            Bubble* bubble = bubbles[r][c];
            if (bubble && getPostionByRowAndCol(r, c).distance(centre) < kBombReach)
                bubble->setIsSame(true);
        }
    }
}

void GameLayer::findCleanRowBubble(int row, int col) {
    if (bubbles[row][col]) bubbles[row][col]->setIsSame(true);
    int target = row;
    for (const board::Cell& above : upperNeighbours(row, col))
        if (board::isPlayable(above.row, above.col) && bubbles[above.row][above.col])
            target = row + 1;
    for (Bubble* bubble : bubbles[target])
        if (bubble) bubble->setIsSame(true);
}

void GameLayer::findColorSameBubble(int row, int col) {
    if (bubbles[row][col]) bubbles[row][col]->setIsSame(true);
    const auto [upperLeft, upperRight] = upperNeighbours(row, col);
    const board::Cell order[] = {upperLeft, upperRight, {row, col + 1}, {row, col - 1}};
    for (const board::Cell& cell : order) {
        if (!board::isPlayable(cell.row, cell.col) || !bubbles[cell.row][cell.col]) continue;
        findTheSameBubble(cell.row, cell.col, bubbles[cell.row][cell.col]->getType());
        return;
    }
}

void GameLayer::findRokectTouchBubble() {
    fw::Rect hit = shootBubble->getBoundingBox();
    hit.size = fw::Size(kRocketHitSide, kRocketHitSide);
    for (auto& cells : bubbles) {
        for (Bubble*& bubble : cells) {
            if (!bubble || !hit.intersectsRect(bubble->getBoundingBox())) continue;
            playEffectArmature("xiaochu2", bubble->getPosition());
            bubble->removeFromParent();
            bubble = nullptr;
        }
    }
}
