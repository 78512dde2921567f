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

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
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

    struct Change {
        const char* change;
        std::function<void()> apply;
    };
    // Every kind of change a player could see on the still screen.
    std::vector<Change> visibleChanges() {
        return {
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
    }
    // The off-screen picture as it stands.
    static std::vector<uint8_t> picture() {
        const SDL_Surface* surface = headless()->getSurface();
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        return {pixels, pixels + static_cast<ptrdiff_t>(surface->h) * surface->pitch};
    }
    // The picture of the same frame drawn again whole (a screenshot's frame is).
    std::vector<uint8_t> wholePicture() {
        headless()->requestScreenshot(dataDir() + "/whole.png");
        fw::Engine::getInstance()->drawFrame();
        return picture();
    }

    fw::Scene* scene = nullptr;
    fw::Layer* panel = nullptr;
    fw::Sprite* sprite = nullptr;
    fw::ui::Text* text = nullptr;
    fw::LabelAtlas* digits = nullptr;
};

TEST_F(DrawOnlyChangesTest, EveryVisibleChangeDrawsOneFrameAndAStillScreenNone) {
    for (const Change& c : visibleChanges()) {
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

// A screen that keeps its last frame is drawn again only where the frame changed; the picture
// must be the one a whole frame would draw. (The software renderer here turns a picture a pixel
// differently under a clip, so turning is left out; a GPU's clip changes no pixel it lets through.)
TEST_F(DrawOnlyChangesTest, AFrameDrawnOnlyWhereItChangedLooksAsIfDrawnWhole) {
    for (const Change& c : visibleChanges()) {
        if (std::string(c.change) == "turned") continue;
        showStage();
        c.apply();
        advanceFrames(1);
        const std::vector<uint8_t> partly = picture();
        EXPECT_TRUE(partly == wholePicture()) << c.change;
    }
    // A picture gliding over the text while it fades, and others coming and going on the way.
    showStage();
    sprite->runAction(fw::MoveBy::create(0.5f, {100, 100}));
    text->runAction(fw::FadeTo::create(0.5f, 100));
    for (int frame = 0; frame < 36; ++frame) {
        if (frame % 6 == 0) {
            fw::Sprite* dot = fw::Sprite::create("anim/dot.png");
            dot->setPosition(120.0f + 3.0f * static_cast<float>(frame), 150);
            panel->addChild(dot, frame % 12 == 0 ? -1 : 1, 7);
        }
        if (frame % 6 == 3) panel->removeChildByTag(7);
        advanceFrames(1);
        if (frame % 6 != 5) continue;
        const std::vector<uint8_t> partly = picture();
        EXPECT_TRUE(partly == wholePicture()) << "gliding, frame " << frame;
    }
}

}  // namespace
