/*
 * Runs the game's configuration through replaced and edited tables and checks what it makes of
 * each cell. Some tests write a table to a temporary folder, search it ahead of the shipped one
 * and load everything again; others change rows of the loaded tables in memory and ask for offers.
 * Both routes work on the one shared configuration object, so each test that changes a table has
 * to put the shipped values back, either by the fixture's reload or by copying a saved
 * configuration over it. Refused rows are checked twice over: no offer comes back, and the log
 * names the place.
 */
#include "Data/GameManager.h"
#include "HeadlessTest.h"

#include "base/Log.h"
#include "storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Puts a folder of stand-in tables in front of the shipped ones and reloads the configuration;
// the shipped tables are loaded again afterwards, since the configuration outlives the test.
class GameManagerTest : public fwtest::HeadlessTest {
protected:
    // The csv folder has to exist before reloadWith writes into it, since an output stream creates
    // a file but no directories.
    void SetUp() override {
        HeadlessTest::SetUp();
        folder = fwtest::makeTempDir("dorvanteel-config-");
        std::filesystem::create_directory(folder + "/csv");
    }
    // The search path goes back to the shipped folder before the reload; in the other order the
    // configuration would still be looking in the folder just deleted. The base class is torn down
    // last, so the reload still has its environment.
    void TearDown() override {
        std::filesystem::remove_all(folder);
        fw::Files::getInstance()->setSearchPaths({"res"});
        GameManager::getInstance()->initManager();
        HeadlessTest::TearDown();
    }
    // Writes one table under its shipped name and loads the whole configuration again. The other
    // tables are not in the folder and still come from the shipped path. The returned pointer is
    // the shared object, so values held from before the call are replaced.
    GameManager* reloadWith(const std::string& name, const std::string& bytes) {
        // Created first from the shipped tables, so only the reload reads the test's file.
        GameManager* config = GameManager::getInstance();
        // The stream is a temporary, closed and flushed at the end of this statement, so the load
        // below reads a complete file. Binary mode keeps the \r\n line ends exactly as the tests
        // spell them.
        std::ofstream(folder + "/csv/" + name, std::ios::binary) << bytes;
        fw::Files::getInstance()->addSearchPath(folder, true);
        config->initManager();
        return config;
    }
    std::string folder;
};

// Cells are divided by 100, so 150 becomes 1.5 and 7 becomes 0.07, while the empty
// obstacleRestitution cell gives 0. For the places, the first data row holds the x values and the
// second the y values: the third column has 320 above 600 and gives (320, 600).
TEST_F(GameManagerTest, PhysicsConstantsAreHundredthsAndSquadPlacesTakeXThenY) {
    GameManager* config = reloadWith(
        "box2dConifg.csv",
        "physics\r\n"
        "bubbleGrivity,bubbleRestitution,bubbleFriction,obstacleRestitution,obstacleFriction,"
        "scoreObstacleRestitution,scoreObstacleFriction,addCoinPos1,addCoinPos2,addCoinPos3,"
        "addCoinPos4\r\n"
        "150,45,35,,7,100,1,10,20,320,40\r\n"
        ",,,,,,,11,21,600,-5");
    const std::pair<float, float> constants[] = {
        {config->bubbleDensity, 1.5f},          {config->bubbleRestitution, 0.45f},
        {config->bubbleFriction, 0.35f},        {config->obstacleRestitution, 0.0f},
        {config->obstacleFriction, 0.07f},      {config->scoreObstacleRestitution, 1.0f},
        {config->scoreObstacleFriction, 0.01f},
    };
    for (const auto& [value, expected] : constants) EXPECT_FLOAT_EQ(value, expected);
    ASSERT_EQ(config->addCoinPos.size(), 4u);
    EXPECT_EQ(config->addCoinPos[0], fw::Vec2(10, 11));
    EXPECT_EQ(config->addCoinPos[2], fw::Vec2(320, 600));
    EXPECT_EQ(config->addCoinPos[3], fw::Vec2(40, -5));
    // The table written above has no column for the dividers, yet they must be there after the
    // load.
    EXPECT_EQ(config->basinDividerX, (std::vector<float>{145, 265, 375, 495}));
}

// The file is there but holds no bytes. The list of places must still have four entries, so code
// that indexes it stays in range, and the load reports the table in a single log line.
TEST_F(GameManagerTest, AMissingPhysicsTableLeavesZeroesAndFourPlacesAtTheOrigin) {
    GameManager* config = reloadWith("box2dConifg.csv", "");
    EXPECT_EQ(config->bubbleFriction, 0.0f);
    EXPECT_EQ(config->addCoinPos, std::vector<fw::Vec2>(4, fw::Vec2(0, 0)));
    EXPECT_EQ(countLogLines("csv/box2dConifg.csv"), 1);
}

// These values carry a choice from one scene to the next. A load must reset them, or a choice made
// before it would leak into the next level.
TEST_F(GameManagerTest, LoadingClearsTheHandOverValues) {
    GameManager* config = GameManager::getInstance();
    config->levelItemChosen[1] = true;
    config->lastScene = 2;
    config->initManager();
    EXPECT_FALSE(config->levelItemChosen[0] || config->levelItemChosen[1] ||
                 config->levelItemChosen[2]);
    EXPECT_EQ(config->lastScene, 0);
}

// Every priced cell the lobby sells by, edited: a row that does not price what it gives sells
// nothing and says so once, naming the file, row and column.
TEST_F(GameManagerTest, ARowThatDoesNotPriceItsRewardSellsNothingAndSaysWhereOnce) {
    // One edit of a single cell and its outcome. Empty price and amount mean that no offer may
    // come back; said is a part of the expected log line, or null when nothing may be logged.
    struct Case {
        const char* column;  // of the gold tab's row 2
        const char* cell;    // nullptr: the row lacks the column
        std::optional<int> price, amount;
        const char* said;
    };
    const Case cases[] = {
        {"Requirement", "20", 20, 2600, nullptr},
        {"Requirement", "20\r", 20, 2600, nullptr},  // a line's carriage return
        {"Requirement", " 20", 20, 2600, nullptr},
        {"Requirement", nullptr, {}, {}, "row 2 (line 5), column Requirement: the cell is missing"},
        {"Requirement", "", {}, {}, "\"\" is no whole number"},
        {"Requirement", "five", {}, {}, "\"five\" is no whole number"},
        {"Requirement", "-50", {}, {}, "\"-50\" is no whole number of 0 or more"},
        {"Requirement", "5x", {}, {}, "\"5x\""},
        {"RewardNum", "-500", {}, {}, "column RewardNum: \"-500\""},
        {"RewardNum", "99999999999", {}, {}, "column RewardNum"},
    };
    GameManager* config = GameManager::getInstance();
    // A full copy, put back before each case, so an edit or an erased column does not carry over
    // into the next one.
    const GameManager shipped = *config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell ? c.cell : "missing");
        *config = shipped;
        // Messages that are logged once are remembered across calls. Without this reset, a message
        // already given earlier could be held back and the count below would depend on the order
        // of the cases.
        fw::forgetLoggedOnce();
        CsvRow& row = config->shopGoldTable.at(2);
        if (c.cell)
            row[c.column] = c.cell;
        else
            row.erase(c.column);
        const size_t before = logLines().size();
        // The second round must give the same answer as the first but add no second log line.
        for (int i = 0; i < 2; ++i) {
            const std::optional<Offer> offer = config->goldOffer(2);
            EXPECT_EQ(offer.has_value(), c.price.has_value());
            if (offer) {
                EXPECT_EQ(offer->price.amount, *c.price);
                EXPECT_EQ(offer->price.balance, Balance::Diamonds);
                EXPECT_EQ(offer->reward.amount, *c.amount);
            }
        }
        const std::vector<std::string> said(logLines().begin() + before, logLines().end());
        ASSERT_EQ(said.size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_NE(said[0].find("csv/ShopGold.csv"), std::string::npos) << said[0];
            EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
        }
    }
    *config = shipped;
}

// Breaks one row in each lobby table and expects the same refusal from all of them. Rows left
// alone, such as level item 0 and diamonds row 0, must still sell, so a bad row does not close its
// whole table.
TEST_F(GameManagerTest, EveryLobbyTableIsReadByTheSamePolicy) {
    GameManager* config = GameManager::getInstance();
    const GameManager shipped = *config;
    config->shopItemTable.at(1)["Requirement"] = "free";
    config->shopGoodsTable.at(0)["Requirement"] = "-6";
    config->shopDiamondsTable.at(3)["Requirement"] = "";
    config->shopDiamondsTable.at(4)["RewardNum"] = "-750";
    config->signGiftBoxTable.at(2)["GiftValue"] = "-20";
    config->giftTable.at(0)["ItemList"] = "2#1001";
    // The amounts pair up with the ids above by position: 2 gets 1 and 1001 gets -1. The one bad
    // amount refuses the whole pack, including its good first half.
    config->giftTable.at(0)["ItemNumber"] = "1#-1";
    EXPECT_FALSE(config->levelItemOffer(1));
    EXPECT_TRUE(config->levelItemOffer(0));
    EXPECT_FALSE(config->goodsOffer(0));
    EXPECT_FALSE(config->diamondsOffer(3));
    EXPECT_FALSE(config->diamondsOffer(4));
    EXPECT_TRUE(config->diamondsOffer(0));
    EXPECT_FALSE(config->signGiftBoxReward(2));
    // Packs are numbered from one, so pack 1 is row 0 of the table, which is the row the log line
    // names.
    EXPECT_FALSE(config->giftPackRewards(1));
    for (const char* file :
         {"csv/ShopItem.csv row 1", "csv/ShopGoods.csv row 0", "csv/ShopDiamonds.csv row 3",
          "csv/ShopDiamonds.csv row 4", "csv/SignGiftBox.csv row 2", "csv/Gift.csv row 0"})
        EXPECT_EQ(countLogLines(file), 1) << file;
    *config = shipped;
}

// A table file that ends in a line break has an empty last row: it is no level to sell.
TEST_F(GameManagerTest, OnlyRealRowsAreLevelsTheChestSells) {
    GameManager* config = GameManager::getInstance();
    EXPECT_EQ(config->squadTopLevel(), 9);
    EXPECT_EQ(config->cornucopiaTopLevel(), 9);
    // A level's price is that of the step up from it, so the top level has none: level 8 sells the
    // step to 9, and 9 sells nothing.
    EXPECT_FALSE(config->cornucopiaLevelUpPrice(9));
    EXPECT_EQ(config->cornucopiaLevelUpPrice(8), 5500);

    std::string cornucopia = "levels\r\nlevel,copperBasin,silverrBasin,goldBasin,priceValue\r\n";
    for (int level = 0; level < 10; ++level)
        cornucopia += std::to_string(level) + ",1,2,3," + std::to_string(level * 10) + "\r\n";
    config = reloadWith("cornucopiaScore.csv", cornucopia);
    // Ten levels and the empty row after the last line break. The table keeps that row, so its
    // size must not be used as the number of levels.
    EXPECT_EQ(config->cornucopiaScoreTable.size(), 11u);
    EXPECT_EQ(config->cornucopiaTopLevel(), 9);
    EXPECT_FALSE(config->cornucopiaLevelUpPrice(9)) << "no level 11 to sell";

    std::string squad = "levels\r\nlevel,priceValue,levelMaxValue\r\n";
    for (int level = 0; level < 5; ++level) squad += std::to_string(level) + ",100,50\r\n";
    config = reloadWith("ouendanScore.csv", squad);
    EXPECT_EQ(config->squadTopLevel(), 4);
    EXPECT_EQ(config->squadLevelUpPrice(3), 100);
    EXPECT_FALSE(config->squadLevelUpPrice(4));
    // Level 8 lies beyond this five-row table, as a save made with a longer table could hold; it
    // gets no price instead of a failed lookup.
    EXPECT_FALSE(config->squadLevelUpPrice(8));
}

}  // namespace
