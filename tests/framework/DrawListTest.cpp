/*
 * Checks two savings built on fw::DrawList: filling a translucent veil only outside opaque art
 * drawn over it later, and finding the part of a frame that differs from the last one. The first
 * is measured by replaying a list into a recorder and adding up the fills, then confirmed on real
 * pictures by comparing two screenshots. The second alters a row of dots and asks the new list for
 * its changedArea against the old one.
 */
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
#include <functional>
#include <optional>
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
        // The request must come before the frame that advance() runs, and the file can be read
        // only after it.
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
    // A quad without a texture is a fill. A veil cut around a hole takes several pieces, whose
    // areas add up as long as they do not overlap.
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
    // whole is 727040. The hole is 480 - 2 by 380 - 2, so 478 × 378 = 180684, which leaves cut at
    // 546356.
    const Case cases[] = {
        {"opaque art over it", {255, 255, 255, 255}, false, false, cut},
        {"faded art", {255, 255, 255, 200}, false, false, whole},
        {"clipped art", {255, 255, 255, 255}, true, false, whole},
        {"added light", {255, 255, 255, 255}, false, true, whole},
        {"added light since before the veil", {255, 255, 255, 255}, false, false, whole, true},
    };
    for (const Case& c : cases) {
        fw::DrawList list;
        // Set before the fill, so the veil itself is additive; further down the mode changes after
        // the fill and leaves the veil as it was.
        if (c.additiveBefore) list.setBlendMode(fw::BlendMode::Additive);
        list.fillRect(screen, fw::Transform::identity(), {0, 0, 0, 110});
        // The clip shows the panel just down to y 150, so its opaque part no longer hides all of
        // the veil beneath it.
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
    // Read after the first screenshot, because the opaque part is known once the panel has been
    // drawn.
    const fw::Rect inside = panel->getTexture()->getOpaqueRect();
    // More than 90880 of opaque area is needed, or the two pictures could match without anything
    // having been cut.
    ASSERT_GT(inside.size.width * inside.size.height, 640 * 1136 / 8)
        << "the panel has a large opaque inside once drawn";
    headless()->setDrawOnlyChanges(true);
    EXPECT_EQ(screenshot("cut.png"), whole);
}

// A frame on a screen that kept the last one is drawn again only where the two differ: around
// what moved, came or went, and nowhere else; a change of clip or blending may change anything.
TEST_F(DrawListTest, TheChangedAreaHoldsWhatMovedCameOrWentAndNothingElse) {
    fw::Texture* dot = fw::Texture::createFromImage(nullptr, "dot");
    auto at = [](float x, float y) {
        fw::Transform t;
        t.tx = x;
        t.ty = y;
        return t;
    };
    // Ten dots in a row along the bottom, 10 × 10 each, 100 apart; `change` alters the frame.
    auto frame = [&](const std::function<void(fw::DrawList&, int)>& change) {
        fw::DrawList list;
        for (int i = 0; i < 10; ++i) {
            list.drawTexture(dot, {0, 0, 10, 10}, false, {10, 10}, at(100.0f * i, 0), {}, false,
                             false);
            // change runs after dot i, so what it adds stands between dots i and i + 1 in the
            // list.
            change(list, i);
        }
        return list;
    };
    const fw::DrawList last = frame([](fw::DrawList&, int) {});
    struct Case {
        const char* what;
        std::function<void(fw::DrawList&, int)> change;
        // An empty rect means that nothing changed; nullopt means that no area can be named, so
        // anything may have changed.
        std::optional<fw::Rect> area;  // with a pixel around each edge
    };
    const Case cases[] = {
        {"nothing", [](fw::DrawList&, int) {}, fw::Rect{}},
        {"a dot added after the third",
         [&](fw::DrawList& list, int i) {
             // Each later command moves along one place, yet the seven dots after this one must
             // still be matched with their old selves. The added 10 × 10 dot at (250, 50) grows by
             // one on each side to 12 × 12 at (249, 49).
             if (i == 2)
                 list.drawTexture(dot, {0, 0, 10, 10}, false, {10, 10}, at(250, 50), {}, false,
                                  false);
         },
         fw::Rect{249, 49, 12, 12}},
        {"two far apart added",
         [&](fw::DrawList& list, int i) {
             // One rect holds both: from 0 - 1 to 810 + 1 is 812 wide, with the unchanged space
             // between them included.
             if (i == 0 || i == 8)
                 list.drawTexture(dot, {0, 0, 10, 10}, false, {10, 10}, at(100.0f * i, 500), {},
                                  false, false);
         },
         fw::Rect{-1, 499, 812, 12}},
        {"a veil over the fifth",
         [&](fw::DrawList& list, int i) {
             if (i == 4) list.fillRect({30, 20}, at(390, 0), {0, 0, 0, 128});
         },
         fw::Rect{389, -1, 32, 22}},
        {"a clip around the last",
         [&](fw::DrawList& list, int i) {
             // The clip fits the last dot exactly and would cut nothing off it, but a new clip
             // alone is enough to give no area.
             if (i == 8) list.setClip({900, 0, 10, 10});
         },
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(frame(c.change).changedArea(last), c.area) << c.what;

    // One dot moved: where it was and where it is now.
    fw::DrawList moved;
    // Dot 6 goes from y 0 to y 30, so its old and new places together span 0 to 40, which is 42
    // with the borders.
    for (int i = 0; i < 10; ++i)
        moved.drawTexture(dot, {0, 0, 10, 10}, false, {10, 10}, at(100.0f * i, i == 6 ? 30 : 0), {},
                          false, false);
    EXPECT_EQ(moved.changedArea(last), (fw::Rect{599, -1, 12, 42}));
    // One taken away: where it was.
    fw::DrawList fewer;
    for (int i = 0; i < 10; ++i)
        if (i != 3)
            fewer.drawTexture(dot, {0, 0, 10, 10}, false, {10, 10}, at(100.0f * i, 0), {}, false,
                              false);
    EXPECT_EQ(fewer.changedArea(last), (fw::Rect{299, -1, 12, 12}));
    EXPECT_EQ(last.changedArea(fewer), (fw::Rect{299, -1, 12, 12}));
}

}  // namespace
