/*
 * Checks the scroll view's position, touch handling and clipping against a list of eight buttons.
 * Tests move the list by percent or by simulated touches, then read back the scrolled percent, the
 * inner container's position or the tags gathered in clicked. The window is 300 high and the list
 * 800, so the list can travel 500 points, and the expected percents follow from that. Gliding
 * needs frames to pass, so a test that wants it must call advance(). The last test draws the view
 * into a renderer that logs the order of its calls.
 */
#include "HeadlessTest.h"
#include "RecordingRenderer.h"

#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fw::ui::Button;
using fw::ui::ScrollView;

// Also remembers the clip calls, in order with the drawing.
class ClipRecordingRenderer : public fwtest::RecordingRenderer {
public:
    void setClip(const fw::Rect& rect) override {
        clips.push_back(rect);
        events.push_back("clip");
    }
    void clearClip() override { events.push_back("unclip"); }
    void drawTexture(fw::Texture* texture, const fw::Rect& source, bool rotated,
                     const fw::Size& size, const fw::Transform& transform, fw::Color4B tint,
                     bool flipX, bool flipY) override {
        // The base class still makes its own record; this override only adds the call's place
        // among the clips.
        RecordingRenderer::drawTexture(texture, source, rotated, size, transform, tint, flipX,
                                       flipY);
        events.push_back("picture");
    }
    void fillRect(const fw::Size& size, const fw::Transform& transform,
                  fw::Color4B color) override {
        RecordingRenderer::fillRect(size, transform, color);
        events.push_back("rect");
    }
    std::vector<fw::Rect> clips;
    std::vector<std::string> events;
};

// A 200 × 300 window at (100, 100) onto a list 800 high, with a 200 × 100 button every 100 px:
// tag 1 is the bottom one, tag 8 the top.
class ScrollViewTest : public fwtest::HeadlessTest {
public:
    void SetUp() override {
        HeadlessTest::SetUp();
        fw::Scene* scene = fw::Scene::create();
        view = ScrollView::create();
        // With the anchor at the corner, the position is the window's lower left, so it covers x
        // 100 to 300 and y 100 to 400 on the screen.
        view->setAnchorPoint({0, 0});
        view->setPosition(100, 100);
        view->setContentSize({200, 300});
        view->setInnerContainerSize({200, 800});
        for (int i = 1; i <= 8; ++i) {
            Button* button = Button::create();
            button->setContentSize({200, 100});
            // The position is the button's centre: button 1 sits at 50 and covers 0 to 100 of the
            // list, button 8 sits at 750 and covers 700 to 800.
            button->setPosition(100, 100.0f * static_cast<float>(i) - 50);
            button->addClickEventListener([this, i](fw::Ref*) { clicked.push_back(i); });
            view->addChild(button, 0, i);
        }
        scene->addChild(view);
        runScene(scene);
    }

    // Where the list's top edge is, in the window's space (300 when the top is shown).
    float innerTop() const {
        // At the top the container stands at -500, and -500 + 800 = 300. At the bottom it stands
        // at 0, which gives 800.
        return view->getInnerContainer()->getPositionY() + view->getInnerContainerSize().height;
    }

    ScrollView* view = nullptr;
    // Tags in the order of the clicks. Nothing empties it within a test, so later checks include
    // the earlier clicks.
    std::vector<int> clicked;
};

TEST_F(ScrollViewTest, JumpToPercentShowsTopAtZeroAndBottomAtHundred) {
    struct Case {
        float percent;
        float innerY;
        float reported;
    };
    // The container's y is -500 × (1 - percent / 100), so 40 percent gives -300. Percents outside
    // 0 to 100 are held at the nearer end, both in position and in what is reported.
    const std::vector<Case> cases = {
        {0, -500, 0}, {100, 0, 100}, {40, -300, 40}, {-20, -500, 0}, {130, 0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), c.innerY);
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), c.reported);
    }
}

TEST_F(ScrollViewTest, ANewListShowsItsTopAndKeepsItWhenResized) {
    EXPECT_FLOAT_EQ(innerTop(), 300);
    view->setInnerContainerSize({200, 1000});
    // The container has to move from -500 to -700 for the top edge to stay at 300.
    EXPECT_FLOAT_EQ(innerTop(), 300);
    view->setInnerContainerSize({50, 50});  // never smaller than the window
    EXPECT_EQ(view->getInnerContainerSize(), fw::Size(200, 300));
    // List and window are now equally high, so there is no travel to take a percent of, and the
    // answer must be 0.
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainerAndAreFoundThere) {
    fw::Node* button = view->getChildByTag(3);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    // The view's only direct child is the inner container; addChild passed the buttons on to it.
    // removeAllChildren likewise empties the container but leaves it in place.
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->removeAllChildren();
    EXPECT_EQ(view->getChildByTag(3), nullptr);
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, DraggingScrollsWithTheFingerAndStopsAtTheEnds) {
    struct Case {
        const char* what;
        float startPercent;
        float dragBy;  // finger travel up
        float percent;
    };
    // A drag changes the percent by its length over 500, so 200 up from the top gives 40. In the
    // last case the list stands at -250, so a touch at y 240 lands 140 up the window and 390 up
    // the list, on button 4, which covers 300 to 400.
    const std::vector<Case> cases = {
        {"up from the top", 0, 200, 40},
        {"down from the bottom", 100, -100, 80},
        {"past the bottom", 50, 900, 100},
        {"past the top", 50, -900, 0},
        {"a jitter is no drag: it clicks button 4", 50, 8, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->jumpToPercentVertical(c.startPercent);
        touchDown(150, 240);
        touchMove(150, 240 + c.dragBy / 2);
        touchMove(150, 240 + c.dragBy);
        touchUp(150, 240 + c.dragBy);
        // No frame has run since the release, so no glide can add to the percent.
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), c.percent);
    }
    EXPECT_EQ(clicked, std::vector<int>{4}) << "drags that began on a button do not click it";
}

TEST_F(ScrollViewTest, AListLetGoWhileMovingGlidesOnAndSlowsToAStop) {
    view->jumpToPercentVertical(0);
    touchDown(150, 200);
    for (float y = 220; y <= 280; y += 20) {
        touchMove(150, y);
        // A frame after each move spreads the drag over time, 20 points a frame, which leaves the
        // list moving when it is let go.
        advance();
    }
    touchUp(150, 280);
    float released = view->getScrolledPercentVertical();
    advance();
    float glided = view->getScrolledPercentVertical();
    EXPECT_GT(glided, released);
    // Long enough for the glide to die out; the single frame after it proves that the list has
    // really stopped.
    advance(300);
    float stopped = view->getScrolledPercentVertical();
    EXPECT_GT(stopped, glided);
    EXPECT_LT(stopped, 100) << "this fling is too slow to reach the bottom";
    advance();
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), stopped);

    // A finger on the list stops a glide at once.
    view->jumpToPercentVertical(0);
    touchDown(150, 200);
    touchMove(150, 260);
    touchUp(150, 260);
    // The finger comes back before any frame runs, so the glide is caught before it has moved the
    // list.
    touchDown(150, 260);
    float held = view->getScrolledPercentVertical();
    advance(5);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), held);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollViewTest, TapsReachOnlyTheButtonsShownInTheWindow) {
    // The tap at y 150 is 50 above the window's lower edge. At the bottom that is 50 in the list,
    // button 1; at the top the list is shifted by 500, so it is 550, button 6.
    view->jumpToPercentVertical(100);  // buttons 1–3 shown
    tap(200, 150);                     // button 1
    tap(200, 450);                     // above the window: button 4 hides there
    view->jumpToPercentVertical(0);    // buttons 6–8 shown
    tap(200, 150);                     // button 6
    EXPECT_EQ(clicked, (std::vector<int>{1, 6}));

    // A list that does not scroll still hides what lies outside it: button 4, half shown at
    // the top, clicks only when released on its shown half.
    view->setTouchEnabled(false);
    // At 90 percent the container stands at -50, so button 4 covers y 350 to 450 on the screen and
    // the window cuts it at 400. A release at 420 is on the hidden half and does not click; one at
    // 390 does.
    view->jumpToPercentVertical(90);
    touchDown(200, 380);
    touchUp(200, 420);
    touchDown(200, 380);
    touchUp(200, 390);
    EXPECT_EQ(clicked, (std::vector<int>{1, 6, 4}));
}

TEST_F(ScrollViewTest, ContentIsClippedToTheWindowAndTheBarDrawnOnTop) {
    ClipRecordingRenderer renderer;
    view->visit(&renderer, fw::Transform::identity(), 0, 255);
    ASSERT_EQ(renderer.clips.size(), 1u);
    EXPECT_EQ(renderer.clips[0], fw::Rect(100, 100, 200, 300));
    // Guards the size() - 2 below, and asks for at least the clip, its lifting and the bar.
    ASSERT_GE(renderer.events.size(), 3u);
    EXPECT_EQ(renderer.events.front(), "clip");
    EXPECT_EQ(renderer.events[renderer.events.size() - 2], "unclip");
    EXPECT_EQ(renderer.events.back(), "rect") << "the scroll bar";

    view->setScrollBarEnabled(false);
    // A new renderer, because the event list is never cleared. With the bar off, nothing may be
    // drawn after the clip is lifted.
    ClipRecordingRenderer hidden;
    view->visit(&hidden, fw::Transform::identity(), 0, 255);
    EXPECT_EQ(hidden.events.back(), "unclip");
}

}  // namespace
