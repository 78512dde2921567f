#include "HeadlessTest.h"
#include "RecordingRenderer.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/DrawList.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/Texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class DrawListTest : public fwtest::HeadlessTest {
protected:
    static fw::HeadlessBackend* headless() {
        return static_cast<fw::HeadlessBackend*>(fw::Engine::getInstance()->getBackend());
    }
    void TearDown() override {
        headless()->setDrawOnlyChanges(false);
        HeadlessTest::TearDown();
    }
    std::string screenshot(const std::string& name) {
        const std::string path = dataDir() + "/" + name;
        headless()->requestScreenshot(path);
        advance();
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

// Filled design area of the replayed fills.
float filledArea(const fwtest::RecordingRenderer& renderer) {
    float area = 0;
    for (const auto& quad : renderer.quads)
        if (!quad.texture)
            area += quad.transform.boundsOf(quad.size).size.width *
                    quad.transform.boundsOf(quad.size).size.height;
    return area;
}

TEST_F(DrawListTest, AVeilIsFilledOnlyWhereLaterOpaqueArtDoesNotHideIt) {
    fw::Texture* panel = fw::Texture::createFromImage(nullptr, "panel");
    panel->setOpaqueRect({10, 10, 480, 380});  // of a 500 × 400 picture
    const fw::Size screen{640, 1136};
    auto at = [](float x, float y) {
        fw::Transform t;
        t.tx = x;
        t.ty = y;
        return t;
    };
    struct Case {
        const char* what;
        fw::Color4B tint;
        bool clipped;
        bool additive;
        float filled;
        bool additiveBefore = false;
    };
    const float whole = 640 * 1136;
    // The panel at (100, 100): its opaque texels cover (110…590) × (110…490), less a pixel.
    const float cut = whole - 478 * 378;
    const Case cases[] = {
        {"opaque art over it", {255, 255, 255, 255}, false, false, cut},
        {"faded art", {255, 255, 255, 200}, false, false, whole},
        {"clipped art", {255, 255, 255, 255}, true, false, whole},
        {"added light", {255, 255, 255, 255}, false, true, whole},
        {"added light since before the veil", {255, 255, 255, 255}, false, false, whole, true},
    };
    for (const Case& c : cases) {
        fw::DrawList list;
        if (c.additiveBefore) list.setBlendMode(fw::BlendMode::Additive);
        list.fillRect(screen, fw::Transform::identity(), {0, 0, 0, 110});
        if (c.clipped) list.setClip({0, 0, 640, 150});
        if (c.additive) list.setBlendMode(fw::BlendMode::Additive);
        list.drawTexture(panel, {0, 0, 500, 400}, false, {500, 400}, at(100, 100), c.tint, false,
                         false);
        fwtest::RecordingRenderer replayed;
        list.replay(replayed);
        EXPECT_FLOAT_EQ(filledArea(replayed), c.filled) << c.what;
    }
}

TEST_F(DrawListTest, AVeilDrawnAroundAnOpaquePanelLooksTheSameAsTheWholeVeil) {
    fw::Scene* scene = fw::Scene::create();
    fw::Sprite* back = fw::Sprite::create("GameScene/backGround.jpg");
    back->setPosition(320, 568);
    scene->addChild(back);
    scene->addChild(fw::ColorLayer::create({0, 0, 0, 110}));
    fw::Sprite* panel = fw::Sprite::create("Image/Popup/panel_large.png");
    panel->setPosition(330.5f, 560);
    scene->addChild(panel);
    runScene(scene);

    const std::string whole = screenshot("whole.png");
    const fw::Rect inside = panel->getTexture()->getOpaqueRect();
    ASSERT_GT(inside.size.width * inside.size.height, 640 * 1136 / 8)
        << "the panel has a large opaque inside once drawn";
    headless()->setDrawOnlyChanges(true);
    EXPECT_EQ(screenshot("cut.png"), whole);
}

}  // namespace
