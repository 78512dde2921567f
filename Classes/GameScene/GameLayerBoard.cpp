// The playing layer's life: construction, level start (templates, colours, the board, the
// ceiling bar, guide tips), the board geometry and the shooter pair.
#include "Data/GameManager.h"
#include "Data/LocalConfig.h"
#include "Data/LocalData.h"
#include "Data/Tool.h"
#include "GameScene/BoardGrid.h"
#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/LevelHost.h"
#include "GameScene/LevelLayout.h"

#include "actions/Action.h"
#include "anim/Particles.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/NotificationCenter.h"
#include "input/TouchListener.h"
#include "platform/Dump.h"
#include "scene/Engine.h"
#include "scene/Sprite.h"
#include "storage/KeyValueStore.h"
#include "ui/LayoutLoader.h"

#include <algorithm>
#include <cstdio>

namespace {

// Added to the layer at this order, a guide tip draws over the bubbles and the ceiling bar, which
// are added at 0.
constexpr int kGuideTipZ = 10000;
const fw::Vec2 kWaitingPoint(130, 200);

// The one layer whose state the "level" dump section shows: a layer that goes away takes the
// section with it only if it is still the one shown.
const GameLayer* dumpedLayer = nullptr;

// `format` must hold exactly one int conversion such as %d. The result is cut at 63 characters by
// the buffer, which is ample for the short keys and file names built here.
std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void GameLayer::setHost(LevelHost* host) {
    host_ = host;
}

// Worked out anew at each call from the current window width: a window 640 wide gives (320, 155).
fw::Vec2 GameLayer::shooterPoint() {
    return {fw::Engine::getInstance()->getWinSize().width / 2, field::kShooterY};
}

GameLayer::GameLayer() {
    // The callback holds a bare `this`, so the destructor has to take the observer off again, or a
    // later stock change would call into a destroyed layer.
    fw::NotificationCenter::getInstance()->addObserver(
        this, [this](fw::Ref* sender) { initItemLabel(sender); }, kItemStockChanged);
}

GameLayer::~GameLayer() {
    fw::NotificationCenter::getInstance()->removeAllObservers(this);
    // The lists may name nodes that already left (an effect that removed itself when done), so
    // only nodes still on the layer are touched; a batch takes its particle systems with it.
    const std::vector<fw::Node*> onLayer(getChildren().begin(), getChildren().end());
    // Compares addresses and never looks inside the node, so it may be asked about a pointer whose
    // node is already gone. The list is a copy because the removals below change the layer's
    // children while it is still in use.
    auto isOnLayer = [&onLayer](const fw::Node* node) {
        return std::find(onLayer.begin(), onLayer.end(), node) != onLayer.end();
    };
    for (fw::ParticleBatch* batch : basinParticleBatches)
        if (isOnLayer(batch)) batch->removeFromParent();
    for (fw::Armature* armature : basinArmatures)
        if (isOnLayer(armature)) armature->removeFromParent();
    // Grid pointers are used without asking isOnLayer, which relies on whoever takes a bubble off
    // the board also clearing its cell, as removeBubble does.
    for (auto& row : bubbles) {
        for (Bubble*& bubble : row) {
            if (bubble) bubble->removeFromParent();
            bubble = nullptr;
        }
    }
    delete world;
    if (dumpedLayer == this) {
        fw::Dump::removeSection("level");
        dumpedLayer = nullptr;
    }
}

// A level needs its row, shots to fire, the colour-list row that row names and two colours for
// the shooter pair; the tables are trusted for the rest.
bool GameLayer::canStartLevel(int level) {
    // `complete` guards the table lookups that follow: a level outside the table skips both of
    // them and ends at the general log line. A shot count of zero or less returns early with a
    // message of its own.
    const GameManager* config = GameManager::getInstance();
    bool complete = level >= 0 && level < static_cast<int>(config->modeSetSingleTable.size());
    if (complete && cellInt(config->modeSetSingleTable[level], "Balls") <= 0) {
        fw::log("level %d cannot start: its \"Balls\" is missing or not positive", level);
        return false;
    }
    if (complete) {
        const int listRow = ballListRow(config->modeSetSingleTable[level]);
        // Two entries are the least createReadyBubbles can work with, since it reads colours 0 and
        // 1 at once. A list "3#1" passes, a lone "3" does not.
        complete =
            listRow >= 0 && listRow < static_cast<int>(config->ballListTable.size()) &&
            Tool::split(cellText(config->ballListTable[listRow], "ColorList"), "#").size() >= 2;
    }
    if (!complete)
        fw::log("level %d cannot start: its row, colour list or first two colours are missing",
                level);
    return complete;
}

GameLayer* GameLayer::createGameLayer(int level) {
    auto* layer = new GameLayer();
    return fw::autoreleasedOrNull(layer, layer->initGameLayer(level));
}

// The order matters. canStartLevel comes before anything that indexes the tables; boardBaseY is
// set before bubbles are placed, as their positions derive from it; initData supplies the colours
// for createReadyBubbles and the row count for createBaffle. A false return makes createGameLayer
// answer null.
bool GameLayer::initGameLayer(int levelNumber) {
    if (!fw::Layer::init()) return false;
    if (!canStartLevel(levelNumber)) return false;
    level = levelNumber;
    initZarnie();
    initOtherEnVrionment();
    squadPresent.assign(4, false);

    luckyPoints = 0;
    comboCount = 0;
    isAllFalling = luckyGiftPending = isFlightMaskShown = isResidueSent = isShooting = false;
    shotDirection = fw::Vec2();
    settleTimer = 0;
    boardBaseY = board::kStartBaseY;
    canMoveDown = true;
    scrollRows = 0;

    for (auto& row : bubbleTypes)
        for (int& type : row) type = 0;
    initData();
    createReadyBubbles();

    // The cells must be null before the first placeBubble, which begins by removing whatever its
    // cell points to.
    for (auto& row : bubbles)
        for (Bubble*& bubble : row) bubble = nullptr;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (bubbleTypes[r][c] == 0) continue;
            Bubble* bubble = placeBubble(r, c, static_cast<BubbleType>(bubbleTypes[r][c]));
            // placeBubble does not set this flag, so it is set here from the row's parity: false
            // for row 0, true for row 3.
            bubble->setIsLoseLeft(r % 2 != 0);
        }
    }

    createBaffle();
    initWarnings();

    touchListener = fw::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](fw::Touch* t, fw::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](fw::Touch* t, fw::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](fw::Touch* t, fw::Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](fw::Touch* t, fw::Event* e) {
        onTouchCancelled(t, e);
    };
    fw::EventDispatcher::getInstance()->addEventListenerWithSceneGraphPriority(touchListener, this);
    initKeyControls();

    showGuideTip();
    initBox2DEnvironment();
    scheduleUpdate();
    touchState = kTouchIdle;

    dumpedLayer = this;
    // The section's callback reads this layer, so it must not outlive it; the destructor removes
    // it while dumpedLayer still names this layer.
    fw::Dump::addSection("level", [this] { return describeLevel(); });
    return true;
}

void GameLayer::initData() {
    GameManager* config = GameManager::getInstance();
    levelRows = config->modeSetSingleTable;
    // layOutLevel fetches templates through the callback, by id: "12" reads csv/Templet12.csv.
    const board::LevelStart start =
        board::layOutLevel(levelRows.at(level), config->ballListTable, [](const std::string& id) {
            return LocalConfig::getInstance()->getDataByFile("csv/Templet" + id + ".csv");
        });
    // Copies the whole grid as one flat run of 50 × 10 = 500 ints, so start.types must have the
    // same dimensions and row order as bubbleTypes.
    std::copy(&start.types[0][0], &start.types[0][0] + kRows * kCols, &bubbleTypes[0][0]);
    rowCount = start.rowCount;
    if (start.linesLeftOut > 0 || start.templetsLeftOut > 0)
        fw::log(
            "level %d: %d template lines and %d more templates do not fit on the board and "
            "are left out",
            level, start.linesLeftOut, start.templetsLeftOut);
    // The colours are appended, not assigned: this counts on a fresh layer, and a second call on
    // the same one would list them twice.
    colorList.insert(colorList.end(), start.colorList.begin(), start.colorList.end());
    distinctColors.insert(distinctColors.end(), start.distinctColors.begin(),
                          start.distinctColors.end());
}

// Depends on boardBaseY at the moment of the call, so a stored position no longer matches its cell
// once the base has changed.
fw::Vec2 GameLayer::getPostionByRowAndCol(int row, int col) const {
    return board::cellCentre(row, col, boardBaseY);
}

fw::Vec2 GameLayer::getRowAndColByPos(fw::Vec2 position) const {
    const board::Cell cell = board::cellAt(position, boardBaseY);
    return {static_cast<float>(cell.row), static_cast<float>(cell.col)};
}

Bubble* GameLayer::placeBubble(int row, int col, BubbleType type) {
    removeBubble(row, col);
    Bubble* bubble = Bubble::createBubble(type);
    bubble->setTag(kBubbleTag);
    bubble->setPosition(getPostionByRowAndCol(row, col));
    bubble->setIsPass(false);
    bubble->setIsSame(false);
    addChild(bubble, 0);
    bubbles[row][col] = bubble;
    return bubble;
}

void GameLayer::removeBubble(int row, int col) {
    // A reference to the grid slot, so that the null below lands in the grid itself. Row and
    // column are not checked and must lie inside the board.
    Bubble*& bubble = bubbles[row][col];
    if (bubble) bubble->removeFromParent();
    bubble = nullptr;
}

// The bar's lower edge lies 20 px above the top row's centres, whether or not that row holds a
// bubble.
void GameLayer::createBaffle() {
    const float width = fw::Engine::getInstance()->getWinSize().width;
    const float topCentreY = getPostionByRowAndCol(rowCount - 1, 0).y;
    baffle = fw::Sprite::create("GameScene/baffle.png");
    baffle->setScale(field::kArtScale);
    baffle->setAnchorPoint(fw::Vec2(0.5f, 0));
    baffle->setPosition(width / 2, topCentreY - 10 + 30);
    addChild(baffle, 0);
    // Twenty pairs of side pieces, 0.88 × 73 = 64.24 apart, starting at y = 103. They are children
    // of the bar, so these are the bar's own coordinates and the pieces move and scale with it.
    for (int n = 0; n < 20; ++n) {
        const float y = 103 + field::kArtScale * 73 * n;
        for (const bool right : {true, false}) {
            fw::Sprite* side = fw::Sprite::create("GameScene/obstacle.png");
            side->setAnchorPoint(fw::Vec2(0, 0));
            side->setScale(field::kArtScale);
            side->setPosition(right ? 649 : 55, y);
            side->setMirroredX(right);
            baffle->addChild(side);
        }
    }
}

void GameLayer::showGuideTip() {
    if (level < 0 || level > 5) return;
    const std::string key = formatted("GuideKey%d", level);
    // The mark is written when the tip is removed, not when it appears. A layer that goes away
    // within the two seconds leaves it unset, and the tip shows again next time.
    if (fw::KeyValueStore::getInstance()->getIntegerForKey(key, 0) != 0) return;
    fw::Node* tip = fw::ui::LayoutLoader::createNode(formatted("Tip_%d.csb", level));
    addChild(tip, kGuideTipZ);
    const int tipLevel = level;
    runAction(fw::Sequence::create(
        {fw::DelayTime::create(2),
         fw::CallFunc::create([this, tip, tipLevel] { removeGuideNode(tip, tipLevel); })}));
}

void GameLayer::removeGuideNode(fw::Node* tip, int tipLevel) {
    fw::KeyValueStore::getInstance()->setIntegerForKey(formatted("GuideKey%d", tipLevel), 1);
    tip->removeFromParent();
}

// Needs initData to have filled colorList. shootBubble and readyBubble name the same bubble here,
// and colorListIndex is left at 2, the next colour to hand out.
void GameLayer::createReadyBubbles() {
    colorListIndex = 0;
    shootBubble = createRandomBubble(colorList.at(colorListIndex));
    readyBubble = shootBubble;
    shootBubble->setPosition(shooterPoint());
    addChild(shootBubble, 0);
    ++colorListIndex;
    nextBubble = createRandomBubble(colorList.at(colorListIndex));
    nextBubble->setPosition(kWaitingPoint);
    addChild(nextBubble, 0);
    ++colorListIndex;
}

Bubble* GameLayer::createRandomBubble(int type) {
    return Bubble::createBubble(static_cast<BubbleType>(type));
}

// The pointers change places at once while the pictures take 0.1 s to follow. The mask stays up
// for that time, and the end of the loaded bubble's move takes it down and makes the shooter idle
// again.
void GameLayer::changeBubble() {
    if (host_) host_->createBubbleMaskLayer();
    std::swap(readyBubble, nextBubble);
    nextBubble->runAction(fw::MoveTo::create(0.1f, kWaitingPoint));
    readyBubble->runAction(
        fw::Sequence::create({fw::MoveTo::create(0.1f, shooterPoint()),
                              fw::CallFunc::create([this] { removeMaskLayerByCreateBall(); })}));
    shootBubble = readyBubble;
}

void GameLayer::createNewBubble() {
    if (host_) host_->createBubbleMaskLayer();
    // Afterwards nextBubble names the former loaded bubble, but just until the new waiting bubble
    // replaces it below.
    std::swap(readyBubble, nextBubble);
    readyBubble->runAction(
        fw::Sequence::create({fw::MoveTo::create(0.1f, shooterPoint()),
                              fw::CallFunc::create([this] { removeMaskLayerByCreateBall(); })}));
    // Must come before shootBubble is pointed at the new loaded bubble, which would otherwise be
    // the one removed. A null shootBubble means there is nothing to take off.
    if (shootBubble) shootBubble->removeFromParent();
    shootBubble = readyBubble;

    int colour;
    // The level's list is used up first, then colours are drawn at random from distinctColors,
    // which must not be empty because of the modulo. With five listed colours, the first three
    // calls take entries 2, 3 and 4 and the fourth draws. The index keeps rising past the end.
    if (colorListIndex < static_cast<int>(colorList.size()))
        colour = colorList[colorListIndex];
    else
        colour = distinctColors[lrand48() % static_cast<long>(distinctColors.size())];
    nextBubble = createRandomBubble(colour);
    nextBubble->setPosition(kWaitingPoint);
    nextBubble->setTag(kBubbleTag);
    addChild(nextBubble, 0);
    ++colorListIndex;
}

// The common end of changeBubble and createNewBubble, run when the loaded bubble arrives. The
// touch state is reset even when the layer has no host and so no mask to remove.
void GameLayer::removeMaskLayerByCreateBall() {
    touchState = kTouchIdle;
    if (host_) host_->removeBubbleMaskLayer();
}
