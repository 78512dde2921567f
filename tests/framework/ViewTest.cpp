/*
 * Checks the mapping between window and design points when the window's shape differs from the
 * design's 640 × 1136. Each case resizes the headless window, then reads the viewport and converts
 * a point there and back.
 */
#include "HeadlessTest.h"

#include "platform/headless/HeadlessBackend.h"
#include "scene/Engine.h"
#include "scene/View.h"

#include <gtest/gtest.h>

namespace {

class ViewTest : public fwtest::HeadlessTest {
protected:
    void TearDown() override {
        // The window belongs to the engine's backend, so its size is put back before the next
        // test.
        backend()->resize({640, 1136});
        HeadlessTest::TearDown();
    }
    fw::HeadlessBackend* backend() {
        // The cast is unchecked and holds only while the engine runs on the headless backend.
        return static_cast<fw::HeadlessBackend*>(fw::Engine::getInstance()->getBackend());
    }
};

TEST_F(ViewTest, WindowPointsConvertToDesignPointsLetterBoxed) {
    struct Case {
        fw::Size window;
        fw::Rect viewport;
        fw::Vec2 windowPoint;
        fw::Vec2 designPoint;
    };
    // Window y counts down from the top, design y up from the bottom. For a 568 × 568 window the
    // scale is min(568 / 640, 568 / 1136) = 0.5, so the viewport is 320 wide with bars of (568 -
    // 320) / 2 = 124. Point (284, 284) becomes ((284 - 124) / 0.5, 1136 - 284 / 0.5) = (320, 568).
    const Case cases[] = {
        {{640, 1136}, {0, 0, 640, 1136}, {0, 0}, {0, 1136}},
        {{640, 1136}, {0, 0, 640, 1136}, {320, 568}, {320, 568}},
        {{320, 568}, {0, 0, 320, 568}, {0, 568}, {0, 0}},
        {{320, 568}, {0, 0, 320, 568}, {160, 142}, {320, 852}},
        {{1280, 1136}, {320, 0, 640, 1136}, {320, 0}, {0, 1136}},
        {{1280, 1136}, {320, 0, 640, 1136}, {960, 1136}, {640, 0}},
        {{640, 2272}, {0, 568, 640, 1136}, {0, 568}, {0, 1136}},
        {{568, 568}, {124, 0, 320, 568}, {284, 284}, {320, 568}},
        {{568, 568}, {124, 0, 320, 568}, {124, 568}, {0, 0}},
    };
    fw::View* view = fw::Engine::getInstance()->getView();
    for (const Case& c : cases) {
        // No step is run after this: the viewport must follow the resize at once.
        backend()->resize(c.window);
        fw::Rect viewport = view->getViewportRect();
        EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 1e-3) << c.window.width;
        EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 1e-3) << c.window.width;
        EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 1e-3) << c.window.width;
        EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 1e-3) << c.window.width;
        fw::Vec2 design = view->windowToDesign(c.windowPoint);
        EXPECT_NEAR(design.x, c.designPoint.x, 1e-3) << c.window.width << "×" << c.window.height;
        EXPECT_NEAR(design.y, c.designPoint.y, 1e-3) << c.window.width << "×" << c.window.height;
        fw::Vec2 back = view->designToWindow(design);
        EXPECT_NEAR(back.x, c.windowPoint.x, 1e-3);
        EXPECT_NEAR(back.y, c.windowPoint.y, 1e-3);
    }
}

TEST_F(ViewTest, DesignResolutionIsTheEnginesWinSize) {
    fw::View* view = fw::Engine::getInstance()->getView();
    EXPECT_EQ(view->getDesignResolutionSize(), fw::Size(640, 1136));
    EXPECT_EQ(fw::Engine::getInstance()->getWinSize(), fw::Size(640, 1136));
}

}  // namespace
