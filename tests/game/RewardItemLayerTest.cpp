#include "Data/SaveRecord.h"
#include "HeadlessTest.h"
#include "Lobby/RewardItemLayer.h"

#include "audio/AudioPlayer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RewardItemLayerTest : public fwtest::HeadlessTest {};

SaveFields granted(const std::string& id, int amount) {
    SaveFields fields = newPlayerFields();
    RewardItemLayer::grantReward(fields, id, amount);
    return fields;
}

TEST_F(RewardItemLayerTest, EveryRewardIdAddsToItsOwnFieldAndNothingElse) {
    struct Case {
        const char* id;
        void (*expect)(SaveFields&);
    };
    const Case cases[] = {
        {"2", [](SaveFields& f) { f.diamonds += 5; }},
        {"3", [](SaveFields&) {}},  // the shop adds its coins itself
        {"2001", [](SaveFields& f) { f.levelItemCounts[0] += 5; }},
        {"2002", [](SaveFields& f) { f.levelItemCounts[1] += 5; }},
        {"2003", [](SaveFields& f) { f.levelItemCounts[2] += 5; }},
        {"1001", [](SaveFields& f) { f.itemCounts[0] += 5; }},
        {"1002", [](SaveFields& f) { f.itemCounts[1] += 5; }},
        {"1003", [](SaveFields& f) { f.itemCounts[2] += 5; }},
        {"1004", [](SaveFields& f) { f.itemCounts[3] += 5; }},
        {"1005", [](SaveFields&) {}},
        {"02", [](SaveFields&) {}},  // ids are whole strings
        {"", [](SaveFields&) {}},
    };
    for (const Case& c : cases) {
        SaveFields expected = newPlayerFields();
        c.expect(expected);
        EXPECT_EQ(encodeSaveRecord(granted(c.id, 5)), encodeSaveRecord(expected)) << c.id;
    }
}

TEST_F(RewardItemLayerTest, ARewardNearTheLimitSaturates) {
    SaveFields fields = newPlayerFields();
    fields.diamonds = 2147483600;
    fields.itemCounts[2] = 2147483600;
    RewardItemLayer::grantReward(fields, "2", 1000);
    RewardItemLayer::grantReward(fields, "1003", 1000);
    EXPECT_EQ(fields.diamonds, 2147483647);
    EXPECT_EQ(fields.itemCounts[2], 2147483647);
}

TEST_F(RewardItemLayerTest, PopupShowsTheRewardsPictureAndAmount) {
    struct Case {
        const char* id;
        const char* icon;     // what the granting screen hands over
        const char* picture;  // what the popup shows
    };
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
        EXPECT_EQ(RewardItemLayer::rewardIcon(c.id), c.icon) << c.id;
        RewardItemLayer* popup = RewardItemLayer::createRewardItemLayer(c.id, c.icon, "12");
        ASSERT_NE(popup, nullptr);
        auto* picture = dynamic_cast<fw::Sprite*>(popup->rootNode->getChildByTag(185));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(), c.picture) << c.id;
        auto* amount = dynamic_cast<fw::ui::Text*>(popup->rootNode->getChildByTag(186));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->getString(), "X12");
    }
}

TEST_F(RewardItemLayerTest, YesButtonClosesThePopupOverAMask) {
    fw::Scene* scene = fw::Scene::create();
    runScene(scene);
    scene->addChild(RewardItemLayer::createRewardItemLayer("2", "Icon/scdj-zs5.png", "3"));
    advance();
    click(121);
    EXPECT_TRUE(scene->getChildren().empty());
    const auto& calls = fw::AudioPlayer::getInstance()->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "playEffect music/effect/anniu.mp3"), 1);
}

}  // namespace
