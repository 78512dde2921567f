#include "GameScene/GameScene.h"

#include "Data/GameManager.h"
#include "Data/MusicManager.h"
#include "GameScene/GameLayer.h"
#include "GameScene/ItemLayer.h"
#include "GameScene/MaskLayer.h"

#include "base/Log.h"
#include "platform/Engine.h"
#include "scene/Sprite.h"

namespace {

constexpr int kMaskZ = 10000;
// The scene the menu is entered from: a level.
constexpr int kFromLevel = 2;

}  // namespace

GameScene::~GameScene() = default;

GameScene* GameScene::createGameScene(int level) {
    auto* scene = new GameScene();
    if (scene->initGameScene(level)) {
        scene->autorelease();
        return scene;
    }
    scene->release();
    return nullptr;
}

bool GameScene::initGameScene(int levelNumber) {
    if (!fw::Scene::init()) return false;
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
    addChild(gameLayer, 0);
    itemLayer = ItemLayer::createItemLayer(level);
    if (!itemLayer) return false;
    addChild(itemLayer, 0);

    maskLayer = MaskLayer::createMaskLayer();
    addChild(maskLayer, kMaskZ);
    MusicManager::getInstance()->playEffectByEnum(GoEffect);
    fw::Armature* go = fw::Armature::create("go");
    if (go) {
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

void GameScene::movementCallback(fw::Armature* armature, fw::MovementEventType movementType,
                                 const std::string&) {
    if (movementType != fw::MovementEventType::Complete || armature->getArmatureName() != "go")
        return;
    armature->removeFromParent();
    if (maskLayer) maskLayer->removeFromParent();
    maskLayer = nullptr;
}

void GameScene::createWinLayer() {
    fw::log("level %d: won popup requested", level);
}

void GameScene::createOverLayer() {
    fw::log("level %d: lost popup requested", level);
}

void GameScene::showLucyGift(int slot) {
    fw::log("level %d: gift pack %d requested", level, slot);
}

void GameScene::showAddBubbleLayer() {
    fw::log("level %d: more shots offer requested", level);
}

void GameScene::showItemGifeLayer() {
    fw::log("level %d: item offer requested", level);
}

void GameScene::createBubbleMaskLayer() {
    bubbleMaskLayer = MaskLayer::createMaskLayer();
    addChild(bubbleMaskLayer, kMaskZ);
}

void GameScene::removeBubbleMaskLayer() {
    if (bubbleMaskLayer) bubbleMaskLayer->removeFromParent();
    bubbleMaskLayer = nullptr;
}

void GameScene::createItemMaskLayer() {
    if (itemMaskCount != 0) return;
    itemMaskCount = 1;
    itemMaskLayer = MaskLayer::createMaskLayer();
    addChild(itemMaskLayer, kMaskZ);
}

void GameScene::removeItemMaskLayer() {
    itemMaskCount = 0;
    if (itemMaskLayer) itemMaskLayer->removeFromParent();
    itemMaskLayer = nullptr;
}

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
