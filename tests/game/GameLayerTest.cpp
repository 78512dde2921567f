/*
 * Plays levels on the headless engine through simulated touches and direct calls, and checks the
 * board, counters, popups and dump against exact values. Templates, level table entries and chosen
 * items are set before the start, because the level takes them in as it is created. Most tests
 * then empty the board, place the few bubbles their case needs and load a colour. A shot goes
 * through aim and touchUp, and fire adds the wait for the next bubble, so what follows it sees a
 * landed shot. Rows count upwards, so a shot from below meets the lowest row first.
 */
#include "App/LoginScene.h"
#include "Data/GameManager.h"
#include "Data/RandomStream.h"
#include "GameScene/BoardGrid.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameOverLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/ItemLayer.h"
#include "HeadlessTest.h"
#include "LevelFixture.h"
#include "Popups/GiftLayer.h"

#include "platform/Dump.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// A level without a guide tip, whose layout the tests replace with their own templates.
constexpr int kTestLevel = leveltest::kLevel;
// Shares its x of 320 with the shooter at (320, 155), so the shot flies vertically and meets no
// side wall.
const fw::Vec2 kStraightUp(320, 700);

// The board of the small template "9001": rows 8 … 10, top row 10, ceiling bar above row 10.
class GameLayerTest : public leveltest::LevelFixture {
protected:
    // Takes effect only for levels created afterwards, so call it before start. Several template
    // ids are joined with #.
    void setTemplates(const std::string& ids, int level = kTestLevel) {
        config->modeSetSingleTable.at(level)["IndexGroupID"] = ids;
    }

    // Changes only the type of the bubble already in the shooter; the next bubble and the shot
    // counter stay as they are.
    void load(BubbleType type) { layer->getShootBubble()->setType(type); }

    // A full top row of colour 1 holding a pair of colour 2 at (10, 4) and (10, 5), and a shot of
    // colour 2 loaded: fired straight up, it lands under the pair and clears the three.
    void startWithAPairToComplete() {
        // The order matters: the level must exist before its board can be emptied, and the pair
        // goes in last because it takes over two cells of the filled row. Eight bubbles of colour
        // 1 remain after the clear, enough for the level to go on.
        start();
        clearBoard();
        fillRows(10, 10, Color1);
        put(10, 4, Color2);
        put(10, 5, Color2);
        load(Color2);
    }

    void aim(fw::Vec2 at) {
        touchDown(at.x, at.y);
        touchMove(at.x, at.y);
    }

    // Fires at a point and waits until the next bubble is in the shooter.
    void fire(fw::Vec2 at = kStraightUp) {
        aim(at);
        touchUp(at.x, at.y);
        // Both conditions are needed, as the end of the flight alone does not mean that the touch
        // state is idle again. The wait gives up after 600 frames; the failed assertion then
        // leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(advanceUntil(
            [this] { return !layer->getIsShooting() && layer->getTouchState() == kTouchIdle; },
            600));
    }

    // How many popups of a kind the level scene holds.
    template <class Popup>
    int shown() const {
        // Counts direct children of the scene only; a popup nested deeper would be missed.
        int count = 0;
        for (const fw::Node* child : scene->getChildren())
            if (dynamic_cast<const Popup*>(child)) ++count;
        return count;
    }

    // The table row is the group size minus one and its score is per bubble, so three cleared
    // bubbles give 3 times the score in row 2. The count must be at least 1.
    int clearScore(int cleared) const {
        return cleared *
               std::atoi(config->cleanBubbleScoreTable.at(cleared - 1).at("score").c_str());
    }
};

// --- level start ----------------------------------------------------------------------------

TEST_F(GameLayerTest, TemplateLinesFillTheBoardFromTheBottomUp) {
    start();
    // The count is the top row's index plus one: the three template lines fill rows 8 to 10, which
    // makes 11, although rows 0 to 7 are empty.
    EXPECT_EQ(layer->getRowCount(), 11);
    EXPECT_EQ(type(8, 0), 3);
    EXPECT_EQ(type(8, 2), 3);
    EXPECT_EQ(type(9, 0), 2);
    EXPECT_EQ(type(10, 1), 1);
    EXPECT_EQ(type(7, 0), 0);
    EXPECT_TRUE(layer->getBubbles()[9][0]->getIsLoseLeft());
    EXPECT_FALSE(layer->getBubbles()[8][0]->getIsLoseLeft());
    EXPECT_FLOAT_EQ(layer->getBaffle()->getPositionY(), layer->getPostionByRowAndCol(10, 0).y + 20);
}

// Five columns separate x 320 in column 4 from x 620 in column 9, so columns are 60 apart and this
// bubble, centred 20 from the edge at 640, reaches past it. A search started on it must not even
// count the bubble itself.
TEST_F(GameLayerTest, BubbleInColumnTenOfAnOddRowStandsOutsideEveryGroup) {
    start();
    ASSERT_EQ(type(9, 9), 5);
    EXPECT_FLOAT_EQ(layer->getBubbles()[9][9]->getPositionX(), 620);
    layer->findTheSameBubble(9, 9, Color5);
    EXPECT_EQ(layer->getSameCount(), 0);
}

TEST_F(GameLayerTest, StackedTemplatesBeyondTheBoardLeaveTheirTopLinesOut) {
    setTemplates("9002#9003");
    start();
    // The board ends at 50 rows, so the surplus lines are dropped with a single log line. Row 49
    // being full shows that the cut comes at the limit and not earlier.
    EXPECT_EQ(layer->getRowCount(), 50);
    EXPECT_EQ(countLogLines("left out"), 1);
    for (int c = 0; c < 10; ++c) EXPECT_NE(type(49, c), 0);
}

TEST_F(GameLayerTest, CeilingBarOverAnEmptyTopRowSitsWhereItsCentresWouldBe) {
    setTemplates("9004");
    start();
    // The empty top line does not count as a row, yet the bar still sits 20 above the centres of
    // row 9, the highest row counted.
    EXPECT_EQ(layer->getRowCount(), 10);
    EXPECT_FLOAT_EQ(layer->getBaffle()->getPositionY(), layer->getPostionByRowAndCol(9, 0).y + 20);
}

TEST_F(GameLayerTest, ColourListComesInOrderThenFromItsDistinctColours) {
    config->ballListTable.push_back({{"ColorList", "1#2#2#3"}});
    // List ids start at 10001, so 10000 plus the table size after the push names the row just
    // added.
    config->modeSetSingleTable.at(kTestLevel)["BallList"] =
        std::to_string(10000 + config->ballListTable.size());
    start();
    EXPECT_EQ(layer->getShootBubble()->getType(), 1);
    EXPECT_EQ(layer->getNextBubble()->getType(), 2);
    EXPECT_EQ(layer->getDistinctColors(), (std::vector<int>{1, 2, 3}));
    std::vector<int> next;
    for (int i = 0; i < 40; ++i) {
        layer->createNewBubble();
        next.push_back(layer->getNextBubble()->getType());
    }
    // The shooter and the next bubble used up 1 and 2 of the list 1, 2, 2, 3, so the first two new
    // bubbles must be 2 and 3. After that the list is spent and the draw is random among its
    // distinct colours.
    EXPECT_EQ(next[0], 2);
    EXPECT_EQ(next[1], 3);
    for (size_t i = 2; i < next.size(); ++i) EXPECT_TRUE(next[i] >= 1 && next[i] <= 3);
}

// Covers, in turn, a colour list with a single entry, a list id without a row, a level index one
// past the table, and four bad shot counts. Each must give a null scene and leave the last scene
// unchanged.
TEST_F(GameLayerTest, LevelWithoutItsDataDoesNotStart) {
    config->lastScene = 0;
    config->ballListTable.push_back({{"ColorList", "4"}});
    config->modeSetSingleTable.at(kTestLevel)["BallList"] =
        std::to_string(10000 + config->ballListTable.size());
    EXPECT_EQ(GameScene::createGameScene(kTestLevel), nullptr);
    config->modeSetSingleTable.at(kTestLevel)["BallList"] = "10999";
    EXPECT_EQ(GameScene::createGameScene(kTestLevel), nullptr);
    EXPECT_EQ(GameScene::createGameScene(static_cast<int>(config->modeSetSingleTable.size())),
              nullptr);
    // Points back to a usable list, so that the shot count is the only thing wrong in the loop
    // below.
    config->modeSetSingleTable.at(kTestLevel)["BallList"] = "10001";
    for (const char* shots : {"", "0", "-3", "lots"}) {
        config->modeSetSingleTable.at(kTestLevel)["Balls"] = shots;
        EXPECT_EQ(GameScene::createGameScene(kTestLevel), nullptr) << shots;
    }
    // Three failed starts above and four in the loop make seven; only the four from the loop name
    // the shot count.
    EXPECT_EQ(countLogLines("cannot start"), 7);
    EXPECT_EQ(countLogLines("\"Balls\" is missing or not positive"), 4);
    EXPECT_EQ(config->lastScene, 0);
}

// Every shot left over is fired when the level is won: a count no level has is cut down.
TEST_F(GameLayerTest, AHugeShotCountIsCutToWhatTheCounterShows) {
    // This is the largest 32-bit int, and the extra shots item is chosen as well: adding its ten
    // shots before cutting the count would overflow.
    config->modeSetSingleTable.at(kTestLevel)["Balls"] = "2147483647";
    config->levelItemChosen[2] = true;
    EXPECT_EQ(start(kTestLevel)->getShotsLeft(), 999);
    EXPECT_EQ(countLogLines("more than any level has"), 1);
}

TEST_F(GameLayerTest, GuideTipShowsForTwoSecondsOnTheFirstStartOnly) {
    // Recognises the tip by its z order of 10000 and reads the scene anew at each call, so it
    // follows the scene changes below.
    auto tipShown = [this] {
        for (fw::Node* child : scene->gameLayer->getChildren())
            if (child->getLocalZOrder() == 10000) return true;
        return false;
    };
    setTemplates("9001", 2);
    scene = GameScene::createGameScene(2);
    runScene(scene);
    EXPECT_TRUE(tipShown());
    // At 60 frames a second, 125 frames are about 2.08 seconds, just past the tip's time.
    advance(125);
    EXPECT_FALSE(tipShown());
    EXPECT_EQ(fw::KeyValueStore::getInstance()->getIntegerForKey("GuideKey2", 0), 1);
    scene = GameScene::createGameScene(2);
    runScene(scene);
    EXPECT_FALSE(tipShown());
    scene = GameScene::createGameScene(kTestLevel);
    runScene(scene);
    EXPECT_FALSE(tipShown());
}

// --- aiming, swapping, firing ---------------------------------------------------------------

TEST_F(GameLayerTest, TouchBelowTheShooterLineSwapsAndRefusesASecondTouch) {
    start();
    Bubble* loaded = layer->getShootBubble();
    Bubble* waiting = layer->getNextBubble();
    // A height of 200 lies below the shooter line, so the touch swaps. The state is the same as
    // while aiming, which is why the missing dots are checked too.
    touchDown(320, 200);
    EXPECT_EQ(layer->getTouchState(), kTouchAiming);
    EXPECT_TRUE(aimDots().empty());
    // Comes while the first swap is still running. If it were accepted, the bubbles would end up
    // back in their first places and the checks below would fail.
    touchDown(320, 200, 1);
    advance(10);
    EXPECT_EQ(layer->getTouchState(), kTouchIdle);
    EXPECT_EQ(layer->getShootBubble(), waiting);
    EXPECT_EQ(layer->getNextBubble(), loaded);
    EXPECT_EQ(layer->getShootBubble()->getPosition(), fw::Vec2(320, 155));
}

TEST_F(GameLayerTest, AimingStraightUpDrawsEightDots) {
    start();
    clearBoard();
    aim(kStraightUp);
    const std::vector<fw::Vec2> dots = aimDots();
    ASSERT_EQ(dots.size(), 8u);
    for (size_t i = 0; i < dots.size(); ++i) {
        EXPECT_FLOAT_EQ(dots[i].x, 320);
        // The first dot is 100 above the shooter's 155 and the others follow every 50, so the
        // eighth stands at 605.
        EXPECT_NEAR(dots[i].y, 255 + 50 * i, 1e-3);
    }
}

TEST_F(GameLayerTest, LongAimingLineRunsUpToTheCeilingBar) {
    config->levelItemChosen[0] = true;
    start();
    clearBoard();
    aim(kStraightUp);
    const std::vector<fw::Vec2> dots = aimDots();
    ASSERT_FALSE(dots.empty());
    EXPECT_LT(dots.back().y, layer->getBaffle()->getPositionY());
    // One more step of 50 would pass the bar, so the line stops at the last dot that fits and not
    // merely somewhere below it.
    EXPECT_GT(dots.back().y + 50, layer->getBaffle()->getPositionY());
    EXPECT_GT(dots.size(), 8u);
}

TEST_F(GameLayerTest, AimingLineAndShotBounceOffTheLeftWall) {
    start();
    clearBoard();
    // From (320, 155) this is 300 to the left and 300 up, exactly 45 degrees. Dot 5 is 350 along
    // the line, at x 320 − 247 = 73; dot 6 would be at about 37 without a bounce, so it has to lie
    // further right.
    const fw::Vec2 leftAt45(20, 455);
    aim(leftAt45);
    const std::vector<fw::Vec2> dots = aimDots();
    ASSERT_EQ(dots.size(), 8u);
    EXPECT_LT(dots[5].x, 80);
    EXPECT_GT(dots[6].x, dots[5].x);

    touchUp(leftAt45.x, leftAt45.y);
    float lowest = 1000, last = 0;
    bool turned = false;
    // Samples the flight frame by frame: the smallest x shows how near the wall the bubble came,
    // and any later x above it proves the turn.
    for (int frame = 0; frame < 40 && layer->getIsShooting(); ++frame) {
        const float x = layer->getShootBubble()->getPositionX();
        if (x < lowest) lowest = x;
        if (lowest < 80 && x > lowest) turned = true;
        last = x;
        advance();
    }
    EXPECT_LT(lowest, 80);
    EXPECT_TRUE(turned) << "last x " << last;
}

TEST_F(GameLayerTest, CancelledTouchDropsTheAim) {
    start();
    const int shots = layer->getShotsLeft();
    aim(kStraightUp);
    ASSERT_FALSE(aimDots().empty());
    touchCancel();
    EXPECT_TRUE(aimDots().empty());
    EXPECT_EQ(layer->getTouchState(), kTouchIdle);
    advance(5);
    EXPECT_FALSE(layer->getIsShooting());
    EXPECT_EQ(layer->getShotsLeft(), shots);
}

TEST_F(GameLayerTest, TouchEndingInTheShooterAreaFiresNothing) {
    start();
    const int shots = layer->getShotsLeft();
    aim(kStraightUp);
    // The aim itself was valid; only the height of the release decides here that no shot is fired
    // or counted.
    touchUp(320, 240);
    advance();
    EXPECT_EQ(layer->getTouchState(), kTouchIdle);
    EXPECT_FALSE(layer->getIsShooting());
    EXPECT_EQ(layer->getShotsLeft(), shots);
}

TEST_F(GameLayerTest, ShotsCounterGoesBelowZeroWithAnOfferAndStillFires) {
    start();
    layer->setShotsLeft(1);
    fire();
    EXPECT_EQ(layer->getShotsLeft(), 0);
    EXPECT_EQ(layer->getShotsLabel()->getString(), "0");
    // Does not use fire, because the counter, the offer and the flight are checked at the moment
    // of release.
    aim(kStraightUp);
    touchUp(kStraightUp.x, kStraightUp.y);
    EXPECT_EQ(layer->getShotsLeft(), -1);
    EXPECT_EQ(shown<GiftLayer>(), 1);
    EXPECT_TRUE(layer->getIsShooting());
}

TEST_F(GameLayerTest, ExtraShotsItemStartsTheCounterTenHigher) {
    const int balls = std::atoi(config->modeSetSingleTable.at(kTestLevel).at("Balls").c_str());
    config->levelItemChosen[2] = true;
    start();
    EXPECT_EQ(layer->getShotsLeft(), balls + 10);
    EXPECT_EQ(layer->getShotsLabel()->getString(), std::to_string(balls + 10));
}

TEST_F(GameLayerTest, ItemBubbleShotIsFree) {
    start();
    const int shots = layer->getShotsLeft();
    load(Bomb);
    layer->changeAllBubbleCount();
    EXPECT_EQ(layer->getShotsLeft(), shots);
}

// --- landing --------------------------------------------------------------------------------

TEST_F(GameLayerTest, ShotSnapsIntoTheCellUnderTheBoard) {
    start();
    clearBoard();
    fillRows(10, 10, Color1);
    load(Color3);
    fire();
    advance(15);
    // Straight up at x 320 the bubble stops under row 10 and takes cell (9, 4).
    EXPECT_EQ(type(9, 4), 3);
    EXPECT_EQ(layer->getBubbles()[9][4]->getTag(), 100);
    EXPECT_EQ(layer->getBubbles()[9][4]->getPosition(), layer->getPostionByRowAndCol(9, 4));
}

TEST_F(GameLayerTest, StopTestsForColoursAndRockets) {
    start();
    clearBoard();
    const fw::Vec2 near = put(9, 4, Color1)->getPosition();
    const float bar = layer->getBaffle()->getPositionY();
    struct Case {
        BubbleType shot;
        fw::Vec2 at;
        bool stops;
    };
    // The cases at x 560 and 100 are more than 200 away from the board bubble at x 320, so only
    // the bar or the height can stop them. With a height of 1136 the limits are 1056 for colours
    // and 1090 for rockets.
    const Case cases[] = {
        {Color2, near - fw::Vec2(0, 63.5f), true},   // closer than 64 to a board bubble
        {Color2, near - fw::Vec2(0, 64.5f), false},  //
        {Rocket, near - fw::Vec2(0, 10), false},     // rockets pass through bubbles
        {Color2, {560, bar - 25}, true},             // touches the ceiling bar
        {Color2, {560, bar - 35}, false},            //
        {Rocket, {560, bar - 25}, true},             //
        {Color2, {100, 1056}, true},                 // height − 80
        {Color2, {100, 1055}, false},                //
        {Rocket, {100, 1091}, true},                 // height − 46
        {Rocket, {100, 1089}, false},                //
    };
    for (const Case& c : cases) {
        load(c.shot);
        layer->getShootBubble()->setPosition(c.at);
        EXPECT_EQ(layer->checkMoveBubbleIsStop(), c.stops)
            << "type " << c.shot << " at " << c.at.x << "," << c.at.y;
    }
}

// A glancing arrival can end over a cell that is taken; the bubble then takes the nearest free
// neighbour and the bubble already there stays.
TEST_F(GameLayerTest, LandingOverATakenCellTakesTheNearestFreeNeighbour) {
    start();
    clearBoard();
    Bubble* resident = put(9, 4, Color1);
    load(Color3);
    // The offset is about 32 from the resident's centre. Of the free cells, (10, 5), half a column
    // right and one row up, is also about 32 away, while (9, 5) is about 40 away, so (10, 5) wins.
    layer->getShootBubble()->setPosition(resident->getPosition() + fw::Vec2(25, 20));
    // A zero direction keeps the bubble where it was placed, so it lands there at once.
    layer->sendMyBubble(fw::Vec2(0, 0));
    advance();
    EXPECT_EQ(layer->getBubbles()[9][4], resident);
    EXPECT_EQ(type(10, 5), 3);
}

TEST_F(GameLayerTest, BubbleReachingTheTopSnapsNearTheTop) {
    start();
    clearBoard();
    // Moves the bar out of reach, so that on the empty board only the height limit of 1056 can
    // stop the shot. Snapping to a row may shift the centre by up to half a row, about 26, which
    // the tolerance of 30 below allows for.
    layer->getBaffle()->setPositionY(5000);
    fire();
    int stored = 0;
    for (int r = 0; r < 50; ++r)
        for (int c = 0; c < 10; ++c)
            if (type(r, c) != 0) {
                ++stored;
                EXPECT_GE(layer->getPostionByRowAndCol(r, c).y, 1136 - 80 - 30);
            }
    EXPECT_EQ(stored, 1);
}

TEST_F(GameLayerTest, LandingTooLowRequestsTheLostPopupOnce) {
    start();
    clearBoard();
    // The only obstacle stands in row 1, so the shot comes to rest in row 0, the lowest there is.
    put(1, 4, Color1);
    load(Color3);
    fire();
    EXPECT_EQ(shown<GameOverLayer>(), 1);
    EXPECT_EQ(childrenOf<GameOverLayer>(scene)[0]->reason, LostReason::LowLanding);
    EXPECT_EQ(type(0, 5), 3);
}

TEST_F(GameLayerTest, LandingAboveTheGridIsNotStored) {
    start();
    clearBoard();
    // The board scrolled so far down that the ceiling lies above its top row.
    layer->moveTheBubbleByCount(-35);
    advance(15);
    layer->getBaffle()->setPositionY(5000);
    fire();
    EXPECT_EQ(shown<GameOverLayer>(), 1);
    for (auto& row : layer->getBubbles())
        for (Bubble* bubble : row) EXPECT_EQ(bubble, nullptr);
}

// --- matching, clearing, falling, scrolling -------------------------------------------------

TEST_F(GameLayerTest, GroupOfThreeIsClearedAndScoredFromTheTable) {
    startWithAPairToComplete();
    fire();
    EXPECT_EQ(type(9, 4), 0);
    EXPECT_EQ(type(10, 4), 0);
    EXPECT_EQ(type(10, 5), 0);
    EXPECT_EQ(scene->itemLayer->score, clearScore(3));
    EXPECT_EQ(layer->getComboCount(), 1);
    EXPECT_FALSE(layer->getIsAllFalling());
}

TEST_F(GameLayerTest, DoubleScoreItemDoublesTheClear) {
    config->levelItemChosen[1] = true;
    startWithAPairToComplete();
    fire();
    EXPECT_EQ(scene->itemLayer->score, 2 * clearScore(3));
}

// The shot and (10, 4) make two of colour 2. Were the lucky bubble beside them counted as a third,
// the group would clear.
TEST_F(GameLayerTest, LuckyBubbleNeverJoinsAColourGroup) {
    start();
    clearBoard();
    fillRows(10, 10, Color1);
    put(10, 4, Color2);
    put(10, 5, Lucky);
    load(Color2);
    fire();
    EXPECT_EQ(type(10, 4), 2);
    EXPECT_EQ(type(9, 4), 2);
    EXPECT_EQ(layer->getComboCount(), 0);
    EXPECT_EQ(layer->getLuckyPoints(), 1) << "the meter counts a shot that cleared nothing";
    EXPECT_EQ(scene->itemLayer->score, 0);
}

TEST_F(GameLayerTest, ClearingCutsLooseWhatNoLongerHangs) {
    start();
    clearBoard();
    // Column 6 stays empty on purpose: a bubble there would also hold (9, 5). Seven bubbles remain
    // in the top row, so the level goes on, unlike with the five of the next test.
    for (int c : {0, 1, 2, 3, 7, 8, 9}) put(10, c, Color1);
    put(10, 4, Color2);
    put(10, 5, Color2);
    put(9, 5, Color4);  // hangs from (10, 5) alone
    load(Color2);
    fire();
    EXPECT_EQ(type(9, 5), 0);
    EXPECT_EQ(type(10, 0), 1);
    EXPECT_FALSE(layer->getIsAllFalling());
}

TEST_F(GameLayerTest, FiveHeldBubblesLeftEndTheLevel) {
    start();
    clearBoard();
    for (int c : {0, 1, 2, 7, 8}) put(10, c, Color1);
    put(10, 4, Color2);
    put(10, 5, Color2);
    load(Color2);
    fire();
    advance(15);
    EXPECT_TRUE(layer->getIsAllFalling());
    EXPECT_FALSE(layer->getCanMoveDown());
    // The end of the level is visible in several places at once: scrolling is barred, the ceiling
    // bar stands at 500, the board is empty and the bubble mask is shown exactly once.
    EXPECT_FLOAT_EQ(layer->getBaffle()->getPositionY(), 500);
    for (auto& row : layer->getBubbles())
        for (Bubble* bubble : row) EXPECT_EQ(bubble, nullptr);
    const auto masks = scene->shownMasks();
    EXPECT_EQ(std::count(masks.begin(), masks.end(), "bubble"), 1);
}

TEST_F(GameLayerTest, FailedShotBacksTheBoardOffFromScreenRowSix) {
    start();
    clearBoard();
    fillRows(10, 10, Color1);
    // Stands in the leftmost column, clear of the shot's path at x 320, and is there only to bring
    // the board down to row 6.
    put(6, 0, Color5);
    load(Color3);
    const float base = layer->getBoardBaseY();
    const float bar = layer->getBaffle()->getPositionY();
    fire();
    advance(15);
    // A negative row count means the board went up: one row is 51.9615 high, and the base, the bar
    // and the bubbles must all move by that same amount.
    EXPECT_EQ(layer->getScrollRows(), -1);
    EXPECT_NEAR(layer->getBoardBaseY(), base + 51.9615, 1e-3);
    EXPECT_NEAR(layer->getBaffle()->getPositionY(), bar + 51.9615, 1e-2);
    EXPECT_NEAR(layer->getBubbles()[10][0]->getPositionY(), layer->getPostionByRowAndCol(10, 0).y,
                1e-2);
}

TEST_F(GameLayerTest, ClearingShotLowersTheBoardOverEmptyScreenRows) {
    setTemplates("9001#9001");  // rows 8 … 13
    start();
    clearBoard();
    fillRows(13, 13, Color1);
    fillRows(12, 12, Color1);
    put(10, 4, Color2);
    put(10, 5, Color2);
    // Lifts the bar for the scroll; in the next test it stays below 800 and the board does not
    // move. Four rows down lower the base by 4 × 51.9615, about 207.8.
    layer->getBaffle()->setPositionY(900);
    load(Color2);
    const float base = layer->getBoardBaseY();
    fire();
    EXPECT_EQ(layer->getScrollRows(), 4);
    EXPECT_NEAR(layer->getBoardBaseY(), base - 4 * 51.9615, 1e-2);
}

TEST_F(GameLayerTest, ClearingShotUnderALowCeilingBarKeepsTheBoardStill) {
    startWithAPairToComplete();
    fire();
    EXPECT_LT(layer->getBaffle()->getPositionY(), 800);
    EXPECT_FALSE(layer->getCanMoveDown());
    EXPECT_EQ(layer->getScrollRows(), 0);
}

// --- dump -----------------------------------------------------------------------------------

TEST_F(GameLayerTest, DumpShowsTheLevelWhileItRuns) {
    start();
    const nlohmann::json level = fw::Dump::capture().at("level");
    EXPECT_EQ(level.at("level"), kTestLevel);
    EXPECT_EQ(level.at("rowCount"), 11);
    EXPECT_EQ(level.at("shotsLeft"), layer->getShotsLeft());
    EXPECT_EQ(level.at("shooter"), layer->getShootBubble()->getType());
    EXPECT_EQ(level.at("next"), layer->getNextBubble()->getType());
    // The dump lists all 50 rows, empty ones included, with 0 for a free cell, so a row's index in
    // the dump is its row on the board.
    ASSERT_EQ(level.at("board").size(), 50u);
    EXPECT_EQ(level.at("board").at(8), (std::vector<int>{3, 3, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(level.at("masks"), nlohmann::json::array());
    EXPECT_EQ(level.at("falling"), 0);
    for (const char* key :
         {"score", "stars", "touchState", "isShooting", "scrollRows", "boardBaseY", "comboCount",
          "luckyPoints", "squadPresent", "isAllFalling", "isResidueSent"})
        EXPECT_TRUE(level.contains(key)) << key;

    // Once another scene has replaced the level, the dump must drop the whole entry and not keep
    // its last values.
    runScene(fw::Scene::create());
    advance(2);
    EXPECT_FALSE(fw::Dump::capture().contains("level"));
}

// --- a whole level --------------------------------------------------------------------------

TEST_F(GameLayerTest, LevelZeroReplaysTheSameBoardShotByShot) {
    // Marks the guide tip of level 0 as already seen, so that both runs start alike.
    fw::KeyValueStore::getInstance()->setIntegerForKey("GuideKey0", 1);
    const fw::Vec2 targets[] = {{320, 700}, {150, 600}, {500, 650}, {60, 400},  {600, 500},
                                {250, 900}, {400, 800}, {320, 420}, {100, 800}, {540, 900}};
    auto play = [&] {
        // Restarted before the level is built, since the start may already draw from the stream;
        // otherwise the second run would continue where the first one stopped.
        restartRandomStream();
        start(0);
        std::vector<std::vector<int>> boards;
        for (const fw::Vec2& target : targets) {
            if (layer->getIsAllFalling()) break;
            fire(target);
            std::vector<int> board;
            for (int r = 0; r < 50; ++r)
                for (int c = 0; c < 10; ++c) board.push_back(type(r, c));
            // Adds the next colour to the 500 cells, so a random draw that differs shows up after
            // the shot it follows, before it can change the board.
            board.push_back(layer->getNextBubble()->getType());
            boards.push_back(board);
        }
        return boards;
    };
    const auto first = play();
    const auto second = play();
    ASSERT_FALSE(first.empty());
    // A run stops early once everything falls, so the lengths are compared first; the loop indexes
    // both lists by the first one's size.
    ASSERT_EQ(first.size(), second.size());
    for (size_t shot = 0; shot < first.size(); ++shot)
        EXPECT_EQ(first[shot], second[shot]) << "after shot " << shot + 1;
}

}  // namespace
