/*
 * Checks the popup that shows a granted reward: which picture and amount it displays, and that its
 * button closes it. The first test follows an id through rewardIcon to an icon and then through
 * the popup to the picture shown. The second runs the popup in a scene and presses its button by
 * tag.
 */
#include "Data/Rewards.h"
#include "HeadlessTest.h"
#include "Popups/LayoutTags.h"
#include "Popups/RewardItemLayer.h"

#include "audio/AudioPlayer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RewardItemLayerTest : public fwtest::HeadlessTest {};

TEST_F(RewardItemLayerTest, PopupShowsTheRewardsPictureAndAmount) {
    struct Case {
        const char* id;
        const char* icon;     // what the granting screen hands over
        const char* picture;  // what the popup shows
    };
    // Item rewards change pictures on the way: bubble100.png is shown as Icon/GameItem_0.png,
    // bubble103.png as GameItem_3. The others keep their icon.
    const Case cases[] = {
        {"2", "Icon/scdj-zs5.png", "Icon/scdj-zs5.png"},
        {"3", "Icon/scdj-jb5.png", "Icon/scdj-jb5.png"},
        {"2001", "Icon/LevelItem_0.png", "Icon/LevelItem_0.png"},
        {"2003", "Icon/LevelItem_2.png", "Icon/LevelItem_2.png"},
        {"1001", "bubble100.png", "Icon/GameItem_0.png"},
        {"1003", "bubble102.png", "Icon/GameItem_2.png"},
        {"1004", "bubble103.png", "Icon/GameItem_3.png"},
        {"77", "tb-zzlb.png", "tb-zzlb.png"},  // the layout's own picture, untouched
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rewardIcon(c.id), c.icon) << c.id;
        RewardItemLayer* popup = RewardItemLayer::createRewardItemLayer(c.id, c.icon, "12");
        ASSERT_NE(popup, nullptr);
        auto* picture =
            dynamic_cast<fw::Sprite*>(popup->rootNode->getChildByTag(tags::reward::kPicture));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(), c.picture) << c.id;
        auto* amount =
            dynamic_cast<fw::ui::Text*>(popup->rootNode->getChildByTag(tags::reward::kAmount));
        ASSERT_NE(amount, nullptr);
        // The caller passes the bare number; the popup puts the "X" in front.
        EXPECT_EQ(amount->getString(), "X12");
    }
}

TEST_F(RewardItemLayerTest, YesButtonClosesThePopupOverAMask) {
    fw::Scene* scene = fw::Scene::create();
    runScene(scene);
    scene->addChild(RewardItemLayer::createRewardItemLayer("2", "Icon/scdj-zs5.png", "3"));
    advance();
    click(tags::reward::kYes);
    // An empty scene proves that nothing the popup brought along stays behind to block touches.
    EXPECT_TRUE(scene->getChildren().empty());
    const auto& calls = fw::AudioPlayer::getInstance()->calls();
    // Exactly one, so a click sound played twice fails as well.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "playEffect music/effect/anniu.mp3"), 1);
}

}  // namespace
