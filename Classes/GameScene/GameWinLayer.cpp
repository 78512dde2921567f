#include "GameScene/GameWinLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"

#include "anim/Armature.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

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
    popup::onClick(rootNode, tags::won::kYes, [this] { clickYesButton(); });
    popup::setText(rootNode, tags::won::kLevel, std::to_string(level + 1));
    popup::onClose(rootNode, tags::won::kClose, [this] { closeButton(); });
    return true;
}

std::string GameWinLayer::crownStarName(int index) {
    return "star" + std::to_string(index);
}

void GameWinLayer::changeStar(int stars) {
    // The stars earned are saved whether or not the layout has a widget to show each one.
    earnedStars = std::clamp(stars, 0, kMaxStars);
    for (int i = 0; i < kMaxStars; ++i)
        if (fw::Node* star = popup::child(rootNode, tags::won::kStar + i))
            star->setVisible(i < earnedStars);
    // The crown above the ribbon holds as many stars as the panel, never three for one.
    if (victoryArmature)
        for (int i = 0; i < kMaxStars; ++i)
            if (fw::Node* star = victoryArmature->getChildByName(crownStarName(i)))
                star->setVisible(i < earnedStars);
}

void GameWinLayer::changeData(int score) {
    popup::setText(rootNode, tags::won::kScore, std::to_string(score));
    const int coins =
        levelCoins(score, tableNumber(level, "Gold3"), tableNumber(level, "ScorePercent"));
    popup::setText(rootNode, tags::won::kCoins, std::to_string(coins));
    // The last of the filling: the whole win is saved at once.
    if (progress().winLevel({level, earnedStars, score, coins}) == Outcome::NothingToDo)
        fw::log("level %d has no entry in the save record; the win is not saved", level);
}

void GameWinLayer::setOutcome(std::function<void()> onYes, std::function<void()> onClose) {
    yes_ = std::move(onYes);
    close_ = std::move(onClose);
}

void GameWinLayer::clickYesButton() {
    popup::closeThen(this, yes_);
}

void GameWinLayer::closeButton() {
    popup::closeThen(this, close_);
}

int GameWinLayer::levelCoins(int score, float gold3, float scorePercent) {
    const float p = scorePercent / 100;
    // Without a "Gold3" the factored form divides by zero; expanded it is just the share.
    const float coins = gold3 == 0 ? static_cast<float>(score) * p
                                   : (static_cast<float>(score) / gold3 * p + (1 - p)) * gold3;
    if (!std::isfinite(coins)) return 0;
    return fw::clampToInt(static_cast<double>(coins));
}
