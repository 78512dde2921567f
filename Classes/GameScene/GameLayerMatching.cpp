// What a landed shot does to the board: the group search, clearing and its score, the hanging
// check that cuts bubbles loose, the end of the level, the combo and lucky meter, and scrolling.
#include "Data/GameManager.h"
#include "Data/MusicManager.h"
#include "GameScene/BoardGrid.h"
#include "GameScene/GameLayer.h"
#include "GameScene/LevelHost.h"
#include "Popups/MaskLayer.h"

#include "actions/Action.h"
#include "base/Numbers.h"
#include "scene/Engine.h"

#include <cstdlib>

namespace {

constexpr int kLevelEndHeldBubbles = 5;
constexpr float kScrollSeconds = 0.2f;
// Below this height the ceiling bar stops the board from coming down any further.
constexpr float kLowestBaffleForScrollDown = 800;
constexpr int kMaskZ = 1000;

// Row n-1 of the table holds the points per bubble for a group of n, and larger groups share the
// last row: with 10 rows, clearing 4 reads row 3 and clearing 14 reads row 9. A count of 0 also
// takes the last row, as it would otherwise index row -1.
int clearScorePerBubble(int cleared) {
    const auto& table = GameManager::getInstance()->cleanBubbleScoreTable;
    if (table.empty()) return 0;
    const bool useLastRow = cleared == 0 || cleared > static_cast<int>(table.size());
    return cellInt(table[useLastRow ? table.size() - 1 : cleared - 1], "score");
}

bool isEmptyRow(Bubble* const* row) {
    for (int c = 0; c < board::kCols; ++c)
        if (row[c]) return false;
    return true;
}

}  // namespace

// The same flag doubles as the visited mark: a bubble already marked is refused, so sameCount
// takes each one once. The flags must be clear beforehand, which revertBubbleState sees to after a
// shot.
void GameLayer::findTheSameBubble(int row, int col, BubbleType type) {
    auto join = [this, type](int r, int c) {
        Bubble* bubble = bubbles[r][c];
        if (!bubble || bubble->getType() != type || bubble->getIsSame()) return false;
        bubble->setIsSame(true);
        ++sameCount;
        return true;
    };
    board::floodFill(row, col, join);
}

// Marked bubbles leave the grid at once, but their nodes are only made invisible and queued;
// removeMoreBubbleSprite detaches them at the end of the frame.
void GameLayer::removeTheSameBubble() {
    std::vector<fw::Vec2> points;
    for (auto& cells : bubbles) {
        for (Bubble*& bubble : cells) {
            if (!bubble || !bubble->getIsSame()) continue;
            points.push_back(bubble->getPosition());
            bubble->setOpacity(0);
            removeList.push_back(bubble);
            bubble = nullptr;
        }
    }
    const int cleared = static_cast<int>(points.size());
    const int perBubble = clearScorePerBubble(cleared);
    // Multiplied as long long so that a large table value cannot overflow int before the clamp.
    addScore(fw::clampToInt(static_cast<long long>(cleared) * perBubble));

    const BubbleType shot = shootBubble->getType();
    for (const fw::Vec2& point : points) {
        makeScoreUpFadeIn(point, perBubble, "Font/rw-zzzzz-3.png", 20, 26);
        if (shot == Bomb)
            playEffectArmature("zhadan", point);
        else if (shot == SameColor || shot == Rocket)
            playEffectArmature("xiaochu2", point);
        else if (shot != CleanRow)
            playEffectArmature("xiaochu1", point);
    }
    if (shot == CleanRow && !points.empty()) {
        const float width = fw::Engine::getInstance()->getWinSize().width;
        playEffectArmature("hengpaixiaochu", fw::Vec2(width / 2, points.back().y));
    }
}

// The check runs on row bits copied from the board and writes its result back once, which keeps
// a full board's check cheap.
void GameLayer::checkDownBubble() {
    // The board's bubbles as the hanging check sees a grid: a held bubble has its pass flag.
    struct Grid {
        Bubble* const (&cells)[kRows][kCols];
        bool occupied(int r, int c) const { return cells[r][c] != nullptr; }
        bool held(int r, int c) const { return cells[r][c]->getIsPass(); }
        void hold(int r, int c) { cells[r][c]->setIsPass(true); }
    } grid{bubbles};
    board::markHeld(grid, rowCount);
}

int GameLayer::checkResidueBubble() {
    int held = 0;
    for (const auto& cells : bubbles)
        for (const Bubble* bubble : cells)
            if (bubble && bubble->getIsPass()) ++held;
    return held;
}

// Sets the flag to false: with no bubble counted as held, the next addBox2dBody turns the whole
// board loose.
void GameLayer::allBubbleSetIsPassTrue() {
    for (auto& cells : bubbles)
        for (Bubble* bubble : cells)
            if (bubble) bubble->setIsPass(false);
}

void GameLayer::revertBubbleState() {
    for (auto& cells : bubbles) {
        for (Bubble* bubble : cells) {
            if (!bubble) continue;
            bubble->setIsSame(false);
            bubble->setIsPass(false);
        }
    }
}

// Clearing comes before the hanging check so that bubbles lose the support of cleared ones. The
// flags that check sets are read by the residue count and addBox2dBody, so revertBubbleState must
// come last.
void GameLayer::afterCleanSuccessBubble() {
    MusicManager::getInstance()->playEffectByEnum(ClearEffect);
    ++comboCount;
    const bool rocket = shootBubble->getType() == Rocket;
    if (!rocket) {
        removeTheSameBubble();
        makeComboLabel();
        joinNextOuendan();
    }
    checkDownBubble();
    if (checkResidueBubble() <= kLevelEndHeldBubbles) dropWholeBoard();

    if (!rocket) {
        // comboCount already includes this shot, so a first clear earns 5 points and the second in
        // a row 10.
        addLuckyPoints(5 * comboCount);
        tryLuckyReward();
    }
    addBox2dBody();

    if (canMoveDown) {
        if (baffle->getPositionY() < kLowestBaffleForScrollDown) {
            canMoveDown = false;
        } else {
            const int emptyRows = getIsMoveDownCount();
            // With scrollRows 0 and rows 10 to 12 empty below a filled row 13, the count is 3 and
            // the board comes down 5 rows, which leaves row 13 eight rows above the new scrollRows
            // of 5.
            if (emptyRows > 0) moveTheBubbleByCount(-(emptyRows + 2));
        }
    }
    revertBubbleState();
}

void GameLayer::dropWholeBoard() {
    // This mask stays: the next bubble's load puts up and takes down a mask of its own.
    if (host_) host_->createBubbleMaskLayer();
    allBubbleSetIsPassTrue();
    isAllFalling = true;
    addChild(MaskLayer::createMaskLayer(), kMaskZ);
    canMoveDown = false;
    // Ends a scroll still under way, which would otherwise move the bar at the same time as the
    // MoveTo.
    baffle->stopAllActions();
    baffle->runAction(
        fw::MoveTo::create(0.2f, fw::Vec2(fw::Engine::getInstance()->getWinSize().width / 2, 500)));
}

void GameLayer::afterCleanFailBubble() {
    comboCount = 0;
    addLuckyPoints(1);
    const int place = getNowOuendanIndex();
    // The member sent away is the one before the first free place: with places 0 and 1 filled,
    // place is 2 and member 1 leaves.
    if (place != 0) removeOuendanBody(place - 1);
    tryLuckyReward();
    // This only arms the scroll: the board comes down after a later clearing shot.
    if (baffle->getPositionY() >= kLowestBaffleForScrollDown) canMoveDown = true;
    if (getIsMoveUp() == 1) moveTheBubbleByCount(1);
    revertBubbleState();
}

void GameLayer::tryLuckyReward() {
    if (luckyGiftPending || lrand48() % 2 == 1)
        makeLucyBubble();
    else
        beforeMakeFixedLucyGift();
}

void GameLayer::moveTheBubbleByCount(int rows) {
    const fw::Vec2 offset(0, static_cast<float>(board::kRowPitch * rows));
    for (auto& cells : bubbles)
        for (Bubble* bubble : cells)
            if (bubble) bubble->runAction(fw::MoveBy::create(kScrollSeconds, offset));
    baffle->runAction(fw::MoveBy::create(kScrollSeconds, offset));
    // The base moves at once while the bubbles take kScrollSeconds to arrive, so cells worked out
    // from boardBaseY already fit the board's final place.
    boardBaseY = static_cast<float>(boardBaseY + board::kRowPitch * rows);
    scrollRows -= rows;
}

int GameLayer::lowestRow() const {
    for (int r = 0; r < board::kRows; ++r)
        if (!isEmptyRow(bubbles[r])) return r;
    return -1;
}

// Rows beyond the grid hold nothing and count as empty.
int GameLayer::getIsMoveDownCount() {
    int empty = 0;
    for (int r = scrollRows + 10; r < board::kRows; ++r) {
        if (r >= 0 && !isEmptyRow(bubbles[r])) break;
        ++empty;
    }
    return empty;
}

// The row tested keeps to one height on the screen: with scrollRows 3 it is row 9, and after a
// move of one row up scrollRows is 2 and row 8 is tested.
int GameLayer::getIsMoveUp() {
    const int r = scrollRows + 6;
    return r >= 0 && r < board::kRows && !isEmptyRow(bubbles[r]) ? 1 : 0;
}
