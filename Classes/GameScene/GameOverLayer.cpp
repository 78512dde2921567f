#include "GameScene/GameOverLayer.h"

#include "Data/MusicManager.h"
#include "GameScene/GameScene.h"
#include "Popups/PopupLayout.h"

#include <string>

namespace {

constexpr int kYesTag = 74;
constexpr int kCloseTag = 73;
constexpr int kLevelTag = 81;
constexpr int kScoreTag = 80;

}  // namespace

GameOverLayer::~GameOverLayer() = default;

GameOverLayer* GameOverLayer::createGameOverLayer(int level) {
    auto* layer = new GameOverLayer();
    return fw::autoreleasedOrNull(layer, layer->initGameOverLayer(level));
}

bool GameOverLayer::initGameOverLayer(int level) {
    if (!fw::Layer::init()) return false;
    MusicManager::getInstance()->playEffectByEnum(LoseEffect);
    rootNode = popup::addModalLayout(this, "FinishLoseNode.csb");
    popup::onClick(rootNode, kYesTag, [this] { clickYesButton(); });
    popup::onClick(rootNode, kCloseTag, [this] { closeButton(); });
    popup::setText(rootNode, kLevelTag, std::to_string(level + 1));
    return true;
}

void GameOverLayer::changeData(int score) {
    popup::setText(rootNode, kScoreTag, std::to_string(score));
}

void GameOverLayer::clickYesButton() {
    removeFromParent();
    GameScene::leaveLevel();
}

void GameOverLayer::closeButton() {
    removeFromParent();
    GameScene::leaveLevel();
}
