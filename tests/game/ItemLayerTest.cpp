/*
 * Runs one level in the headless loop and checks the HUD over it: the score text, stars and
 * progress bar fed by addLabelScore, and the pages reached from the options. SetUp builds the
 * scene and waits for its mask to go before taking the HUD from it. Opening the options also puts
 * gift packs over the page, so tests that click the page's buttons remove the packs and advance
 * the loop first. The limits for lighting stars and filling the bar are read from the level's
 * table row, not written into those tests.
 */
#include "App/LoginScene.h"
#include "App/MenuScene.h"
#include "Data/GameManager.h"
#include "Data/MusicManager.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameScene.h"
#include "GameScene/ItemLayer.h"
#include "HeadlessTest.h"
#include "Popups/GiftLayer.h"
#include "Popups/ShopLayer.h"

#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/LoadingBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kLevel = 6;
constexpr int kMusicButtonTag = 224;

class ItemLayerTest : public fwtest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        LoginScene::loading();
        // Set before the scene is made, because GameManager is shared and a choice left by an
        // earlier test could otherwise reach this level.
        GameManager::getInstance()->levelItemChosen[1] = false;
        scene = GameScene::createGameScene(kLevel);
        runScene(scene);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with hud still
        // null.
        ASSERT_TRUE(advanceUntil([this] { return scene->maskLayer == nullptr; }, 600));
        hud = scene->itemLayer;
    }

    // The gift packs the HUD shows over its pages.
    std::vector<GiftLayer*> giftPacks() const {
        // Callers get their own list of pointers, so they can remove packs from the HUD while
        // looping over it without changing the list they walk.
        std::vector<GiftLayer*> packs;
        for (fw::Node* child : hud->getChildren())
            if (auto* pack = dynamic_cast<GiftLayer*>(child)) packs.push_back(pack);
        return packs;
    }

    int threshold(int stars) const {
        const auto& row = GameManager::getInstance()->modeSetSingleTable.at(kLevel);
        return std::atoi(row.at("ScorePct" + std::to_string(stars)).c_str());
    }

    GameScene* scene = nullptr;
    ItemLayer* hud = nullptr;
};

TEST_F(ItemLayerTest, StarIsLitOnlyStrictlyAboveItsThreshold) {
    // The score lands exactly on the limit here; the single point added next must be what lights
    // the star.
    hud->addLabelScore(threshold(1));
    EXPECT_EQ(hud->stars, 0);
    EXPECT_FALSE(hud->starSprites[0]->isVisible());
    hud->addLabelScore(1);
    EXPECT_EQ(hud->stars, 1);
    EXPECT_TRUE(hud->starSprites[0]->isVisible());
    EXPECT_EQ(hud->scoreLabel->getString(), "score:" + std::to_string(threshold(1) + 1));
}

TEST_F(ItemLayerTest, TheScoreReadsTheSameBeforeTheFirstPointAsAfter) {
    EXPECT_EQ(hud->scoreLabel->getString(), "score:0");
    hud->addLabelScore(48);
    EXPECT_EQ(hud->scoreLabel->getString(), "score:48");
}

TEST_F(ItemLayerTest, StarMarksStandAtTheirThresholdsUnlessTooCloseToTellApart) {
    struct Case {
        const char *first, *second, *third;
        std::vector<float> x;
    };
    // A mark with enough room stands at 200 + 320 * score / third: 400 of 3350 gives 238.2. Marks
    // too close are set 44 apart, working left from the third at 520: 3550 of 3950 would fall at
    // 487.6 and goes to 476 instead. In the last case the second moves to 476, which pushes the
    // first to 432.
    const Case cases[] = {
        {"400", "1900", "3350", {238.2f, 381.5f, 520}},  // far apart: where the scores are
        {"550", "3550", "3950", {244.6f, 476, 520}},     // the second moves left of the third
        {"500", "2750", "2800", {257.1f, 476, 520}},
        {"190", "195", "200", {432, 476, 520}},  // each makes room for the next
    };
    // This is a reference into the shared table, so a new ItemLayer sees the edits below, and the
    // saved copy has to be put back for later tests.
    auto& row = GameManager::getInstance()->modeSetSingleTable.at(kLevel);
    const auto saved = row;
    for (const Case& c : cases) {
        row["ScorePct1"] = c.first;
        row["ScorePct2"] = c.second;
        row["ScorePct3"] = c.third;
        ItemLayer* layer = ItemLayer::createItemLayer(kLevel);
        ASSERT_NE(layer, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(layer->starSprites[i]->getPositionX(), c.x[i], 0.1f)
                << c.second << " " << i;
    }
    row = saved;
}

TEST_F(ItemLayerTest, ProgressBarStopsAtFullWithAllThreeStars) {
    hud->addLabelScore(threshold(3) / 2);
    EXPECT_NEAR(hud->progressBar->getPercent(), 50, 1);
    // The total is now about 2.5 times the third limit, so the percentage must be capped.
    hud->addLabelScore(threshold(3) * 2);
    EXPECT_FLOAT_EQ(hud->progressBar->getPercent(), 100);
    EXPECT_EQ(hud->stars, 3);
    for (fw::Sprite* star : hud->starSprites) EXPECT_TRUE(star->isVisible());
}

TEST_F(ItemLayerTest, MusicButtonTogglesTheSoundAndItsPicture) {
    MusicManager* music = MusicManager::getInstance();
    const bool before = music->musicState;
    hud->showOptionLayer();
    for (GiftLayer* pack : giftPacks()) pack->removeFromParent();
    advance();
    auto* button =
        dynamic_cast<fw::ui::Button*>(fw::ui::seekByTag(hud->optionsPage, kMusicButtonTag));
    ASSERT_NE(button, nullptr);
    click(kMusicButtonTag);
    EXPECT_NE(music->musicState, before);
    click(kMusicButtonTag);
    EXPECT_EQ(music->musicState, before);
    // Two clicks lead back to the starting state, so the picture expected depends on what that
    // state was.
    EXPECT_EQ(button->getNormalPicture(), before ? "GameScene/an-sy1.png" : "GameScene/an-sy2.png");
}

TEST_F(ItemLayerTest, OptionsPageMasksTheBoardUnderItsGiftPackUntilBothClose) {
    hud->showOptionLayer();
    advance();
    const std::vector<GiftLayer*> packs = giftPacks();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->getLocalZOrder(), 1000);
    touchDown(320, 200);
    touchUp(320, 200);
    // The same point starts aiming once pack and page are closed, so the idle state here is due to
    // the cover, not to the spot touched.
    EXPECT_EQ(scene->gameLayer->getTouchState(), kTouchIdle);

    packs[0]->removeFromParent();
    hud->closePage();
    advance();
    EXPECT_EQ(hud->optionsPage, nullptr);
    touchDown(320, 200);
    EXPECT_EQ(scene->gameLayer->getTouchState(), kTouchAiming);
}

TEST_F(ItemLayerTest, OptionsPageShopButtonOpensTheDiamondsTabOverThePage) {
    hud->showOptionLayer();
    for (GiftLayer* pack : giftPacks()) pack->removeFromParent();
    advance();
    click(222);
    // drawn above the page, which comes first among the HUD's children
    ShopLayer* shop = nullptr;
    bool pageFirst = false;
    for (fw::Node* child : hud->getChildren()) {
        // shop is still null here only if no ShopLayer came earlier in the list, so one pass
        // settles the order.
        if (child == hud->optionsPage) pageFirst = shop == nullptr;
        if (auto* found = dynamic_cast<ShopLayer*>(child)) shop = found;
    }
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(pageFirst);
    EXPECT_EQ(shop->currentTab, 0);
    EXPECT_TRUE(shop->diamondsPage->isVisible());
}

TEST_F(ItemLayerTest, MenuOnTheOptionsPageAsksBeforeLeavingTheLevel) {
    hud->showOptionLayer();
    for (GiftLayer* pack : giftPacks()) pack->removeFromParent();
    advance();
    click(221);
    advance();
    ASSERT_NE(hud->leavePage, nullptr);
    EXPECT_EQ(runningScene(), scene) << "still in the level";
    EXPECT_EQ(findByTag(222), nullptr) << "the options page steps aside under the question";

    click(242);  // stay
    advance();
    EXPECT_EQ(hud->leavePage, nullptr);
    EXPECT_NE(findByTag(222), nullptr) << "back on the options page";
    EXPECT_EQ(runningScene(), scene);

    click(221);
    advance();
    click(241);  // leave
    advance();
    EXPECT_NE(dynamic_cast<MenuScene*>(runningScene()), nullptr);
}

}  // namespace
