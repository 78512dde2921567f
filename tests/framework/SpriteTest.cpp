/*
 * Checks how sprites and atlas frames get from picture files to the screen. Each test works in its
 * own temporary folder, which SetUp adds to the search paths and fills with a sheet and a plain
 * block. Tests of frames first write a plist beside the sheet and load it into the frame cache,
 * and only then create a sprite by frame name. What is drawn is judged in two ways: by the quads a
 * recording renderer collects from visit, and by the pixels of a screenshot of a running scene.
 */
#include "HeadlessTest.h"
#include "RecordingRenderer.h"
#include "TestPictures.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"
#include "storage/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// Two unlike colours tell the top of the tall picture from its bottom, so a wrong turn or flip
// shows in a single pixel.
constexpr fw::Color4B kRed{255, 0, 0, 255};
constexpr fw::Color4B kBlue{0, 0, 255, 255};

// A sheet with a plain frame "square.png" (16 × 16 red) and a trimmed frame "tall.png" stored
// turned: 8 × 16, red above blue, cut from a 20 × 20 original with its centre moved by (2, -1).
const char* const kFormat2Frames = R"(
    <key>square.png</key><dict>
      <key>frame</key><string>{{0,0},{16,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
    <key>tall.png</key><dict>
      <key>frame</key><string>{{16,0},{8,16}}</string>
      <key>offset</key><string>{2,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{20,20}</string>
    </dict>)";

// The same two frames under the keys of format 3, with equal values, so one set of expectations
// serves both formats.
const char* const kFormat3Frames = R"(
    <key>square.png</key><dict>
      <key>textureRect</key><string>{{0,0},{16,16}}</string>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>textureRotated</key><false/>
      <key>spriteSourceSize</key><string>{16,16}</string>
      <key>spriteSize</key><string>{16,16}</string>
    </dict>
    <key>tall.png</key><dict>
      <key>textureRect</key><string>{{16,0},{8,16}}</string>
      <key>spriteOffset</key><string>{2,-1}</string>
      <key>textureRotated</key><true/>
      <key>spriteSourceSize</key><string>{20,20}</string>
      <key>spriteSize</key><string>{8,16}</string>
    </dict>)";

// Owns the temporary folder: SetUp makes it and TearDown deletes it with everything the test
// wrote.
class SpriteTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The folder must be a search path before any sprite is made, as the tests name pictures
        // relative to it, such as "block.png".
        folder_ = fwtest::makeTempDir("dorvanteel-sprites-");
        fw::Files::getInstance()->addSearchPath(folder_, true);
        // Must come before the sheets are written: an ofstream creates no directories, and
        // writeSheet does not check whether its file opened.
        std::filesystem::create_directories(folder_ + "/pics");
        // The turned frame: the picture's top (red) is the stored region's right half.
        fwtest::writePicture(
            folder_ + "/pics/sheet.png", 32, 16,
            {{{0, 0, 16, 16}, kRed}, {{16, 0, 8, 8}, kBlue}, {{24, 0, 8, 8}, kRed}});
        // The sides differ, so a swap of width and height would be noticed.
        fwtest::writePicture(folder_ + "/block.png", 30, 20, {{{0, 0, 30, 20}, kBlue}});
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // Wraps the frames in a whole plist under pics/. The texture is named without a folder, so it
    // has to be found beside the plist: "sheet.png" becomes "pics/sheet.png". The stream is a
    // temporary, so the file is flushed and closed when the statement ends, before a test loads
    // it.
    void writeSheet(const std::string& name, int format, const char* frames) {
        std::ofstream(folder_ + "/pics/" + name)
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
            << frames << "</dict><key>metadata</key><dict><key>format</key><integer>" << format
            << "</integer><key>textureFileName</key><string>sheet.png</string></dict></dict>"
               "</plist>";
    }
    std::string folder_;
};

TEST_F(SpriteTest, SpriteFromAFileHasThePictureSizeAndACentreAnchor) {
    fw::Sprite* sprite = fw::Sprite::create("block.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), fw::Size(30, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), fw::Vec2(0.5f, 0.5f));
    // Compares pointers: asking for the path again must give the very texture the sprite holds,
    // not an equal copy.
    EXPECT_EQ(fw::TextureCache::getInstance()->addImage("block.png"), sprite->getTexture())
        << "the cache loads a file once";
    nlohmann::json out;
    sprite->describe(out);
    EXPECT_EQ(out["picture"], "block.png");
}

TEST_F(SpriteTest, MissingPictureOrFrameGivesASpriteThatDrawsNothingAndLogsOnce) {
    // The same two names are asked for three times, so the single log line expected of each below
    // shows that repeats stay silent.
    for (int i = 0; i < 3; ++i) {
        fw::Sprite* fromFile = fw::Sprite::create("nowhere.png");
        fw::Sprite* fromFrame = fw::Sprite::createWithSpriteFrameName("nowhere-frame.png");
        ASSERT_NE(fromFile, nullptr);
        ASSERT_NE(fromFrame, nullptr);
        fwtest::RecordingRenderer renderer;
        fromFile->visit(&renderer, fw::Transform::identity(), 0, 255);
        fromFrame->visit(&renderer, fw::Transform::identity(), 0, 255);
        // Both sprites were visited with this one renderer, so an empty list covers them both.
        EXPECT_TRUE(renderer.quads.empty());
        // The name asked for is kept even though no picture was found for it.
        EXPECT_EQ(fromFile->getPictureName(), "nowhere.png");
    }
    EXPECT_EQ(countLogLines("nowhere.png"), 1);
    EXPECT_EQ(countLogLines("nowhere-frame.png"), 1);
}

TEST_F(SpriteTest, FramesOfBothAtlasFormatsKeepRectTurnOffsetAndOriginalSize) {
    writeSheet("two.plist", 2, kFormat2Frames);
    writeSheet("three.plist", 3, kFormat3Frames);
    for (const char* sheet : {"pics/two.plist", "pics/three.plist"}) {
        fw::SpriteFrameCache* cache = fw::SpriteFrameCache::getInstance();
        // Both sheets use the same frame names. Without emptying the cache, the second pass could
        // be answered by frames of the first sheet.
        cache->removeAll();
        cache->addSpriteFramesWithFile(sheet);
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet));
        fw::SpriteFrame* tall = cache->getSpriteFrameByName("tall.png");
        ASSERT_NE(tall, nullptr) << sheet;
        // The rect keeps the upright size, 8 × 16. Being turned, the frame covers 16 × 8 of the
        // sheet, from x 16 to 32 and y 0 to 8.
        EXPECT_EQ(tall->getRect(), fw::Rect(16, 0, 8, 16)) << sheet;
        EXPECT_TRUE(tall->isRotated()) << sheet;
        EXPECT_EQ(tall->getOffset(), fw::Vec2(2, -1)) << sheet;
        EXPECT_EQ(tall->getOriginalSize(), fw::Size(20, 20)) << sheet;
        EXPECT_EQ(tall->getTexture()->getPath(), "pics/sheet.png") << sheet;
        // The turn belongs to a frame, not to the sheet: its neighbour in the same file stays
        // unturned.
        EXPECT_FALSE(cache->getSpriteFrameByName("square.png")->isRotated()) << sheet;
    }
}

TEST_F(SpriteTest, TrimmedFrameDrawsAtItsOffsetInsideTheOriginalBox) {
    writeSheet("two.plist", 2, kFormat2Frames);
    fw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pics/two.plist");
    fw::Sprite* sprite = fw::Sprite::createWithSpriteFrameName("tall.png");
    // The sprite takes the size before trimming, so layout does not depend on how much was cut
    // away.
    EXPECT_EQ(sprite->getContentSize(), fw::Size(20, 20));
    for (bool flipped : {false, true}) {
        // The frame's offset has to be mirrored with the picture, or a flipped sprite would jump
        // sideways inside its box.
        sprite->setFlippedX(flipped);
        fwtest::RecordingRenderer renderer;
        sprite->visit(&renderer, fw::Transform::identity(), 0, 255);
        ASSERT_EQ(renderer.quads.size(), 1u);
        const auto& quad = renderer.quads[0];
        EXPECT_EQ(quad.size, fw::Size(8, 16));
        EXPECT_TRUE(quad.rotated);
        // Anchor at the centre: the original box spans -10…10; the trimmed one starts 6 + 2 in
        // (6 - 2 when mirrored) and 2 - 1 up.
        EXPECT_FLOAT_EQ(quad.transform.tx, flipped ? -6 : -2);
        // Height is trimmed from 20 to 16, a margin of 2 on each side; the offset of -1 leaves 1
        // below, so the picture starts at -10 + 1 = -9. A left-right flip does not touch this.
        EXPECT_FLOAT_EQ(quad.transform.ty, -9);
        EXPECT_EQ(quad.flipX, flipped);
    }
}

// Follows the turned frame down to real pixels. For the upright case the offset (2, -1) times 10
// puts the centre at (320 + 20, 568 - 10) = (340, 558). A half turn negates both parts, giving
// (300, 578); mirrored first and then turned, only the vertical part ends up negated, giving (340,
// 578).
TEST_F(SpriteTest, TurnedFrameShowsUprightOnScreenUnderFlipsTurnsAndMirrors) {
    writeSheet("two.plist", 2, kFormat2Frames);
    fw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pics/two.plist");
    struct Case {
        const char* name;
        bool flipX, flipY, mirrored;
        float rotation;
        fw::Vec2 centre;  // the trimmed picture's, in design space
        // The colour expected in the upper half on screen, whichever end of the picture that is.
        fw::Color4B top;
    };
    // The sprite stands at (320, 568) scaled 10: the picture's centre is 10 × the frame offset
    // (2, -1) away, moved as the flips, turns and mirrors move it. Red is the picture's top.
    const Case cases[] = {
        {"upright", false, false, false, 0, {340, 558}, kRed},
        {"flipped up-down", false, true, false, 0, {340, 578}, kBlue},
        {"flipped left-right", true, false, false, 0, {300, 558}, kRed},
        {"half turn", false, false, false, 180, {300, 578}, kBlue},
        {"mirrored", false, false, true, 0, {300, 558}, kRed},
        {"mirrored half turn", false, false, true, 180, {340, 578}, kBlue},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps the previous sprite out of the shot.
        fw::Scene* scene = fw::Scene::create();
        fw::Sprite* sprite = fw::Sprite::createWithSpriteFrameName("tall.png");
        sprite->setPosition({320, 568});
        sprite->setScale(10);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setMirroredX(c.mirrored);
        sprite->setRotation(c.rotation);
        scene->addChild(sprite);
        runScene(scene);
        std::string shot = folder_ + "/shot.png";
        fw::Engine::getInstance()->getBackend()->requestScreenshot(shot);
        // The shot is requested first and read only after this step.
        advance();
        fw::Color4B bottom = c.top == kRed ? kBlue : kRed;
        // Screenshot rows count from the top; the picture is 80 × 160 on screen.
        int x = static_cast<int>(c.centre.x), y = 1136 - static_cast<int>(c.centre.y);
        // Each coloured half is 80 pixels high, so 30 above and 30 below the centre lie well
        // inside them. For the upright case y is 1136 - 558 = 578, and the rows read are 548 and
        // 608.
        EXPECT_EQ(fwtest::pixelOf(shot, x, y - 30), c.top) << c.name;
        EXPECT_EQ(fwtest::pixelOf(shot, x, y + 30), bottom) << c.name;
        // These two points lie just outside the picture, 100 against a half height of 80 and 45
        // against a half width of 40. A frame drawn lying on its side would cover the second one.
        EXPECT_EQ(fwtest::pixelOf(shot, x, y - 100), (fw::Color4B{0, 0, 0, 255})) << c.name;
        EXPECT_EQ(fwtest::pixelOf(shot, x - 45, y), (fw::Color4B{0, 0, 0, 255})) << c.name;
    }
}

}  // namespace
