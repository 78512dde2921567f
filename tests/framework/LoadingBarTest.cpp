/*
 * Checks that a loading bar keeps its percent between 0 and 100 and shows that share of its
 * picture. The bar is drawn into a recording renderer, whose quads give the cut source rectangle,
 * the drawn size and the left edge.
 */
#include "HeadlessTest.h"
#include "RecordingRenderer.h"
#include "TestPictures.h"

#include "storage/Files.h"
#include "ui/LoadingBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using fw::ui::LoadingBar;

class LoadingBarTest : public fwtest::HeadlessTest {
public:
    void SetUp() override {
        HeadlessTest::SetUp();
        fwtest::writePicture(dataDir() + "/bar.png", 200, 20, {{{0, 0, 200, 20}, {}}});
        fw::Files::getInstance()->addSearchPath(dataDir(), true);
    }
};

TEST_F(LoadingBarTest, PercentStaysWithinZeroAndHundred) {
    const std::vector<std::pair<float, float>> cases = {
        {-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {250, 100}};
    LoadingBar* bar = LoadingBar::create("bar.png");
    for (auto [given, kept] : cases) {
        bar->setPercent(given);
        EXPECT_FLOAT_EQ(bar->getPercent(), kept) << given;
    }
    EXPECT_FLOAT_EQ(LoadingBar::create("bar.png", 180)->getPercent(), 100);
}

TEST_F(LoadingBarTest, DrawsThePictureFromTheLeftUpToThePercent) {
    LoadingBar* bar = LoadingBar::create("bar.png", 25);
    EXPECT_EQ(bar->getContentSize(), fw::Size(200, 20));
    fwtest::RecordingRenderer renderer;
    bar->visit(&renderer, fw::Transform::identity(), 0, 255);
    ASSERT_EQ(renderer.quads.size(), 1u);
    // 25 percent of 200 is 50, and the source is cut to match, so the picture is not squeezed. The
    // left edge is half of the full 200; a quad centred on its own 50 would start at -25.
    const auto& quad = renderer.quads[0];
    EXPECT_EQ(quad.source, fw::Rect(0, 0, 50, 20));
    EXPECT_EQ(quad.size, fw::Size(50, 20));
    // The left edge stays put: the anchor is the bar's centre.
    EXPECT_FLOAT_EQ(quad.transform.tx, -100);

    // At 0 no quad is sent, rather than one of width 0.
    bar->setPercent(0);
    fwtest::RecordingRenderer empty;
    bar->visit(&empty, fw::Transform::identity(), 0, 255);
    EXPECT_TRUE(empty.quads.empty());
}

}  // namespace
