/*
 * Assembles a level's scene and carries out what the playing layer asks of it. initGameScene
 * stacks the background, the playing layer and the HUD, then holds a mask over them until the "go"
 * animation completes. Points travel from the playing layer through addLabelScore into itemLayer,
 * which holds the score and stars that the result popups later read. The win and lost popups share
 * one guard, so whichever is requested first is the one shown. Each mask has a field that its
 * remove method clears.
 */
#include "GameScene/GameScene.h"

#include "Data/GameManager.h"
#include "Data/MusicManager.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameWinLayer.h"
#include "GameScene/ItemLayer.h"
#include "GameScene/StageRules.h"
#include "Popups/GiftLayer.h"
#include "Popups/MaskLayer.h"
#include "Popups/Navigator.h"
#include "Popups/SaveNotice.h"

#include "base/Log.h"
#include "scene/Engine.h"
#include "scene/Sprite.h"

namespace {

constexpr int kMaskZ = 10000;
constexpr int kResultZ = 10000;
constexpr int kLuckyGiftZ = 10001;
// The lucky and more-shots packs, and the lucky pack's rewards, sit one above the masks and
// results; the item offer uses the masks' own z.
constexpr int kLuckyRewardZ = 10001;
constexpr int kLuckyGiftSlot = 11;
constexpr int kItemOfferSlot = 15;
constexpr int kMoreShotsSlot = 16;
// Added to the shots left when the more-shots offer is taken: 0 left becomes 11.
constexpr int kMoreShots = 11;
// What the veil of a popup over the level leaves in sight: the basins and item buttons below,
// the HUD's score and stars above.
constexpr float kVeilBottom = 120;
// With the bottom at 120, veilArea gives a rectangle 880 high.
constexpr float kVeilTop = 1000;

// Either button of a result popup goes back to the level list.
void backToLevelList() {
    playButtonEffect();
    Navigator::goTo(Destination::LevelList);
}

// One result per level: a second request (a too-low landing while the stage settles, say)
// would stack a second popup and save twice.
bool hasResultPopup(const GameScene& scene) {
    // The popups are recognised by type among the scene's direct children, so there is no flag to
    // keep in step: once a popup has been removed, a new request passes again. A result popup must
    // therefore be added to the scene itself, not to one of its layers.
    for (const fw::Node* child : scene.getChildren()) {
        if (dynamic_cast<const GameWinLayer*>(child) || dynamic_cast<const GameOverLayer*>(child)) {
            fw::log("level %d: the result is already shown; a second one is ignored", scene.level);
            return true;
        }
    }
    return false;
}

// The level is over: a lucky gift still flying or waiting would draw above the result's mask
// and open a pack over it.
void putAwayLuckyGift(GameScene& scene) {
    // The waiting button is a child of the scene, but the flying icon is a child of the playing
    // layer, so each is looked up in its own parent. Either may be absent.
    if (fw::Node* button = scene.getChildByName(GameLayer::kLuckyGiftButtonName))
        button->removeFromParent();
    if (fw::Node* icon = scene.gameLayer->getChildByName(GameLayer::kLuckyGiftIconName))
        icon->removeFromParent();
}

}  // namespace

GameScene::~GameScene() {
    // Ends what initGameScene began with follow(this), so that SaveNotice is not left with a scene
    // that is gone.
    SaveNotice::unfollow(this);
}

GameScene* GameScene::createGameScene(int level) {
    auto* scene = new GameScene();
    return fw::autoreleasedOrNull(scene, scene->initGameScene(level));
}

bool GameScene::initGameScene(int levelNumber) {
    // Checked before anything else, so a refused level changes neither lastScene nor the music.
    if (!fw::Scene::init() || !GameLayer::canStartLevel(levelNumber)) return false;
    SaveNotice::follow(this);
    GameManager::getInstance()->lastScene = kFromLevel;
    MusicManager::getInstance()->playMusicByEnum(BattleMusic);

    const fw::Size size = fw::Engine::getInstance()->getWinSize();
    fw::Sprite* background = fw::Sprite::create("GameScene/backGround.jpg");
    background->setAnchorPoint(fw::Vec2(0.5f, 0));
    background->setPosition(size.width / 2, 0);
    addChild(background, 0);

    level = levelNumber;
    gameLayer = GameLayer::createGameLayer(level);
    if (!gameLayer) return false;
    gameLayer->setHost(this);
    addChild(gameLayer, 0);
    itemLayer = ItemLayer::createItemLayer(level);
    if (!itemLayer) return false;
    addChild(itemLayer, 0);

    // Covers the board during the start. It is taken away by movementCallback when "go" completes,
    // or by the else branch below when there is no such animation.
    maskLayer = MaskLayer::createMaskLayer();
    addChild(maskLayer, kMaskZ);
    MusicManager::getInstance()->playEffectByEnum(GoEffect);
    fw::Armature* go = fw::Armature::create("go");
    if (go) {
        // Set before playWithIndex, so the handler is in place for every event of the movement.
        go->getAnimation()->setMovementEventCallFunc(
            [this](fw::Armature* a, fw::MovementEventType type, const std::string& movement) {
                movementCallback(a, type, movement);
            });
        go->getAnimation()->playWithIndex(0, 0, 0);
        go->setPosition(size.width / 2, size.height / 2);
        addChild(go, 0);
    } else {
        // Without its animation the start would never end: open the board at once.
        maskLayer->removeFromParent();
        maskLayer = nullptr;
    }
    itemMaskCount = 0;
    return true;
}

// Start and loop events, and armatures other than "go", are ignored; only the completed start
// opens the board. Clearing maskLayer matters because shownMasks compares children with it, and a
// stale pointer must not be removed twice.
void GameScene::movementCallback(fw::Armature* armature, fw::MovementEventType movementType,
                                 const std::string&) {
    if (movementType != fw::MovementEventType::Complete || armature->getArmatureName() != "go")
        return;
    armature->removeFromParent();
    if (maskLayer) maskLayer->removeFromParent();
    maskLayer = nullptr;
}

void GameScene::createWinLayer() {
    if (hasResultPopup(*this)) return;
    putAwayLuckyGift(*this);
    if (GameWinLayer* popup = GameWinLayer::createGameWinLayer(level)) {
        // changeStar has to come before changeData, which saves the win at once with the stars
        // changeStar stored. In the other order the win would be saved with 0 stars.
        popup->changeStar(itemLayer->stars);
        popup->changeData(itemLayer->score);
        popup->setOutcome(backToLevelList, backToLevelList);
        addChild(popup, kResultZ);
    }
}

void GameScene::createOverLayer(LostReason reason) {
    if (hasResultPopup(*this)) return;
    putAwayLuckyGift(*this);
    if (GameOverLayer* popup = GameOverLayer::createGameOverLayer(level)) {
        popup->changeData(itemLayer->score);
        const CsvRow& levelRow = GameManager::getInstance()->modeSetSingleTable.at(level);
        // Stars are numbered from 1 here, so this is the score of the first star, which showReason
        // quotes to the player.
        popup->showReason(reason, itemLayer->score, stage::threshold(levelRow, 1));
        popup->setOutcome(backToLevelList, backToLevelList);
        addChild(popup, kResultZ);
    }
}

// When no pack can be made for the slot the request is only logged and the level goes on.
void GameScene::showLucyGift(int slot) {
    fw::log("level %d: gift pack %d requested", level, slot);
    GiftLayer* pack = GiftLayer::createGiftLayerByIndex(slot);
    if (!pack) return;
    // Its reward popups lie above the pack, wherever it sits.
    pack->setRewardPopupPlace(this, kLuckyRewardZ);
    addChild(pack, kLuckyGiftZ);
}

void GameScene::openLuckyGift() {
    showLucyGift(kLuckyGiftSlot);
}

// One outcome adds shots and the other loses the level. The shots left are read when the outcome
// runs, not when the offer opens, so the addition builds on the count at that moment.
void GameScene::showAddBubbleLayer() {
    GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kMoreShotsSlot);
    if (pack) {
        pack->setOutcome(
            [this] { gameLayer->setShotsLeft(gameLayer->getShotsLeft() + kMoreShots); },
            [this] { createOverLayer(LostReason::OfferDeclined); });
        addChild(pack, kLuckyGiftZ);
        return;
    }
    // With no offer to take, the shots are simply gone.
    createOverLayer(LostReason::OfferDeclined);
}

void GameScene::showItemGifeLayer() {
    if (GiftLayer* pack = GiftLayer::createGiftLayerByIndex(kItemOfferSlot)) addChild(pack, kMaskZ);
}

void GameScene::addLabelScore(int points) {
    itemLayer->addLabelScore(points);
}

// The scene keeps no copy of the score; itemLayer is the single holder, so the playing layer and
// the result popups read the same number.
int GameScene::levelScore() const {
    return itemLayer->score;
}

int GameScene::levelStars() const {
    return itemLayer->stars;
}

void GameScene::createBubbleMaskLayer() {
    bubbleMaskLayer = MaskLayer::createMaskLayer();
    addChild(bubbleMaskLayer, kMaskZ);
}

void GameScene::removeBubbleMaskLayer() {
    if (bubbleMaskLayer) bubbleMaskLayer->removeFromParent();
    bubbleMaskLayer = nullptr;
}

// The count is only ever 0 or 1 and works as a flag: a repeated call while it is 1 does nothing,
// so item masks do not stack and one remove is enough.
void GameScene::createItemMaskLayer() {
    if (itemMaskCount != 0) return;
    itemMaskCount = 1;
    itemMaskLayer = MaskLayer::createMaskLayer();
    addChild(itemMaskLayer, kMaskZ);
}

// May be called with no item mask up: the flag is reset and the removal is skipped.
void GameScene::removeItemMaskLayer() {
    itemMaskCount = 0;
    if (itemMaskLayer) itemMaskLayer->removeFromParent();
    itemMaskLayer = nullptr;
}

fw::Rect GameScene::veilArea() const {
    const float width = fw::Engine::getInstance()->getWinSize().width;
    return {0, kVeilBottom, width, kVeilTop - kVeilBottom};
}

// Masks are told apart by pointer. One that is neither the current start mask nor the current item
// mask is reported as "bubble", which includes an earlier bubble mask that bubbleMaskLayer no
// longer points to.
std::vector<std::string> GameScene::shownMasks() const {
    std::vector<std::string> shown;
    for (const fw::Node* child : getChildren()) {
        if (!dynamic_cast<const MaskLayer*>(child)) continue;
        if (child == maskLayer)
            shown.push_back("start");
        else if (child == itemMaskLayer)
            shown.push_back("item");
        else
            shown.push_back("bubble");
    }
    return shown;
}
