/*
 * Checks the headless backend from the outside: a test asks for a screenshot, advances a frame and
 * reads pixels of the PNG. A request is held until the next frame, so nothing is on disk before
 * advance. Pixel rows count from the top while design y counts from the bottom, which is why rows
 * are written as 1136 minus y.
 */
#include "HeadlessTest.h"
#include "TestPictures.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/Engine.h"
#include "scene/Renderer.h"
#include "scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class HeadlessBackendTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        folder_ = fwtest::makeTempDir("dorvanteel-shots-");
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    fw::Backend* backend() { return fw::Engine::getInstance()->getBackend(); }
    std::string folder_;
};

TEST_F(HeadlessBackendTest, ScreenshotIsAPngOfTheWholeDesignScreen) {
    fw::Scene* scene = fw::Scene::create();
    scene->addChild(fw::ColorLayer::create({0, 128, 0, 255}));
    // A half-transparent white square in the bottom-left corner.
    fw::ColorLayer* corner = fw::ColorLayer::create({255, 255, 255, 128}, 100, 100);
    scene->addChild(corner);
    runScene(scene);
    std::string shot = folder_ + "/screen.png";
    backend()->requestScreenshot(shot);
    EXPECT_FALSE(std::filesystem::exists(shot)) << "the picture is the next frame's";
    advance();
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(fwtest::pictureSize(shot), fw::Size(640, 1136));
    EXPECT_EQ(fwtest::pixelOf(shot, 320, 100), (fw::Color4B{0, 128, 0, 255}));
    // Alpha 128 of 255 is about one half: red goes from 0 to about 128, and green from 128 to
    // about 128 + 127 / 2 = 191. The tolerance of 2 leaves room for rounding.
    fw::Color4B blended = fwtest::pixelOf(shot, 50, 1136 - 50);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.g, 191, 2);
}

TEST_F(HeadlessBackendTest, DebugLinesAreDrawnInDesignSpaceOverTheScene) {
    // Draws a horizontal white line at design y 100 after the scene.
    class LineDrawer : public fw::Node {
    public:
        void draw(fw::Renderer* renderer, const fw::Transform&, uint32_t) override {
            renderer->addCustomCommand(1, [](fw::Renderer* r) {
                r->drawLine({100, 100}, {500, 100}, {255, 255, 255, 255});
            });
        }
    };
    fw::Scene* scene = fw::Scene::create();
    auto* drawer = new LineDrawer();
    drawer->autorelease();
    scene->addChild(drawer);
    // Local order 5 puts the blue layer over the drawer, so the line shows because of the 1 given
    // to addCustomCommand, not because of its place in the tree.
    scene->addChild(fw::ColorLayer::create({0, 0, 255, 255}), 5);
    runScene(scene);
    std::string shot = folder_ + "/lines.png";
    backend()->requestScreenshot(shot);
    advance();
    EXPECT_EQ(fwtest::pixelOf(shot, 300, 1136 - 100), (fw::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(fwtest::pixelOf(shot, 300, 1136 - 110), (fw::Color4B{0, 0, 255, 255}));
}

// Calls beginFrame and endFrame in pairs by hand. The result is null without a pending request,
// and one request is used up by one frame, so the third pair gets null again.
TEST_F(HeadlessBackendTest, DrawsOnlyFramesAScreenshotAskedFor) {
    EXPECT_EQ(backend()->beginFrame(), nullptr);
    backend()->endFrame();
    backend()->requestScreenshot(folder_ + "/one.png");
    EXPECT_NE(backend()->beginFrame(), nullptr);
    backend()->endFrame();
    EXPECT_EQ(backend()->beginFrame(), nullptr);
    backend()->endFrame();
    EXPECT_TRUE(backend()->pollEvents());
}

TEST_F(HeadlessBackendTest, UnwritableScreenshotPathIsALogLineNotACrash) {
    backend()->requestScreenshot(folder_ + "/missing-folder/shot.png");
    advance();
    EXPECT_EQ(countLogLines("screenshot: cannot write"), 1);
}

}  // namespace
