// Popups over one another: one veil under the whole stack, only the top popup in sight, the
// ones below back in order as the top ones close; screens stay in sight, and what a popup's
// owner shows or hides while it is covered is what shows when it comes back.
#include "App/MenuScene.h"
#include "Data/TimeUtil.h"
#include "GameScene/GameWinLayer.h"
#include "LevelFixture.h"
#include "Lobby/ChestLayer.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "PlayerFields.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupStack.h"
#include "Popups/RewardItemLayer.h"
#include "Popups/ShopLayer.h"
#include "RecordingRenderer.h"

#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using leveltest::kLevel;

// The slot of the lucky gift's pack.
constexpr int kLuckyGiftSlot = 11;

class PopupStackTest : public leveltest::LevelFixture {
protected:
    fw::Scene* plainScene() {
        fw::Scene* scene = fw::Scene::create();
        runScene(scene);
        return scene;
    }

    static RewardItemLayer* reward(const std::string& amount) {
        return RewardItemLayer::createRewardItemLayer("2", "Icon/scdj-zs5.png", amount);
    }

    // The filled rectangles a frame of the running scene draws that can be seen: the veils.
    std::vector<fwtest::RecordingRenderer::Quad> veilsDrawn() const {
        fwtest::RecordingRenderer renderer;
        runningScene()->visit(&renderer, fw::Transform::identity(), 0, 255);
        std::vector<fwtest::RecordingRenderer::Quad> fills;
        for (const auto& quad : renderer.quads)
            if (!quad.texture && quad.tint.a > 0) fills.push_back(quad);
        return fills;
    }

    static bool onScreen(const fw::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isShown()) return false;
        return true;
    }

    // How many nodes on screen, anywhere in the running scene, `match` picks.
    int countShown(const std::function<bool(const fw::Node*)>& match) const {
        int count = 0;
        std::function<void(fw::Node*)> walk = [&](fw::Node* node) {
            if (!node->isShown()) return;
            if (match(node)) ++count;
            for (fw::Node* child : node->getChildren()) walk(child);
        };
        walk(runningScene());
        return count;
    }

    static bool isTitle(const fw::Node* node) {
        auto* sprite = dynamic_cast<const fw::Sprite*>(node);
        return sprite && sprite->getPictureName().find("/title_") != std::string::npos;
    }
    static bool isCloseButton(const fw::Node* node) {
        auto* button = dynamic_cast<const fw::ui::Button*>(node);
        return button && button->getNormalPicture() == "Image/Popup/btn_close.png";
    }
    int titlesShown() const { return countShown(isTitle); }
    int closeButtonsShown() const { return countShown(isCloseButton); }
};

TEST_F(PopupStackTest, FiveRewardPopupsInARowAreNoDarkerThanOne) {
    fw::Scene* scene = plainScene();
    scene->addChild(reward("1"));
    advance();
    const auto one = veilsDrawn();
    ASSERT_EQ(one.size(), 1u);

    std::vector<RewardItemLayer*> popups;
    for (int i = 1; i <= 5; ++i) {
        popups.push_back(reward(std::to_string(i)));
        scene->addChild(popups.back());
    }
    scene->getChildren()[0]->removeFromParent();  // the first one, confirmed
    advance();
    for (int open = 5; open >= 1; --open) {
        SCOPED_TRACE(open);
        const auto veils = veilsDrawn();
        ASSERT_EQ(veils.size(), 1u);
        EXPECT_EQ(veils[0].tint, one[0].tint);
        EXPECT_EQ(veils[0].size, one[0].size);
        EXPECT_EQ(veils[0].transform.apply({0, 0}), one[0].transform.apply({0, 0}));
        EXPECT_EQ(titlesShown(), 1);
        // the one in sight is the last opened, and its button is the one a tap finds
        ASSERT_EQ(countShown([](const fw::Node* node) { return node->getTag() == 121; }), 1);
        EXPECT_TRUE(onScreen(popups[open - 1]->rootNode));
        click(tags::reward::kYes);
        advance();
        EXPECT_EQ(childrenOf<RewardItemLayer>(scene).size(), static_cast<size_t>(open - 1));
    }
    EXPECT_TRUE(veilsDrawn().empty());
}

TEST_F(PopupStackTest, APackOverTheShopLeavesOneTitleAndWhatTheShopShowsMeanwhileStays) {
    fw::Scene* scene = plainScene();
    ShopLayer* shop = ShopLayer::createShopLayer(2);
    scene->addChild(shop);
    for (GiftLayer* pack : childrenOf<GiftLayer>(shop)) pack->removeFromParent();
    advance();
    ASSERT_EQ(titlesShown(), 1);

    shop->clickGiftButton1();
    advance();
    EXPECT_EQ(titlesShown(), 1);
    EXPECT_EQ(closeButtonsShown(), 1);
    EXPECT_EQ(veilsDrawn().size(), 1u);
    EXPECT_FALSE(onScreen(shop->goldPage));
    EXPECT_TRUE(shop->goldPage->isVisible()) << "the shop's own flags are left alone";

    // the shop turns to another tab while covered: that tab is the one it comes back with
    shop->initShopLayerUIByType(0);
    for (GiftLayer* pack : childrenOf<GiftLayer>(shop)) pack->closeButton();
    advance();
    EXPECT_TRUE(onScreen(shop->diamondsPage));
    EXPECT_FALSE(onScreen(shop->goldPage));
    EXPECT_TRUE(onScreen(shop->root));
    EXPECT_EQ(veilsDrawn().size(), 1u);
}

TEST_F(PopupStackTest, AScreenStaysInSightUnderThePopupsOverIt) {
    fw::Scene* scene = plainScene();
    NormalStateLayer* list = NormalStateLayer::createNormalStateLayer();
    scene->addChild(list);
    advance();
    ASSERT_TRUE(veilsDrawn().empty());
    scene->addChild(reward("3"));
    scene->addChild(reward("4"));
    advance();
    EXPECT_EQ(veilsDrawn().size(), 1u);
    EXPECT_EQ(titlesShown(), 1);
    for (fw::Node* part : list->getChildren()) EXPECT_TRUE(onScreen(part));
}

// The lobby's popups over one another, opened and closed as a player would: at every step one
// title, one close button and one veil are in sight.
TEST_F(PopupStackTest, EveryLobbyStackShowsOneTitleOneCloseButtonAndOneVeil) {
    auto expectOneInSight = [this] {
        if (findByTag(tags::reward::kYes)) return;  // a reward popup has no close button
        EXPECT_EQ(titlesShown(), 1);
        EXPECT_EQ(closeButtonsShown(), 1);
        EXPECT_EQ(veilsDrawn().size(), 1u);
    };
    // Closes the gift packs in sight one by one (also the shop's, opened at random), checking
    // the stack left after each.
    auto closeGifts = [this, expectOneInSight] {
        while (fw::Node* close = findByTag(tags::gift::kClose)) {
            auto* pack = dynamic_cast<GiftLayer*>(close->getParent()->getParent());
            ASSERT_NE(pack, nullptr);
            pack->closeButton();
            advance();
            expectOneInSight();
        }
    };
    auto menu = [this] {
        runScene(MenuScene::createMenuScene(0));
        while (fw::Node* close = findByTag(tags::gift::kClose))
            dynamic_cast<GiftLayer*>(close->getParent()->getParent())->closeButton();
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<int> presses;  // each pressed in turn, the stack checked after every one
    };
    const Case cases[] = {
        {"a pack over the chest", menu, {tags::menu::kChest, tags::chest::kGift}},
        {"a level-up short of coins: the notice over the shop over the chest",
         menu,
         {tags::menu::kChest, tags::chestSquad::kLevelUp, tags::notice::kClose,
          tags::shop::kClose}},
        {"the shop's packs and its notice",
         menu,
         {tags::menu::kShop, tags::shop::kMoreGifts, tags::shop::kGoodsTab, tags::shopGoods::kBuy,
          tags::notice::kClose}},
        {"the add-life popup over the pre-level popup",
         [this] {
             setFields([](SaveFields& f) { f.lives = 0; });
             plainScene()->addChild(NormalStateLayer::createNormalStateLayer());
         },
         {tags::levelList::kLevelButton, tags::preLevel::kStart, tags::addLife::kNo}},
        {"a make-up short of diamonds over the calendar",
         [this] {
             playertest::startSignCycleOn(2026, 12, 3);
             playertest::setClockToNoonOf(2026, 12, 5);
             plainScene()->addChild(DailyAttendanceLayer::createDailyAttendanceLayer());
         },
         {tags::signIn::kMakeUp, tags::notice::kClose}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        advance();
        for (int press : c.presses) {
            SCOPED_TRACE(press);
            click(press);
            advance();
            expectOneInSight();
            closeGifts();
        }
    }
    TimeUtil::setClock(nullptr);
}

// The lucky gift of a final clear is open when the stage settles: the won popup is filled
// and saved at once, but comes into sight only when the pack and its reward are done.
TEST_F(PopupStackTest, TheWonPopupWaitsUnderTheLuckyGiftOfTheLastClear) {
    config->giftTable.at(0) = {{"WinName", "GiftLuckyNode"},
                               {"ItemList", "1004"},
                               {"ItemNumber", "1"},
                               {"TextContent", "lucky"}};
    config->giftBagTable.at(kLuckyGiftSlot)["GiftID"] = "1";
    start();
    setFields([](SaveFields& f) { f.levelStars[kLevel] = 0; });
    scene->openLuckyGift();
    scene->itemLayer->score = 4000;
    scene->itemLayer->stars = 2;
    scene->createWinLayer();
    advance();
    auto won = childrenOf<GameWinLayer>(scene);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(stored().levelStars[kLevel], 2) << "saved before anything is pressed";
    EXPECT_FALSE(onScreen(won[0]->rootNode->getChildByTag(tags::won::kYes)));
    EXPECT_FALSE(onScreen(won[0]->victoryArmature));
    EXPECT_EQ(titlesShown(), 1);

    // the veil spares the HUD's score and the basins
    auto veils = veilsDrawn();
    ASSERT_EQ(veils.size(), 1u);
    const fw::Rect area = scene->veilArea();
    EXPECT_EQ(veils[0].transform.apply({0, 0}), area.origin);
    EXPECT_EQ(veils[0].size, area.size);
    EXPECT_GT(scene->itemLayer->scoreLabel->getPositionY(), area.getMaxY());
    EXPECT_LT(59.0f, area.getMinY()) << "the basins and item buttons";

    click(tags::gift::kTake);  // take the pack
    advance();
    EXPECT_FALSE(onScreen(won[0]->rootNode->getChildByTag(tags::won::kYes)));
    click(tags::reward::kYes);  // its reward
    advance();
    EXPECT_TRUE(onScreen(won[0]->rootNode->getChildByTag(tags::won::kYes)));
    EXPECT_TRUE(onScreen(won[0]->victoryArmature));
    EXPECT_EQ(veilsDrawn().size(), 1u);
}

}  // namespace
