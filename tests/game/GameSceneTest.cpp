/*
 * Runs a level scene on the headless backend and checks when masks keep touches off the board, and
 * that frames without a change are not drawn. SetUp puts a new scene on the engine for each test,
 * and that scene begins under its start mask, so a test that plays first waits for the mask to go.
 * From there simulated touches and counted frames drive the scene, and the mask names it reports
 * and the layer's touch state show the result.
 */
#include "App/LoginScene.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameScene.h"
#include "HeadlessTest.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/Engine.h"
#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Masks = std::vector<std::string>;

class GameSceneTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LoginScene::loading();
        scene = GameScene::createGameScene(6);
        runScene(scene);
    }

    void TearDown() override {
        // Runs even when a test stops at a failed ASSERT, so the draw settings do not outlast the
        // test that turned them on.
        auto* headless = static_cast<fw::HeadlessBackend*>(fw::Engine::getInstance()->getBackend());
        headless->setDrawOnlyChanges(false);
        headless->setDrawEveryFrame(false);
        HeadlessTest::TearDown();
    }

    bool waitForStart() {
        // Gives up after 600 steps and returns false, so callers ASSERT on it: with the mask still
        // up their touches would do nothing.
        return advanceUntil([this] { return scene->maskLayer == nullptr; }, 600);
    }

    GameScene* scene = nullptr;
};

TEST_F(GameSceneTest, StartMaskHoldsOffTouchesUntilTheGoAnimationEnds) {
    EXPECT_EQ(scene->shownMasks(), Masks{"start"});
    touchDown(320, 200);
    touchUp(320, 200);
    EXPECT_EQ(scene->gameLayer->getTouchState(), kTouchIdle);
    ASSERT_TRUE(waitForStart());
    EXPECT_EQ(scene->shownMasks(), Masks{});
    touchDown(320, 200);
    EXPECT_EQ(scene->gameLayer->getTouchState(), kTouchAiming);
}

TEST_F(GameSceneTest, AStillLevelDrawsNothingUntilThePlayerAims) {
    ASSERT_TRUE(waitForStart());
    fw::Engine* engine = fw::Engine::getInstance();
    auto* headless = static_cast<fw::HeadlessBackend*>(engine->getBackend());
    // As a window draws: only frames that changed.
    headless->setDrawEveryFrame(true);
    headless->setDrawOnlyChanges(true);
    auto drawnOver = [&](int frames) {
        const uint64_t before = engine->getDrawnFrames();
        advance(frames);
        return engine->getDrawnFrames() - before;
    };
    // These 60 frames stay out of the count, so anything still settling after the start does not
    // fail the check.
    advance(60);
    EXPECT_EQ(drawnOver(120), 0u) << "nothing moves on a level waiting for its shot";
    touchDown(320, 700);
    touchMove(200, 700);
    EXPECT_EQ(drawnOver(1), 1u) << "the aim follows the finger";
}

TEST_F(GameSceneTest, ShotIsMaskedFromFiringUntilTheNextBubbleArrives) {
    ASSERT_TRUE(waitForStart());
    GameLayer* layer = scene->gameLayer;
    touchDown(320, 700);
    touchUp(320, 700);
    advance();
    EXPECT_EQ(scene->shownMasks(), Masks{"item"});
    EXPECT_TRUE(layer->getIsFlightMaskShown());
    ASSERT_TRUE(advanceUntil([layer] { return !layer->getIsShooting(); }, 200));
    EXPECT_EQ(scene->shownMasks(), Masks{"bubble"});
    EXPECT_FALSE(layer->getIsFlightMaskShown());
    advance(8);
    EXPECT_EQ(scene->shownMasks(), Masks{});
    EXPECT_EQ(layer->getTouchState(), kTouchIdle);
}

TEST_F(GameSceneTest, ItemMaskIsPutUpOnceHoweverOftenItIsAskedFor) {
    ASSERT_TRUE(waitForStart());
    scene->createItemMaskLayer();
    scene->createItemMaskLayer();
    const Masks masks = scene->shownMasks();
    EXPECT_EQ(std::count(masks.begin(), masks.end(), "item"), 1);
    scene->removeItemMaskLayer();
    // The second removal finds nothing to take down and must not push the count below zero.
    scene->removeItemMaskLayer();
    EXPECT_EQ(scene->itemMaskCount, 0);
    EXPECT_EQ(scene->shownMasks(), Masks{});
}

TEST_F(GameSceneTest, SecondBubbleMaskLeavesTheFirstUp) {
    ASSERT_TRUE(waitForStart());
    scene->createBubbleMaskLayer();
    scene->createBubbleMaskLayer();
    // One removal does not cancel two requests: one bubble mask stays, and the touch below leaves
    // the layer idle.
    scene->removeBubbleMaskLayer();
    EXPECT_EQ(scene->shownMasks(), Masks{"bubble"});
    touchDown(320, 200);
    EXPECT_EQ(scene->gameLayer->getTouchState(), kTouchIdle);
}

}  // namespace
