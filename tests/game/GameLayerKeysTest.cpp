// A level played with keys and a gamepad: the aim they set is the aim a finger at its point
// sets, with the same line, the same shot and the same limits, and they act only while no popup
// covers the level.
#include "GameScene/FieldGeometry.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/ItemLayer.h"
#include "GameScene/KeyAim.h"
#include "LevelFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/KeyFocus.h"

#include "input/EventDispatcher.h"
#include "scene/Engine.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using fw::Key;

constexpr fw::Vec2 kShooter{320, 155};

class GameLayerKeysTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        keyfocus::install();
    }
    fw::Vec2 keyAimPoint() const {
        return keyaim::aimPoint(layer->getKeyAim().angle, kShooter,
                                fw::Engine::getInstance()->getWinSize(), field::kShooterLineY);
    }
    float widest() const {
        return keyaim::widestAngle(kShooter, fw::Engine::getInstance()->getWinSize(),
                                   field::kShooterLineY);
    }
    // Frames until the shot has landed and the next bubble is loaded.
    void untilLoaded() {
        ASSERT_TRUE(advanceUntil(
            [this] { return !layer->getIsShooting() && layer->getTouchState() == 0; }, 600));
    }
    void stick(fw::Vec2 at) { fw::EventDispatcher::getInstance()->dispatchStick(at); }
};

TEST_F(GameLayerKeysTest, AKeyAimDrawsTheLineAndTurnsTheBubbleAsAFingerAtItsPoint) {
    start();
    holdKey(Key::Right, 20);
    advance();
    const std::vector<fw::Vec2> byKeys = aimDots();
    const float turnedByKeys = layer->getShootBubble()->getRotation();
    ASSERT_FALSE(byKeys.empty());
    ASSERT_GT(layer->getKeyAim().angle, 0);

    const fw::Vec2 point = keyAimPoint();
    touchDown(point.x, point.y);
    touchMove(point.x, point.y);
    EXPECT_EQ(aimDots(), byKeys);
    EXPECT_FLOAT_EQ(layer->getShootBubble()->getRotation(), turnedByKeys);
    EXPECT_NEAR(turnedByKeys, layer->getKeyAim().angle, 1e-3);
}

TEST_F(GameLayerKeysTest, HoldingATurningKeyTurnsFasterFrameByFrameUpToTheWidestFingerAim) {
    start();
    struct Case {
        Key key;
        int frames;
    };
    // A frame's press turns once, not twice; each held frame after it turns by the next step.
    for (const Case& hold : {Case{Key::Right, 1}, Case{Key::D, 12}, Case{Key::PadLeft, 40}}) {
        SCOPED_TRACE(hold.frames);
        const float before = layer->getKeyAim().angle;
        holdKey(hold.key, hold.frames);
        float turned = 0;
        for (int frame = 0; frame < hold.frames; ++frame) turned += keyaim::turnStep(frame);
        const float sign = hold.key == Key::PadLeft ? -1.0f : 1.0f;
        EXPECT_NEAR(layer->getKeyAim().angle, before + sign * turned, 1e-3);
        advance();
    }
    // The far left: where a finger on the screen's left edge just above the shooter aims.
    holdKey(Key::Left, 120);
    EXPECT_FLOAT_EQ(layer->getKeyAim().angle, -widest());
    const fw::Vec2 point = keyAimPoint();
    EXPECT_NEAR(point.x, 0, 1e-3);
    EXPECT_GE(point.y, field::kShooterLineY);
    advance();
    EXPECT_FALSE(aimDots().empty());
}

TEST_F(GameLayerKeysTest, TheStickTurnsByHowFarItIsPushedAndNotAtRest) {
    start();
    stick({keyaim::kStickRest / 2, 0.9f});
    advance(10);
    EXPECT_EQ(layer->getKeyAim().angle, 0);
    EXPECT_TRUE(aimDots().empty());
    stick({1, 0});
    advance(4);
    EXPECT_NEAR(layer->getKeyAim().angle, 4 * keyaim::kTurnFastest, 1e-3);
    stick({-0.6f, 0});
    advance(4);
    EXPECT_NEAR(layer->getKeyAim().angle, 4 * keyaim::kTurnFastest + 4 * keyaim::stickTurn(-0.6f),
                1e-3);
    stick({0, 0});
    EXPECT_FALSE(aimDots().empty());
}

TEST_F(GameLayerKeysTest, TheFirstFirePressShowsTheAimAndTheNextFiresAlongIt) {
    start();
    const int shots = layer->getShotsLeft();
    pressKey(Key::Space);
    EXPECT_FALSE(aimDots().empty());
    EXPECT_FALSE(layer->getIsShooting());
    EXPECT_EQ(layer->getShotsLeft(), shots);

    holdKey(Key::Left, 15);
    const fw::Vec2 aimed = (keyAimPoint() - kShooter).getNormalized();
    pressKey(Key::PadA);
    EXPECT_TRUE(layer->getIsShooting());
    EXPECT_EQ(layer->getShotsLeft(), shots - 1);
    EXPECT_NEAR(layer->getShotDirection().x, aimed.x, 1e-5);
    EXPECT_NEAR(layer->getShotDirection().y, aimed.y, 1e-5);
    EXPECT_TRUE(aimDots().empty());

    // The keys wait for the next bubble; their line comes back with it, at the same aim.
    const float angle = layer->getKeyAim().angle;
    holdKey(Key::Right, 3);
    EXPECT_EQ(layer->getKeyAim().angle, angle);
    untilLoaded();
    advance();
    EXPECT_FALSE(aimDots().empty());
    EXPECT_NEAR(layer->getShootBubble()->getRotation(), angle, 1e-3);
}

TEST_F(GameLayerKeysTest, TheSwapKeySwapsTheBubblesAsATouchOnTheShooterDoes) {
    start();
    const BubbleType loaded = layer->getShootBubble()->getType();
    const BubbleType waiting = layer->getNextBubble()->getType();
    pressKey(Key::Tab);
    EXPECT_EQ(layer->getTouchState(), 2);
    pressKey(Key::PadX);  // a second swap waits for the first to end, as a second touch does
    untilLoaded();
    EXPECT_EQ(layer->getShootBubble()->getType(), waiting);
    EXPECT_EQ(layer->getNextBubble()->getType(), loaded);
}

TEST_F(GameLayerKeysTest, UnderAPopupTheKeysMoveThroughItAndTheAimStaysPut) {
    start();
    holdKey(Key::Right, 5);
    const float angle = layer->getKeyAim().angle;
    // The options page, with its gift pack over it: the level's cancel is its options button.
    pressKey(Key::Escape);
    ASSERT_NE(scene->itemLayer->optionsPage, nullptr);
    holdKey(Key::Right, 10);  // shows the pack's focus ring
    pressKey(Key::Down);
    EXPECT_EQ(layer->getKeyAim().angle, angle);
    pressKey(Key::PadB);
    EXPECT_NE(scene->itemLayer->optionsPage, nullptr);
    pressKey(Key::PadBack);
    EXPECT_EQ(scene->itemLayer->optionsPage, nullptr);

    // A key held when a popup opens stops turning, and turns on once it closes.
    keyDown(Key::Right);
    advance(2);
    pressKey(Key::PadStart);
    ASSERT_NE(scene->itemLayer->optionsPage, nullptr);
    const float covered = layer->getKeyAim().angle;
    advance(10);
    EXPECT_EQ(layer->getKeyAim().angle, covered);
    pressKey(Key::Escape);
    pressKey(Key::Escape);
    advance(2);
    keyUp(Key::Right);
    EXPECT_GT(layer->getKeyAim().angle, covered);
}

TEST_F(GameLayerKeysTest, DigitsClickTheItemButtons) {
    start();
    setFields([](SaveFields& f) { f.itemCounts = {0, 1, 0, 0}; });
    pressKey(Key::Digit1);  // none left: the offer of items opens
    EXPECT_EQ(childrenOf<GiftLayer>(scene).size(), 1u);
    pressKey(Key::Escape);
    EXPECT_EQ(childrenOf<GiftLayer>(scene).size(), 0u);
    pressKey(Key::Digit2);
    EXPECT_EQ(layer->getShootBubble()->getType(), Rocket);
    EXPECT_EQ(fields().itemCounts[1], 0);
}

TEST_F(GameLayerKeysTest, AFingerTakesTheAimBackFromTheKeys) {
    start();
    holdKey(Key::Right, 10);
    touchDown(200, 700);
    EXPECT_FALSE(layer->getKeyAim().active);
    touchMove(200, 700);
    touchUp(200, 700);
    untilLoaded();
    advance(5);
    EXPECT_TRUE(aimDots().empty());
}

}  // namespace
