#include "GameScene/GameWinLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "GameScene/GameScene.h"
#include "Popups/PopupLayout.h"

#include "anim/Armature.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kYesTag = 68;
constexpr int kCloseTag = 69;
constexpr int kLevelTag = 59;
constexpr int kScoreTag = 60;
constexpr int kCoinsTag = 66;
constexpr int kFirstStarTag = 10000;
constexpr int kLocked = -1;

float tableNumber(int level, const char* column) {
    return static_cast<float>(
        cellNumber(rowAt(GameManager::getInstance()->modeSetSingleTable, level), column));
}

}  // namespace

GameWinLayer::~GameWinLayer() {
    if (victoryArmature) victoryArmature->removeFromParent();
}

GameWinLayer* GameWinLayer::createGameWinLayer(int level) {
    auto* layer = new GameWinLayer();
    return fw::autoreleasedOrNull(layer, layer->initGameWinLayer(level));
}

bool GameWinLayer::initGameWinLayer(int levelNumber) {
    if (!fw::Layer::init()) return false;
    MusicManager::getInstance()->playEffectByEnum(WinEffect);
    level = levelNumber;
    rootNode = popup::addModalLayout(this, "FinishWinNode.csb");
    // Above the layout: its ribbon and stars crown the panel.
    victoryArmature = fw::Armature::create("guangqiashengli");
    if (victoryArmature) {
        victoryArmature->setPosition(fw::Engine::getInstance()->getWinSize().width / 2, 960);
        addChild(victoryArmature);
    }
    popup::onClick(rootNode, kYesTag, [this] { clickYesButton(); });
    popup::setText(rootNode, kLevelTag, std::to_string(level + 1));

    LocalData* save = LocalData::getInstance();
    auto firstLocked = std::find(save->levelStars.begin(), save->levelStars.end(), kLocked);
    const int next =
        firstLocked == save->levelStars.end() ? 0 : int(firstLocked - save->levelStars.begin());
    if (next == level + 1) {
        save->levelStars[next] = 0;
        save->saveData();
    }

    popup::onClick(rootNode, kCloseTag, [this] { closeButton(); });
    return true;
}

void GameWinLayer::changeStar(int stars) {
    // The stars earned are saved whether or not the layout has a widget to show each one.
    const int shown = std::clamp(stars, 0, 3);
    for (int i = 0; i < 3; ++i)
        if (fw::Node* star = popup::child(rootNode, kFirstStarTag + i)) star->setVisible(i < shown);
    LocalData* save = LocalData::getInstance();
    if (level < 0 || level >= static_cast<int>(save->levelStars.size())) {
        fw::log("level %d has no stars entry in the save record", level);
        return;
    }
    if (shown >= save->levelStars[level]) {
        save->levelStars[level] = shown;
        save->saveData();
    }
}

void GameWinLayer::changeData(int score) {
    popup::setText(rootNode, kScoreTag, std::to_string(score));
    const int coins =
        levelCoins(score, tableNumber(level, "Gold3"), tableNumber(level, "ScorePercent"));
    popup::setText(rootNode, kCoinsTag, std::to_string(coins));

    LocalData* save = LocalData::getInstance();
    if (level >= 0 && level < static_cast<int>(save->levelScores.size()) &&
        save->levelScores[level] < score)
        save->levelScores[level] = score;
    save->coins = fw::saturatingAdd(save->coins, coins);
    save->saveData();
}

void GameWinLayer::clickYesButton() {
    removeFromParent();
    GameScene::leaveLevel();
}

void GameWinLayer::closeButton() {
    removeFromParent();
    GameScene::leaveLevel();
}

int GameWinLayer::levelCoins(int score, float gold3, float scorePercent) {
    const float p = scorePercent / 100;
    // Without a "Gold3" the factored form divides by zero; expanded it is just the share.
    const float coins = gold3 == 0 ? static_cast<float>(score) * p
                                   : (static_cast<float>(score) / gold3 * p + (1 - p)) * gold3;
    if (!std::isfinite(coins)) return 0;
    return fw::clampToInt(static_cast<double>(coins));
}
