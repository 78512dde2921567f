/*
 * Asks the navigator for each destination and checks the class of the scene that then runs, then
 * asks for levels it refuses and checks that the scene stays. Both tests call advance() after
 * goTo() and only then read runningScene().
 */
#include "App/LoginScene.h"
#include "App/MenuScene.h"
#include "App/ScreenMap.h"
#include "GameScene/GameScene.h"
#include "HeadlessTest.h"
#include "Lobby/NormalStateLayer.h"
#include "Popups/Navigator.h"

#include <gtest/gtest.h>

namespace {

class ScreenMapTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LoginScene::loading();
    }
    void go(Destination destination, int level = 0) {
        ASSERT_TRUE(Navigator::goTo(destination, level));
        advance();
    }
    // Menu and LevelList both run a MenuScene, so the scene's class cannot tell them apart; a
    // NormalStateLayer among its children can.
    bool showsLevelList() const {
        return !fwtest::childrenOf<NormalStateLayer>(runningScene()).empty();
    }
};

TEST_F(ScreenMapTest, EachDestinationIsItsScene) {
    go(Destination::Title);
    EXPECT_NE(dynamic_cast<LoginScene*>(runningScene()), nullptr);
    go(Destination::Menu);
    ASSERT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
    EXPECT_FALSE(showsLevelList());
    go(Destination::Level, 4);
    auto* level = dynamic_cast<GameScene*>(runningScene());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level, 4);
    go(Destination::LevelList);
    ASSERT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
    EXPECT_TRUE(showsLevelList());
}

TEST_F(ScreenMapTest, ADestinationThatCannotBeBuiltLeavesThePlayerWhereTheyAre) {
    go(Destination::Menu);
    fw::Scene* menu = runningScene();
    // One number below the first level, 0, and two too high. Each refusal logs one line, which
    // makes the three counted below.
    for (int level : {-1, 39, 1000}) {
        EXPECT_FALSE(Navigator::goTo(Destination::Level, level)) << level;
        advance();
        EXPECT_EQ(runningScene(), menu) << level;
    }
    EXPECT_EQ(countLogLines("has no scene; the player stays where they are"), 3);
}

}  // namespace
