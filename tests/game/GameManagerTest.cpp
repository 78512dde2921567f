#include "Data/GameManager.h"
#include "HeadlessTest.h"

#include "storage/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Puts a folder of stand-in tables in front of the shipped ones and reloads the configuration;
// the shipped tables are loaded again afterwards, since the configuration outlives the test.
class GameManagerTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        folder = fwtest::makeTempDir("dorvanteel-config-");
        std::filesystem::create_directory(folder + "/csv");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        fw::Files::getInstance()->setSearchPaths({"res"});
        GameManager::getInstance()->initManager();
        HeadlessTest::TearDown();
    }
    GameManager* reloadWith(const std::string& name, const std::string& bytes) {
        // Created first from the shipped tables, so only the reload reads the test's file.
        GameManager* config = GameManager::getInstance();
        std::ofstream(folder + "/csv/" + name, std::ios::binary) << bytes;
        fw::Files::getInstance()->addSearchPath(folder, true);
        config->initManager();
        return config;
    }
    std::string folder;
};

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
    EXPECT_EQ(config->basinDividerX, (std::vector<float>{145, 265, 375, 495}));
}

TEST_F(GameManagerTest, AMissingPhysicsTableLeavesZeroesAndFourPlacesAtTheOrigin) {
    GameManager* config = reloadWith("box2dConifg.csv", "");
    EXPECT_EQ(config->bubbleFriction, 0.0f);
    EXPECT_EQ(config->addCoinPos, std::vector<fw::Vec2>(4, fw::Vec2(0, 0)));
    EXPECT_EQ(countLogLines("csv/box2dConifg.csv"), 1);
}

TEST_F(GameManagerTest, LoadingClearsTheHandOverValues) {
    GameManager* config = GameManager::getInstance();
    config->levelItemChosen[1] = true;
    config->lastScene = 2;
    config->initManager();
    EXPECT_FALSE(config->levelItemChosen[0] || config->levelItemChosen[1] ||
                 config->levelItemChosen[2]);
    EXPECT_EQ(config->lastScene, 0);
}

}  // namespace
