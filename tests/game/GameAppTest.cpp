/*
 * Calls a GameApp's callbacks by hand on the headless engine and reads the results back from the
 * engine, file, audio and view singletons. That state does not live in the app object, so each
 * test sets contrasting values or records counters before the callback it checks.
 */
#include "App/GameApp.h"
#include "App/LoginScene.h"
#include "HeadlessTest.h"

#include "audio/AudioPlayer.h"
#include "scene/Engine.h"
#include "scene/View.h"
#include "storage/Files.h"

#include <gtest/gtest.h>

namespace {

class GameAppTest : public fwtest::HeadlessTest {
protected:
    fw::Engine* engine = fw::Engine::getInstance();
};

TEST_F(GameAppTest, LaunchSetsUpTheScreenAndRunsTheTitle) {
    GameApp app;
    // These three settings differ from what the launch must leave, so the checks below cannot pass
    // on values that already held. The path also shows that the launch appends its own entry after
    // existing ones.
    fw::Files::getInstance()->setSearchPaths({"mods"});
    engine->setAnimationInterval(1.0);
    engine->setDisplayStats(true);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    advance();

    EXPECT_EQ(engine->getView()->getDesignResolutionSize(), fw::Size(640, 1136));
    EXPECT_DOUBLE_EQ(engine->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(engine->isDisplayStats());
    EXPECT_EQ(fw::Files::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"mods", "res"}));
    EXPECT_NE(dynamic_cast<LoginScene*>(runningScene()), nullptr);
}

TEST_F(GameAppTest, BackgroundStopsOnlyTheFrameLoop) {
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    advance();
    // Both counters are taken while the game runs; the audio count must still match after the
    // whole round trip.
    const auto audioCalls = fw::AudioPlayer::getInstance()->calls();
    const auto frames = engine->getTotalFrames();

    app.applicationDidEnterBackground();
    advance(5);
    EXPECT_FALSE(engine->isAnimating());
    EXPECT_EQ(engine->getTotalFrames(), frames);

    app.applicationWillEnterForeground();
    advance(5);
    EXPECT_TRUE(engine->isAnimating());
    EXPECT_EQ(engine->getTotalFrames(), frames + 5);
    EXPECT_EQ(fw::AudioPlayer::getInstance()->calls(), audioCalls);
}

TEST_F(GameAppTest, AsksForAFullDrawingSurface) {
    fw::View::setGLContextAttrs({1, 1, 1, 1, 1, 1});
    GameApp().initGLContextAttrs();
    fw::GLContextAttrs attrs = fw::View::getGLContextAttrs();
    EXPECT_EQ(
        (std::array{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil}),
        (std::array{8, 8, 8, 8, 24, 8}));
}

}  // namespace
