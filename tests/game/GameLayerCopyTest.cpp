// A level's play state copied onto a second layer of the same level: the copy shows the same
// state, and the same shot then plays the same on both.
#include "Data/RandomStream.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameScene.h"
#include "LevelFixture.h"
#include "Popups/MaskLayer.h"

#include "base/Ref.h"
#include "input/Touch.h"
#include "storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int kFirstLevel = 0;
constexpr float kFrame = 1.0f / 60;

class GameLayerCopyTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        fw::KeyValueStore::getInstance()->setIntegerForKey("GuideKey0", 1);
        restartRandomStream();
        start(kFirstLevel);
        copy = GameScene::createGameScene(kFirstLevel);
        copy->retain();
        // The copy never runs, so its start mask would stay up.
        copy->maskLayer->removeFromParent();
        copy->maskLayer = nullptr;
    }

    void TearDown() override {
        copy->release();
        LevelFixture::TearDown();
    }

    // Fires on the running level and waits until the board and the stage are still.
    void playOn(fw::Vec2 at) {
        touchDown(at.x, at.y);
        touchMove(at.x, at.y);
        touchUp(at.x, at.y);
        settle();
    }

    void settle() {
        ASSERT_TRUE(advanceUntil(
            [this] {
                return !layer->getIsShooting() && layer->getTouchState() == 0 &&
                       layer->describeLevel().at("falling") == 0;
            },
            1200));
    }

    // One shot fired and flown on a layer outside the frame loop, up to its landing frame.
    static void shootOn(GameLayer* target, fw::Vec2 at) {
        fw::Touch touch(0, at);
        fw::Event event;
        target->onTouchEnded(&touch, &event);
        for (int frame = 0; frame < 400 && target->getIsShooting(); ++frame) target->update(kFrame);
    }

    GameScene* copy = nullptr;
};

TEST_F(GameLayerCopyTest, CopyShowsTheSameLevelAndPlaysTheNextShotTheSame) {
    // Played until the meters hold something the copy could miss: a combo running.
    for (int shot = 0; shot < 40 && layer->getComboCount() == 0; ++shot)
        playOn({static_cast<float>(60 + 37 * shot % 520), 700});
    ASSERT_GT(layer->getComboCount(), 0);
    GameLayer* mine = copy->gameLayer;
    mine->copyPlayStateFrom(*layer);
    ASSERT_EQ(mine->describeLevel(), layer->describeLevel());

    // The same shot from the same random stream, on both: every clear, fall, score, scroll,
    // meter and next colour alike, shot after shot.
    for (const fw::Vec2 at : {fw::Vec2(60, 400), fw::Vec2(250, 900), fw::Vec2(600, 500)}) {
        const RandomStreamState random;
        shootOn(layer, at);
        random.restore();
        shootOn(mine, at);
        ASSERT_EQ(mine->describeLevel(), layer->describeLevel())
            << "after the shot at " << at.x << ": "
            << nlohmann::json::diff(layer->describeLevel(), mine->describeLevel());
        settle();
        mine->copyPlayStateFrom(*layer);
    }
}

TEST_F(GameLayerCopyTest, CopyDropsWhatFallsOnItsOwnStage) {
    GameLayer* mine = copy->gameLayer;
    // Between shots no bubble is marked held: the whole board drops into the stage.
    mine->addBox2dBody();
    ASSERT_GT(mine->describeLevel().at("falling"), 0);
    mine->copyPlayStateFrom(*layer);
    EXPECT_EQ(mine->describeLevel().at("falling"), 0);
    EXPECT_EQ(mine->describeLevel(), layer->describeLevel());
}

}  // namespace
