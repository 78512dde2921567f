// Moving through a page's buttons with keys and a pad: the ring shows first on the largest
// button, arrows go to the nearest button lined up that way, Tab and the shoulders go round in
// reading order, Enter clicks, Escape clicks the cancel button; a popup takes the keys from the
// page below, whose ring waits hidden until it closes.
#include "HeadlessTest.h"
#include "Popups/FocusRing.h"
#include "Popups/KeyFocus.h"
#include "Popups/MaskLayer.h"

#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using fw::Key;
using fw::ui::Button;

class KeyFocusTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        keyfocus::install();
        screen = fw::Scene::create();
        runScene(screen);
    }

    Button* button(fw::Node* parent, const std::string& name, fw::Vec2 at, fw::Size size) {
        Button* made = Button::create();
        made->setName(name);
        made->setContentSize(size);
        made->setPosition(at);
        made->addClickEventListener([this, name](fw::Ref*) { ++clicks[name]; });
        parent->addChild(made);
        buttons[name] = made;
        return made;
    }
    // The name of the button with a ring that shows, or "" for none.
    std::string ringed() const {
        std::string found;
        for (const auto& [name, widget] : buttons) {
            const FocusRing* ring = FocusRing::of(widget);
            if (ring && ring->isShown()) found += name;
        }
        return found;
    }

    fw::Scene* screen = nullptr;
    std::map<std::string, Button*> buttons;
    std::map<std::string, int> clicks;
};

TEST_F(KeyFocusTest, TheRingStartsOnTheLargestButtonAndArrowsTakeItToTheNearestOneThatWay) {
    //   left(120,900)    right(420,900)        close(580,1080)
    //        play(220,600), the largest
    //   low(100,200)                            corner(600,150)
    button(screen, "left", {120, 900}, {120, 60});
    button(screen, "right", {420, 900}, {120, 60});
    button(screen, "play", {220, 600}, {300, 100});
    button(screen, "low", {100, 200}, {80, 80});
    button(screen, "corner", {600, 150}, {60, 60});
    button(screen, "close", {580, 1080}, {60, 60})->setCancel(true);
    advance();

    pressKey(Key::Down);
    EXPECT_EQ(ringed(), "play");
    EXPECT_TRUE(clicks.empty());
    struct Step {
        Key key;
        const char* ringed;
    };
    // Right may take the ring up to the close button, no more than twice as far to a side as
    // ahead; Left from play finds nothing that lined up.
    for (const Step& step : {
             Step{Key::Up, "left"},
             Step{Key::D, "right"},
             Step{Key::Right, "close"},
             Step{Key::PadUp, "close"},
             Step{Key::Down, "right"},
             Step{Key::S, "play"},
             Step{Key::PadDown, "low"},
             Step{Key::Right, "corner"},
             Step{Key::Left, "low"},
             Step{Key::Up, "play"},
             Step{Key::Left, "play"},
             Step{Key::Tab, "low"},
             Step{Key::Tab, "corner"},
             Step{Key::Tab, "close"},
             Step{Key::PadLeftShoulder, "corner"},
             Step{Key::PadRightShoulder, "close"},
             Step{Key::PadRightShoulder, "left"},
         }) {
        pressKey(step.key);
        EXPECT_EQ(ringed(), step.ringed) << fw::keyName(step.key);
    }
    pressKey(Key::Enter);
    pressKey(Key::PadA);
    EXPECT_EQ(clicks["left"], 2);
    pressKey(Key::Escape);
    pressKey(Key::PadB);
    EXPECT_EQ(clicks["close"], 2);
    EXPECT_EQ(clicks.size(), 2u);
}

// LEAVE beside STAY: a key pressed twice without looking must not leave.
TEST_F(KeyFocusTest, OfButtonsAsLargeTheRingStartsOnTheCancelOneElseTheFirst) {
    button(screen, "top", {320, 800}, {200, 80});
    button(screen, "leave", {210, 450}, {200, 80});
    button(screen, "stay", {430, 450}, {200, 80})->setCancel(true);
    advance();
    pressKey(Key::Enter);
    EXPECT_EQ(ringed(), "stay");
    buttons["stay"]->setCancel(false);
    FocusRing::of(buttons["stay"])->removeFromParent();
    pressKey(Key::Enter);
    EXPECT_EQ(ringed(), "top");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(KeyFocusTest, APopupTakesTheKeysAndTheRingBelowWaitsHiddenUntilItCloses) {
    button(screen, "menu", {320, 600}, {200, 80});
    advance();
    pressKey(Key::Down);
    ASSERT_EQ(ringed(), "menu");

    fw::Node* page = fw::Node::create();
    page->addChild(MaskLayer::createMaskLayer());
    button(page, "take", {320, 500}, {200, 80});
    button(page, "shut", {500, 800}, {60, 60})->setCancel(true);
    buttons["shut"]->addClickEventListener([this, page](fw::Ref*) {
        buttons.erase("take");
        buttons.erase("shut");
        page->removeFromParent();
    });
    screen->addChild(page);
    advance();
    EXPECT_EQ(ringed(), "");  // the menu's ring is covered

    pressKey(Key::Up);
    EXPECT_EQ(ringed(), "take");
    pressKey(Key::Space);
    EXPECT_EQ(clicks["take"], 1);
    EXPECT_EQ(clicks["menu"], 0);
    pressKey(Key::Backspace);
    advance();
    EXPECT_EQ(ringed(), "menu");
    pressKey(Key::Enter);
    EXPECT_EQ(clicks["menu"], 1);
}

TEST_F(KeyFocusTest, ARingedButtonThatIsDisabledKeepsItsRingAndTheRingMovesOnFromIt) {
    button(screen, "tab", {200, 900}, {200, 80});
    button(screen, "next", {450, 900}, {100, 80});
    advance();
    pressKey(Key::Down);
    buttons["tab"]->setEnabled(false);
    advance();
    EXPECT_EQ(ringed(), "tab");
    pressKey(Key::Enter);
    EXPECT_EQ(clicks["tab"], 0);
    pressKey(Key::Right);
    EXPECT_EQ(ringed(), "next");
}

TEST_F(KeyFocusTest, TheRingScrollsAListToShowTheButtonItMovesTo) {
    auto* list = fw::ui::ScrollView::create();
    list->setContentSize({400, 300});
    list->setPosition({120, 400});
    list->setInnerContainerSize({400, 1200});
    screen->addChild(list);
    for (int row = 0; row < 10; ++row)
        button(list, "row" + std::to_string(row), {200, 1140 - 120.0f * row}, {300, 100});
    list->jumpToPercentVertical(0);  // the top rows show
    advance();

    pressKey(Key::Down);
    ASSERT_EQ(ringed(), "row0");
    for (int step = 0; step < 6; ++step) pressKey(Key::Down);
    ASSERT_EQ(ringed(), "row6");
    const fw::Rect window = list->getBoundingBox();
    const fw::Vec2 centre = buttons["row6"]->convertToWorldSpace({150, 50});
    EXPECT_TRUE(window.containsPoint(centre)) << centre.y;
    pressKey(Key::Enter);
    EXPECT_EQ(clicks["row6"], 1);
}

}  // namespace
