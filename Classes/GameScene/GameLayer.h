// The playing layer of a level: the bubble board, the shooter pair, aiming and shot flight,
// matching, clearing and falling, the item bubbles, the Box2D bonus stage below the board and
// the HUD pieces and effects drawn on the layer itself. It is also the contact listener of its
// own physics world. One class, its code split by concern into GameLayer*.cpp files.
#pragma once

#include "Data/LocalConfig.h"
#include "GameScene/BoardGrid.h"
#include "GameScene/Bubble.h"

#include "anim/Armature.h"
#include "base/Types.h"
#include "input/Keys.h"
#include "scene/Scene.h"

#include <box2d/box2d.h>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace fw {
class Event;
class FiniteTimeAction;
class KeyListener;
class LabelAtlas;
class ParticleBatch;
class ParticleSystem;
class Renderer;
class Sprite;
class Touch;
class TouchListener;
}  // namespace fw

class LevelHost;
class MaskLayer;

// What the shooter is doing (GameLayer::touchState): ready for a touch; a touch aiming or a swap
// under way; a shot under way until the next bubble has reached the shooter.
enum TouchState : int { kTouchIdle = 0, kTouchAiming = 2, kTouchShooting = 3 };

class GameLayer : public fw::Layer, public b2ContactListener {
public:
    static constexpr int kRows = 50;
    static constexpr int kCols = 10;
    // Every board bubble, waiting bubble and falling bubble carries this tag.
    static constexpr int kBubbleTag = 100;
    // The cheer squad's members carry this tag and the three after it, one each.
    static constexpr int kFirstSquadMemberTag = 1000;
    // What getNowOuendanIndex answers when all four members already stand on the stage.
    static constexpr int kNoFreeSquadPlace = 100;
    // A shot that comes to rest with its centre below this line loses the level.
    static constexpr float kLosingLineY = 340;
    // The aiming line's node, a child of the layer while it shows.
    static constexpr int kAimLineTag = 999;
    // Radians (Box2D angles, aiming directions) to node rotation degrees.
    static constexpr float kDegreesPerRadian = static_cast<float>(180 / std::numbers::pi);

    // --- level start and the shooter pair (GameLayerBoard.cpp) ---------------------------
    // Autoreleased; null when initialisation fails.
    static GameLayer* createGameLayer(int level);
    // Whether the tables hold what the level needs to start (one log line when they do not).
    static bool canStartLevel(int level);
    bool initGameLayer(int level);
    // The scene the layer is part of, which holds it; until it is set the layer plays alone.
    void setHost(LevelHost* host);
    void initData();
    fw::Vec2 getPostionByRowAndCol(int row, int col) const;
    // x is the row, y the column.
    fw::Vec2 getRowAndColByPos(fw::Vec2 position) const;
    void createReadyBubbles();
    Bubble* createRandomBubble(int type);
    void changeBubble();
    void createNewBubble();
    void removeMaskLayerByCreateBall();
    void removeGuideNode(fw::Node* tip, int level);
    // A board bubble of `type` (tag 100) at the centre of the cell, stored in the grid; one that
    // was there goes. Also how tests and tools lay out a board by hand.
    Bubble* placeBubble(int row, int col, BubbleType type);
    // Takes the board bubble of the cell, if any, off the layer and the grid: nothing falls and
    // nothing scores.
    void removeBubble(int row, int col);

    // --- aiming and shot flight (GameLayerShot.cpp) --------------------------------------
    void update(float dt) override;
    // The shot's part of a frame, which update runs before the stage: the wall bounce, the
    // step, and the landing once the bubble stops. Nothing while no shot flies.
    void flyShootBubble();
    bool onTouchBegan(fw::Touch* touch, fw::Event* event);
    void onTouchMoved(fw::Touch* touch, fw::Event* event);
    void onTouchEnded(fw::Touch* touch, fw::Event* event);
    // The system took the touch away: the aim is dropped.
    void onTouchCancelled(fw::Touch* touch, fw::Event* event);
    void changeAllBubbleCount();
    void sendMyBubble(fw::Vec2 direction);
    bool isCollideBorder();
    void setWaitBubbleRotate(fw::Vec2 point);
    void makeLine(fw::Vec2 direction);
    bool checkMoveBubbleIsStop();
    void findBubbleForAction(int row, int col);
    fw::FiniteTimeAction* getShakeAction(fw::Vec2 direction);
    void removeMoreBubbleSprite();
    // Aims at a point as a finger moving there does: the aiming line and the loaded bubble
    // follow it, and only within the aiming area (above the shooter). Returns whether it aimed.
    bool aimAt(fw::Vec2 point);
    // Fires at a point as a finger lifted there does; outside the aiming area nothing is fired.
    void fireAt(fw::Vec2 point);

    // --- keys and gamepads (GameLayerKeys.cpp) -------------------------------------------
    // Turning keys and the stick turn the aim, fire and swap keys do what a finger does, and
    // the digits and G click the item buttons and the lucky gift. Aims go through aimAt and
    // fireAt, so keys and fingers follow one set of rules.
    void initKeyControls();
    bool onKeyPressed(fw::Key key);

    // --- matching, clearing, falling off, scrolling (GameLayerMatching.cpp) --------------
    void findTheSameBubble(int row, int col, BubbleType type);
    void removeTheSameBubble();
    void checkDownBubble();
    int checkResidueBubble();
    // Five or fewer bubbles hang: the level's end begins. Touches are masked, the ceiling bar
    // rises, and the rest of the board drops with the next hand-over to the stage.
    void dropWholeBoard();
    void allBubbleSetIsPassTrue();
    void revertBubbleState();
    void afterCleanSuccessBubble();
    void afterCleanFailBubble();
    void moveTheBubbleByCount(int rows);
    int getIsMoveDownCount();
    int getIsMoveUp();

    // --- item bubbles (GameLayerItems.cpp) -----------------------------------------------
    void itemClickButton(int index);
    void createItemBubbleById(BubbleType type);
    void removeMaskLayer(MaskLayer* mask);
    void findBombSameBubble(int row, int col);
    void findCleanRowBubble(int row, int col);
    void findColorSameBubble(int row, int col);
    void findRokectTouchBubble();

    // --- physics stage (GameLayerStage.cpp) ----------------------------------------------
    void initBox2DEnvironment();
    void draw(fw::Renderer* renderer, const fw::Transform& transform, uint32_t flags) override;
    void drawDebugData();
    void addBox2dBody();
    void box2DInUpdate(float dt);
    void sendResidueBubble(int count);
    void makeSendBubble(int bubbleType, b2Vec2 force);
    // Takes off the landing effects that have played out. A level keeps its few hundred until it
    // ends; a long run of the stage alone (the benchmark's thousands) stays a level's size so.
    void removeSpentLandingEffects();
    // Adds the stage's own entries ("fallingBubbles", "landings", …) to the level's dump.
    void describeStage(nlohmann::json& out) const;

    // --- cheer squad (GameLayerSquad.cpp) ------------------------------------------------
    int getNowOuendanIndex();
    // The next member joins the stage (after a clearing shot); none when all four stand there.
    void joinNextOuendan();
    void makeOuendanBody(int index);
    void removeOuendanBody(int index);
    void EndContact(b2Contact* contact) override;

    // --- HUD pieces on the layer (GameLayerHud.cpp) --------------------------------------
    // The bottom row (item buttons, stock labels, shots counter) and the art of the five
    // basins, whose animations it stores in basinArmatures.
    void initOtherEnVrionment();
    void initItemLabel(fw::Ref* sender);
    void initZarnie();
    void showEasyZarnieAnimation();
    void showBackZarnieAnimation();
    // Every score of the level goes through here: the double-score item applies, the HUD
    // counts it. Returns the points actually added.
    int addScore(int points);
    // The shots counter and its label together.
    void setShotsLeft(int shots);

    // --- what the level warns of (GameLayerWarnings.cpp) ---------------------------------
    // The losing line, the last-shot marks, and their first look.
    void initWarnings();
    // The line a shot must not come to rest below: quiet while the board is far, warning while
    // its lowest bubble is within two rows of it. Called whenever the board has moved.
    void showLosingLine();
    // The counter and the loaded bubble say that the next shot is the last chance (no shots
    // left while the level goes on).
    void showLastShot();
    // The aiming guide's look ahead: turns `line` red and marks where a shot along `direction`
    // would come to rest when that would lose the level.
    void markLosingAim(fw::Node* line, fw::Vec2 direction);

    // --- state for scripts and bug reports (GameLayerDump.cpp) ---------------------------
    // The "level" section of the dump; describeStage adds the stage's part.
    nlohmann::json describeLevel() const;

    // --- bonus effects (GameLayerEffects.cpp) --------------------------------------------
    // The lucky gift's flying icon (a child of the layer) and waiting button (of the scene).
    static constexpr const char* kLuckyGiftIconName = "luckyGiftIcon";
    static constexpr const char* kLuckyGiftButtonName = "luckyGiftButton";
    void makeLucyBubble();
    // The lucky meter rises; whether it pays out is asked after the shot (tryLuckyReward).
    void addLuckyPoints(int points);
    void beforeMakeFixedLucyGift();
    void makeFixedLucyGift(fw::Sprite* icon);
    void clickFixedLucyGift(fw::Ref* button);
    void makeComboLabel();
    void removeComboNode(fw::Node* node);
    void makeScoreUpFadeIn(fw::Vec2 position, int value, const std::string& glyphPicture,
                           int glyphWidth, int glyphHeight);
    void removeScoreUpFadeIn(fw::Node* label);
    void movementCallback(fw::Armature* armature, fw::MovementEventType movementType,
                          const std::string& movementName);

    // --- a copy of another level's play state (GameLayerCopy.cpp) -------------------------
    // Takes the other layer's board, shooter pair, ceiling bar, scroll, meters, cheer squad,
    // colour sequence, shots and score, so that the same shot plays the same here; what is in
    // the air here (falling bubbles, the aim line, the flight mask) goes. Meant for a layer of
    // the same level taken at rest: pieces still moving there are copied where they stand.
    // Bubbles of the same kind in the same cell are kept, so copying often is cheap.
    void copyPlayStateFrom(const GameLayer& other);
    // The loaded and the waiting bubble change places at once, as a swap leaves them once its
    // move has ended: for trying a shot after a swap.
    void exchangeShooterPair();

    // --- the level's state as it stands, for the scene, tests and tools ------------------
    // Only the layer's own operations change it.
    using Board = Bubble* [kRows][kCols];
    int getLuckyPoints() const { return luckyPoints; }
    int getComboCount() const { return comboCount; }
    const Board& getBubbles() const { return bubbles; }
    int getRowCount() const { return rowCount; }
    Bubble* getShootBubble() const { return shootBubble; }
    Bubble* getReadyBubble() const { return readyBubble; }
    Bubble* getNextBubble() const { return nextBubble; }
    fw::Vec2 getShotDirection() const { return shotDirection; }
    b2World* getWorld() const { return world; }
    bool getIsShooting() const { return isShooting; }
    int getSameCount() const { return sameCount; }
    float getBoardBaseY() const { return boardBaseY; }
    int getScrollRows() const { return scrollRows; }
    fw::Sprite* getBaffle() const { return baffle; }
    bool getCanMoveDown() const { return canMoveDown; }
    bool getIsAllFalling() const { return isAllFalling; }
    bool getIsResidueSent() const { return isResidueSent; }
    bool getLuckyGiftPending() const { return luckyGiftPending; }
    bool getIsFlightMaskShown() const { return isFlightMaskShown; }
    const std::vector<bool>& getSquadPresent() const { return squadPresent; }
    float getSettleTimer() const { return settleTimer; }
    const std::vector<fw::LabelAtlas*>& getItemCountLabels() const { return itemCountLabels; }
    const std::vector<fw::Armature*>& getBasinArmatures() const { return basinArmatures; }
    const std::vector<fw::ParticleBatch*>& getBasinParticleBatches() const {
        return basinParticleBatches;
    }
    const std::vector<fw::ParticleSystem*>& getBasinParticles() const { return basinParticles; }
    fw::LabelAtlas* getShotsLabel() const { return shotsLabel; }
    int getShotsLeft() const { return shotsLeft; }
    int getColorListIndex() const { return colorListIndex; }
    const std::vector<int>& getDistinctColors() const { return distinctColors; }
    int getTouchState() const { return touchState; }
    const std::vector<std::pair<int, int>>& getBasinLandings() const { return basinLandings; }
    float getEndWaitTimer() const { return endWaitTimer; }
    fw::Sprite* getLosingLine() const { return losingLine; }
    fw::Sprite* getLastShotGlow() const { return lastShotGlow; }
    fw::Sprite* getLastShotCaption() const { return lastShotCaption; }
    // The aim of the keys and the stick, kept from shot to shot.
    struct KeyAim {
        bool active = false;  // the aiming line shows it (a key aimed since the last touch)
        float angle = 0;      // degrees from straight up, right positive
        int turnSign = 0;     // the turning keys held: -1 left, 1 right, 0 neither (or both)
        int turnFrames = 0;   // the frames they have been held
        bool steppedThisFrame = false;  // a press turned the aim before this frame's update
        // The angle and loaded bubble the line was last drawn for (the pointer only compared).
        float drawnAngle = 0;
        const Bubble* drawnFor = nullptr;
    };
    const KeyAim& getKeyAim() const { return keyAim; }

protected:
    GameLayer();
    ~GameLayer() override;

private:
    // --- fields, in this order -----------------------------------------------------------
    int level = 0;
    int luckyPoints = 0;
    int comboCount = 0;
    CsvTable levelRows;
    int bubbleTypes[kRows][kCols] = {};
    Bubble* bubbles[kRows][kCols] = {};  // non-owning: each bubble is a child of the layer
    int rowCount = 8;
    fw::Vec2 shotDirection;
    fw::TouchListener* touchListener = nullptr;  // held by the event dispatcher
    Bubble* shootBubble = nullptr;
    Bubble* readyBubble = nullptr;
    Bubble* nextBubble = nullptr;
    std::vector<b2Body*> bodiesToRemove;
    std::function<void(fw::Renderer*)> debugDrawCommand;
    b2World* world = nullptr;  // owned by the layer
    bool isShooting = false;
    int sameCount = 0;
    float boardBaseY = 127;
    int scrollRows = 0;
    fw::Sprite* baffle = nullptr;
    bool canMoveDown = true;
    bool isAllFalling = false;
    bool isResidueSent = false;
    bool luckyGiftPending = false;
    MaskLayer* flightMask = nullptr;
    bool isFlightMaskShown = false;
    std::vector<bool> squadPresent;
    float settleTimer = 0;
    std::vector<fw::LabelAtlas*> itemCountLabels;
    std::vector<fw::Armature*> basinArmatures;
    std::vector<fw::ParticleBatch*> basinParticleBatches;
    std::vector<fw::ParticleSystem*> basinParticles;
    fw::Sprite* heroine = nullptr;
    fw::LabelAtlas* shotsLabel = nullptr;
    int shotsLeft = 0;
    std::vector<int> colorList;
    int colorListIndex = 0;
    std::vector<int> distinctColors;
    int touchState = kTouchIdle;  // a TouchState
    std::vector<fw::Node*> removeList;
    // Every basin landing of the level so far, in order: (basin, score).
    std::vector<std::pair<int, int>> basinLandings;
    // Seconds the end of the level has waited on the stage since the whole board dropped.
    float endWaitTimer = 0;
    fw::Sprite* losingLine = nullptr;
    bool isLosingLineWarning = false;
    fw::Sprite* lastShotGlow = nullptr;
    fw::Sprite* lastShotCaption = nullptr;
    KeyAim keyAim;
    fw::KeyListener* keyListener = nullptr;  // held by the event dispatcher

    LevelHost* host_ = nullptr;  // the scene holding the layer, or null
    // Where the loaded bubble sits: (width / 2, 155).
    static fw::Vec2 shooterPoint();
    void createBaffle();
    void showGuideTip();
    void removeAimLine();
    // Swaps the loaded and the waiting bubble, as a touch on the shooter does.
    void swapShooterBubbles();
    // Keys: whether they may aim now (nothing flying or swapping, no finger on the board, the
    // level not over); one frame of the held keys and the stick; the line for the keys' aim.
    bool canAimByKeys() const;
    void stepKeyAim();
    void showKeyAim();
    bool isKeyAimShown() const;
    void updateKeyAim();
    // Whether a board bubble's centre lies within `distance` of the point.
    bool isNearBoardBubble(fw::Vec2 point, float distance, bool inclusive) const;
    board::Cell landingCell(fw::Vec2 centre) const;
    // A flight step at `x` turns back from a side wall.
    bool isAtSideWall(float x) const;
    // Whether a flying bubble of `type` centred at `centre`, its box `box`, comes to rest.
    bool stopsAt(fw::Vec2 centre, const fw::Rect& box, BubbleType type) const;
    // Where the loaded bubble fired along `direction` would come to rest, flown step by step as
    // update flies it; false when it would not within a screenful of bounces.
    bool restingPoint(fw::Vec2 direction, fw::Vec2& rest) const;
    // A shot come to rest at `centre` loses the level: below the line, or in no row of the board.
    bool isLosingLanding(fw::Vec2 centre) const;
    // The flying bubble comes to rest: it takes its cell and the board reacts.
    void landShootBubble();
    void resolveLanding(int row, int col, BubbleType type);
    // The lowest row holding a bubble, or -1 on an empty board.
    int lowestRow() const;
    // After each shot: the lucky meter may pay out.
    void tryLuckyReward();
    // A one-shot effect armature at a point of the layer, removed when its movement ends.
    void playEffectArmature(const std::string& name, fw::Vec2 position);
    // Bonus stage (GameLayerStage.cpp): a bubble reaching the floor scores in its basin; the
    // stage is settled when no bubble is on its way down, or once the end has `waited` 20 s.
    void landBubble(Bubble* bubble, int cornucopiaLevel);
    bool isStageSettled(float waited) const;
    void showLevelResult();
    // Where a floating figure of `size` centred at `at` (inside the field) is read whole: above
    // any figure of another kind still rising there.
    fw::Vec2 floatingScorePlace(fw::Vec2 at, fw::Size size) const;
    // A figure drawn with `glyphPicture` still rising over `box`, or null.
    fw::LabelAtlas* risingFigureOver(const fw::Rect& box, const std::string& glyphPicture) const;
    // Floats a figure up and removes it.
    void riseAndGo(fw::LabelAtlas* figure);
};
