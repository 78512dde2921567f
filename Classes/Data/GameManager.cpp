#include "Data/GameManager.h"

#include <string>

namespace {

float hundredthsAt(const CsvTable& table, const std::string& column) {
    return static_cast<float>(cellInt(rowAt(table, 0), column)) / 100;
}

constexpr int kBallListIds = 10000;

}  // namespace

int ballListRow(const CsvRow& levelRow) {
    return cellInt(levelRow, "BallList") % kBallListIds - 1;
}

GameManager* GameManager::getInstance() {
    static GameManager* instance = nullptr;
    if (!instance) {
        instance = new GameManager();
        instance->initManager();
    }
    return instance;
}

void GameManager::initManager() {
    LocalConfig* reader = LocalConfig::getInstance();
    const CsvTable physics = reader->getDataByFile("csv/box2dConifg.csv");
    bubbleRestitution = hundredthsAt(physics, "bubbleRestitution");
    bubbleFriction = hundredthsAt(physics, "bubbleFriction");
    obstacleRestitution = hundredthsAt(physics, "obstacleRestitution");
    obstacleFriction = hundredthsAt(physics, "obstacleFriction");
    scoreObstacleRestitution = hundredthsAt(physics, "scoreObstacleRestitution");
    scoreObstacleFriction = hundredthsAt(physics, "scoreObstacleFriction");
    bubbleDensity = hundredthsAt(physics, "bubbleGrivity");

    box2dSendBubbleConfigTable = reader->getDataByFile("csv/box2dSendBubbleConfig.csv");
    basinDividerX = {145, 265, 375, 495};
    addCoinPos.clear();
    for (const char* column : {"addCoinPos1", "addCoinPos2", "addCoinPos3", "addCoinPos4"}) {
        addCoinPos.emplace_back(static_cast<float>(cellInt(rowAt(physics, 0), column)),
                                static_cast<float>(cellInt(rowAt(physics, 1), column)));
    }

    cleanBubbleScoreTable = reader->getDataByFile("csv/cleanBubbleScore.csv");
    ouendanScoreTable = reader->getDataByFile("csv/ouendanScore.csv");
    cornucopiaScoreTable = reader->getDataByFile("csv/cornucopiaScore.csv");
    modeSetSingleTable = reader->getDataByFile("csv/ModeSetSingle.csv");
    shopGoodsTable = reader->getDataByFile("csv/ShopGoods.csv");
    shopDiamondsTable = reader->getDataByFile("csv/ShopDiamonds.csv");
    shopGoldTable = reader->getDataByFile("csv/ShopGold.csv");
    shopItemTable = reader->getDataByFile("csv/ShopItem.csv");
    signGiftBoxTable = reader->getDataByFile("csv/SignGiftBox.csv");
    giftTable = reader->getDataByFile("csv/Gift.csv");
    giftBagTable = reader->getDataByFile("csv/GiftBag.csv");
    ballListTable = reader->getDataByFile("csv/BallList.csv");

    for (bool& chosen : levelItemChosen) chosen = false;
    lastScene = 0;
}
