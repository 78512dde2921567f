// A window draws a frame only when it would look different from the last one drawn: every
// change the player could see draws one frame, and a still screen draws none.
#include "HeadlessTest.h"

#include "actions/Action.h"
#include "anim/Armature.h"
#include "anim/Particles.h"
#include "platform/headless/HeadlessBackend.h"
#include "scene/Engine.h"
#include "scene/LabelAtlas.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "storage/Files.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class DrawOnlyChangesTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        fw::Files::getInstance()->addSearchPath(DORVANTEEL_TEST_DATA, true);
        headless()->setDrawEveryFrame(true);
        headless()->setDrawOnlyChanges(true);
        showStage();
    }
    // A still screen: a sprite, a text and digits on a panel.
    void showStage() {
        scene = fw::Scene::create();
        panel = fw::Layer::create();
        sprite = fw::Sprite::create("anim/dot.png");
        sprite->setPosition(100, 100);
        text = fw::ui::Text::create("Go", "Font/Quicksand-Bold.ttf", 24);
        text->setPosition(200, 200);
        digits = fw::LabelAtlas::create("12", "Font/yxjm-zzzzzzz.png", 26, 36, '0');
        scene->addChild(panel);
        panel->addChild(sprite);
        panel->addChild(text);
        panel->addChild(digits);
        runScene(scene);
        advance();
    }
    void TearDown() override {
        headless()->setDrawOnlyChanges(false);
        headless()->setDrawEveryFrame(false);
        HeadlessTest::TearDown();
    }
    static fw::HeadlessBackend* headless() {
        return static_cast<fw::HeadlessBackend*>(fw::Engine::getInstance()->getBackend());
    }
    // Frames drawn over the next `frames` frames.
    static int drawnOver(int frames) {
        uint64_t before = fw::Engine::getInstance()->getDrawnFrames();
        advanceFrames(frames);
        return static_cast<int>(fw::Engine::getInstance()->getDrawnFrames() - before);
    }
    static void advanceFrames(int frames) {
        for (int i = 0; i < frames; ++i) fw::Engine::getInstance()->mainLoop();
    }

    fw::Scene* scene = nullptr;
    fw::Layer* panel = nullptr;
    fw::Sprite* sprite = nullptr;
    fw::ui::Text* text = nullptr;
    fw::LabelAtlas* digits = nullptr;
};

TEST_F(DrawOnlyChangesTest, EveryVisibleChangeDrawsOneFrameAndAStillScreenNone) {
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"moved", [this] { sprite->setPositionX(101); }},
        {"parent moved", [this] { panel->setPositionY(3); }},
        {"scaled", [this] { sprite->setScale(1.5f); }},
        {"turned", [this] { sprite->setRotation(10); }},
        {"mirrored", [this] { sprite->setFlippedX(true); }},
        {"faded", [this] { sprite->setOpacity(200); }},
        {"parent faded", [this] { panel->setOpacity(200); }},
        {"tinted",
         [this] {
             sprite->setColor({255, 0, 0});
         }},
        {"hidden", [this] { text->setVisible(false); }},
        {"raised", [this] { sprite->setLocalZOrder(5); }},
        {"new picture", [this] { sprite->setTexture("anim/probe0.png"); }},
        {"new text", [this] { text->setString("Gone"); }},
        {"new digits", [this] { digits->setString("13"); }},
        {"child added", [this] { panel->addChild(fw::Sprite::create("anim/dot.png")); }},
        {"child removed", [this] { sprite->removeFromParent(); }},
        {"screenshot asked for",
         [this] {
             fw::Engine::getInstance()->getBackend()->requestScreenshot(dataDir() + "/s.png");
         }},
    };
    for (const Case& c : cases) {
        showStage();
        EXPECT_EQ(drawnOver(3), 0) << "still before: " << c.change;
        c.apply();
        EXPECT_EQ(drawnOver(1), 1) << c.change;
        EXPECT_EQ(drawnOver(3), 0) << "still after: " << c.change;
    }
}

TEST_F(DrawOnlyChangesTest, MotionDrawsEveryFrameUntilItStops) {
    struct Case {
        const char* motion;
        std::function<void()> start;
        int frames;  // frames in which something moves
    };
    const Case cases[] = {
        {"an action",
         [this] {
             sprite->runAction(fw::MoveBy::create(0.25f, {30, 0}));
         },
         15},
        {"an armature's one-shot movement",
         [this] {
             auto* registry = fw::ArmatureRegistry::getInstance();
             registry->addArmatureFileInfo("anim/probe0.png", "anim/probe0.plist",
                                           "anim/probe.ExportJson");
             registry->addArmatureFileInfo("anim/probe1.png", "anim/probe1.plist",
                                           "anim/probe.ExportJson");
             fw::Armature* armature = fw::Armature::create("probe");
             scene->addChild(armature);
             armature->getAnimation()->playWithIndex(0, 0, 0);
         },
         10},
    };
    for (const Case& c : cases) {
        showStage();
        c.start();
        EXPECT_EQ(drawnOver(c.frames), c.frames) << c.motion;
        EXPECT_EQ(drawnOver(30), 0) << "still at the end of " << c.motion;
    }
}

TEST_F(DrawOnlyChangesTest, ParticlesDrawWhileAnyLivesAndNotAfter) {
    fw::ParticleSystem* burst = fw::ParticleSystem::create("anim/burst.plist");
    fw::ParticleBatch* batch = fw::ParticleBatch::createWithTexture(burst->getTexture());
    batch->addChild(burst);
    scene->addChild(batch);
    // Emits 30 a second for 0.5 s, each particle lives 1 s.
    advanceFrames(3);
    EXPECT_EQ(drawnOver(60), 60);
    advanceFrames(60);
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_EQ(drawnOver(30), 0);
}

}  // namespace
