#include "Data/GameManager.h"

#include <cstdlib>
#include <string>

namespace {

// A row or column the table lacks reads as empty text, that is 0.
int integerAt(const CsvTable& table, size_t row, const std::string& column) {
    if (row >= table.size()) return 0;
    const auto field = table[row].find(column);
    return field == table[row].end() ? 0 : std::atoi(field->second.c_str());
}

float hundredthsAt(const CsvTable& table, const std::string& column) {
    return static_cast<float>(integerAt(table, 0, column)) / 100;
}

}  // namespace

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
        addCoinPos.emplace_back(static_cast<float>(integerAt(physics, 0, column)),
                                static_cast<float>(integerAt(physics, 1, column)));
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
