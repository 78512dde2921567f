/*
 * Checks when fw::ui::Button fires its click listener and which picture it shows. Clicks come from
 * the touch helpers or from a direct click(), and the listener counts them in clicks; the picture
 * is read from the button's first child. buildScene makes a new scene, holder and button and
 * zeroes the count, so a test can reset the engine and start again within one body.
 */
#include "HeadlessTest.h"
#include "TestPictures.h"

#include "input/EventDispatcher.h"
#include "input/TouchListener.h"
#include "scene/Engine.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "storage/Files.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using fw::ui::Button;

// A 100 × 40 button centred at (200, 300) on the running scene, with pictures of its own.
class ButtonTest : public fwtest::HeadlessTest {
public:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (const char* name : {"normal.png", "pressed.png", "disabled.png"}) {
            fwtest::writePicture(dataDir() + "/" + name, 100, 40, {{{0, 0, 100, 40}, {}}});
        }
        // The button is created from bare file names, so the pictures and the search path must be
        // in place before buildScene.
        fw::Files::getInstance()->addSearchPath(dataDir(), true);
        buildScene();
    }

    void buildScene() {
        clicks = 0;
        scene = fw::Scene::create();
        holder = fw::Node::create();
        scene->addChild(holder);
        button = Button::create("normal.png", "pressed.png", "disabled.png");
        button->setPosition(200, 300);
        button->addClickEventListener([this](fw::Ref* sender) {
            ++clicks;
            EXPECT_EQ(sender, button);
        });
        holder->addChild(button);
        runScene(scene);
    }

    std::string shownPicture() const {
        // Relies on the picture being the button's first child; any other kind of node there gives
        // an empty name.
        auto* picture = dynamic_cast<fw::Sprite*>(button->getChildren().front());
        return picture ? picture->getPictureName() : "";
    }

    fw::Scene* scene = nullptr;
    fw::Node* holder = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickFiresOnlyWhenTheTouchEndsInside) {
    struct Case {
        const char* what;
        std::vector<fw::Vec2> path;  // down, moves…, up
        int clicks;
    };
    // The button covers x 150 to 250 and y 280 to 320, so the second case starts and ends one unit
    // inside opposite corners.
    const std::vector<Case> cases = {
        {"tap inside", {{200, 300}, {200, 300}}, 1},
        {"near the edge, inside", {{151, 281}, {249, 319}}, 1},
        {"down inside, up outside", {{200, 300}, {200, 400}}, 0},
        {"down outside, up inside", {{200, 400}, {200, 300}}, 0},
        {"out and back in before the end", {{200, 300}, {400, 300}, {210, 305}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        touchDown(c.path.front().x, c.path.front().y);
        // Only points between the first and the last are moves. A path of two has none, so its
        // touch jumps straight to the end point.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) touchMove(c.path[i].x, c.path[i].y);
        EXPECT_EQ(clicks, 0) << "no click before the end";
        touchUp(c.path.back().x, c.path.back().y);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, PressedPictureShowsOnlyWhileHeldInside) {
    EXPECT_EQ(shownPicture(), "normal.png");
    touchDown(200, 300);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(shownPicture(), "pressed.png");
    touchMove(400, 300);
    EXPECT_EQ(shownPicture(), "normal.png");
    touchMove(200, 300);
    EXPECT_EQ(shownPicture(), "pressed.png");
    touchUp(200, 300);
    EXPECT_EQ(shownPicture(), "normal.png");
}

TEST_F(ButtonTest, InertButtonsLetTheTouchThroughToWhatIsBelow) {
    struct Case {
        const char* what;
        std::function<void(ButtonTest&)> spoil;
    };
    const std::vector<Case> cases = {
        {"disabled", [](ButtonTest& t) { t.button->setEnabled(false); }},
        {"not touch-enabled", [](ButtonTest& t) { t.button->setTouchEnabled(false); }},
        {"hidden", [](ButtonTest& t) { t.button->setVisible(false); }},
        {"parent hidden", [](ButtonTest& t) { t.holder->setVisible(false); }},
        {"parent widget disabled",
         [](ButtonTest& t) {
             fw::ui::Widget* panel = fw::ui::Widget::create();
             // The extra reference keeps the button alive after it leaves holder and until panel
             // has taken it.
             t.button->retain();
             t.button->removeFromParentAndCleanup(false);
             panel->addChild(t.button);
             t.button->release();
             t.holder->addChild(panel);
             panel->setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils the button and adds a listener that refers to its own pass's counter,
        // so the engine is reset before another touch is sent.
        fw::Engine::getInstance()->reset();
        buildScene();
        int below = 0;
        fw::TouchListener* floor = fw::TouchListener::create();
        floor->onTouchBegan = [&](fw::Touch*, fw::Event*) { return ++below, false; };
        fw::EventDispatcher::getInstance()->addEventListenerWithFixedPriority(floor, 1);
        EXPECT_TRUE(button->isClickable());
        c.spoil(*this);
        tap(200, 300);
        // Nor do keys click it: they follow a tap's rules.
        EXPECT_FALSE(button->isClickable());
        EXPECT_FALSE(button->click());
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(below, 1);
    }
    // A fresh button accepts the same click() that each case refused.
    fw::Engine::getInstance()->reset();
    buildScene();
    EXPECT_TRUE(button->click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledPictureOrGreysTheNormalOne) {
    button->setEnabled(false);
    EXPECT_EQ(shownPicture(), "disabled.png");
    Button* plain = Button::create("normal.png");
    plain->setEnabled(false);
    auto* picture = dynamic_cast<fw::Sprite*>(plain->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPictureName(), "normal.png");
    EXPECT_LT(picture->getColor().r, 255);
    // The sprite found above is used again, so enabling must restore the colour of that same
    // sprite.
    plain->setEnabled(true);
    EXPECT_EQ(picture->getColor(), (fw::Color3B{255, 255, 255}));
}

TEST_F(ButtonTest, ATopButtonSwallowsTheTouchFromOneBelow) {
    Button* upper = Button::create("normal.png");
    upper->setPosition(220, 300);
    int upperClicks = 0;
    upper->addClickEventListener([&](fw::Ref*) { ++upperClicks; });
    holder->addChild(upper, 1);
    // The upper button covers x 170 to 270 and the lower one 150 to 250, so 210 lies in both.
    tap(210, 300);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SizeComesFromTheNormalPictureUnlessSet) {
    EXPECT_EQ(button->getContentSize(), fw::Size(100, 40));
    button->setContentSize({200, 80});
    // Loading a picture again must not put its 100 × 40 back over a size set by hand.
    button->loadTextureNormal("normal.png");
    EXPECT_EQ(button->getContentSize(), fw::Size(200, 80));
    // The larger box covers x 100 to 300 and y 260 to 340; the old one ended at 250 and 320.
    tap(290, 335);  // inside the larger box only
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, DescriptionHasEnabledPictureAndTitle) {
    button->setTitleText("PLAY");
    button->setEnabled(false);
    nlohmann::json out;
    button->describe(out);
    EXPECT_EQ(out["enabled"], false);
    // The description names the normal picture even while the disabled one is shown.
    EXPECT_EQ(out["picture"], "normal.png");
    EXPECT_EQ(out["text"], "PLAY");
    EXPECT_EQ(button->getTitleText(), "PLAY");
}

}  // namespace
