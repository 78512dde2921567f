/*
 * Checks gift packs from the table rows that describe them to the items that land in the save. A
 * slot names one or more gift ids, a gift id names a row of items and amounts, and taking the pack
 * normally grants those pairs and stacks a reward popup for each. SetUp empties the gift table, so
 * a test defines its packs before it opens one, either on a plain scene through openOnScene or
 * from a running level. Results are read from the stored save, the children of the scene and the
 * log.
 */
#include "GameScene/GameOverLayer.h"
#include "LevelFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/RewardItemLayer.h"

#include "input/NotificationCenter.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using leveltest::kButtonSound;

// Packs the tests define; slots point at them by gift id (row + 1).
class GiftLayerTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        config->giftTable.clear();
        // Makes slots 0 to 16, all pointing at gift 1, so a test that defines only pack 1 can open
        // a slot without calling setSlot. Slot 16, the last, is the one a level opens when its
        // shots run out.
        config->giftBagTable.assign(17, {{"GiftID", "1"}});
    }

    // Adds gift `id` (1-based, rows created as needed) with the given lists.
    void definePack(int id, const std::string& items, const std::string& amounts) {
        // The table only grows here: defining pack 3 first would leave rows 0 and 1 empty for
        // packs 1 and 2.
        if (static_cast<int>(config->giftTable.size()) < id) config->giftTable.resize(id);
        // Both lists are split at # and paired by position: items "2#2001" with amounts "10#1"
        // mean 10 of item 2 and 1 of item 2001.
        config->giftTable[id - 1] = {{"WinName", "GiftPackNode"},
                                     {"ItemList", items},
                                     {"ItemNumber", amounts},
                                     {"TextContent", "pack " + std::to_string(id)}};
    }

    void setSlot(int slot, const std::string& giftIds) {
        config->giftBagTable.at(slot)["GiftID"] = giftIds;
    }

    // Opens the pack of `slot` on a plain scene of its own.
    GiftLayer* openOnScene(int slot) {
        holder = fw::Scene::create();
        runScene(holder);
        GiftLayer* pack = GiftLayer::createGiftLayerByIndex(slot);
        if (pack) holder->addChild(pack);
        advance();
        return pack;
    }

    static std::string pictureOf(RewardItemLayer* popup) {
        auto* picture =
            dynamic_cast<fw::Sprite*>(popup->rootNode->getChildByTag(tags::reward::kPicture));
        return picture ? picture->getPictureName() : "?";
    }
    static std::string amountOf(RewardItemLayer* popup) {
        auto* text =
            dynamic_cast<fw::ui::Text*>(popup->rootNode->getChildByTag(tags::reward::kAmount));
        return text ? text->getString() : "?";
    }

    // The scene of the latest openOnScene call; it stays null in tests that play a level.
    fw::Scene* holder = nullptr;
};

TEST_F(GiftLayerTest, TakingAPackGrantsEveryItemSavesAndStacksOnePopupEach) {
    definePack(1, "2#2001", "10#1");
    setSlot(3, "1");
    GiftLayer* pack = openOnScene(3);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->giftId, 1);
    std::vector<std::string> posted;
    for (const char* name : {"refrushItemUI", "refrushUI"})
        fw::NotificationCenter::getInstance()->addObserver(
            holder, [&posted, name](fw::Ref*) { posted.push_back(name); }, name);
    click(tags::gift::kTake);
    // The observers hold a reference to the local posted, so they have to go before it leaves
    // scope.
    fw::NotificationCenter::getInstance()->removeAllObservers(holder);

    EXPECT_EQ(stored().diamonds, 10);
    EXPECT_EQ(stored().levelItemCounts, (SaveList<kLevelItemCount>{3, 2, 2}));
    EXPECT_EQ(posted, (std::vector<std::string>{"refrushItemUI", "refrushUI"}));
    EXPECT_TRUE(childrenOf<GiftLayer>(holder).empty());
    auto popups = childrenOf<RewardItemLayer>(holder);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(pictureOf(popups[0]), "Icon/scdj-zs5.png");
    EXPECT_EQ(amountOf(popups[0]), "X10");
    EXPECT_EQ(pictureOf(popups[1]), "Icon/LevelItem_0.png") << "the last item lies on top";
    EXPECT_EQ(amountOf(popups[1]), "X1");
    EXPECT_EQ(countSounds(kButtonSound), 1);

    // Both popups carry a Yes button with the same tag; the click closes the upper one, so the
    // popup of the first item is left.
    click(tags::reward::kYes);
    EXPECT_EQ(childrenOf<RewardItemLayer>(holder).size(), 1u);
    EXPECT_EQ(pictureOf(childrenOf<RewardItemLayer>(holder)[0]), "Icon/scdj-zs5.png");
}

TEST_F(GiftLayerTest, ItemBubbleRewardShowsTheItemsOwnPicture) {
    definePack(1, "1003", "3");
    ASSERT_NE(openOnScene(4), nullptr);
    click(tags::gift::kTake);
    // Ids from 1001 count up the item bubbles: 1003 is index 2, in the save as in the picture
    // name.
    EXPECT_EQ(stored().itemCounts, (SaveList<kItemBubbleCount>{0, 0, 3, 0}));
    auto popups = childrenOf<RewardItemLayer>(holder);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(pictureOf(popups[0]), "Icon/GameItem_2.png");
}

TEST_F(GiftLayerTest, APackShowsEveryItemItGivesWithItsAmount) {
    struct Case {
        std::string items, amounts;
        std::vector<std::string> pictures, shownAmounts;
    };
    const Case cases[] = {
        {"1001#1002", "1#1", {"Icon/GameItem_0.png", "Icon/GameItem_1.png"}, {"X1", "X1"}},
        {"2#2003#1004",
         "30#1#2",
         {"Icon/scdj-zs5.png", "Icon/LevelItem_2.png", "Icon/GameItem_3.png"},
         {"X30", "X1", "X2"}},
        // what is not granted is not shown
        {"2#2001", "5", {"Icon/scdj-zs5.png"}, {"X5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        definePack(1, c.items, c.amounts);
        GiftLayer* pack = openOnScene(4);
        ASSERT_NE(pack, nullptr);
        std::vector<std::string> pictures, amounts;
        std::vector<float> xs;
        // All five cells exist in the layout whatever the pack holds; unused ones are hidden, so
        // skipping them leaves just what the player sees.
        for (int i = 0; i < 5; ++i) {
            fw::Node* cell = pack->layout->getChildByTag(tags::gift::kContent + i);
            ASSERT_NE(cell, nullptr);
            if (!cell->isVisible()) continue;
            pictures.push_back(
                dynamic_cast<fw::Sprite*>(cell->getChildByTag(tags::gift::kContentPicture))
                    ->getPictureName());
            amounts.push_back(
                dynamic_cast<fw::ui::Text*>(cell->getChildByTag(tags::gift::kContentAmount))
                    ->getString());
            xs.push_back(cell->getPositionX());
        }
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(amounts, c.shownAmounts);
        // centred under the pack's picture
        EXPECT_FLOAT_EQ(xs.front() + xs.back(), 640);
    }
}

TEST_F(GiftLayerTest, SlotDrawsOneOfItsCandidatePacks) {
    for (int id = 1; id <= 6; ++id) definePack(id, "2", "1");
    struct Case {
        const char* giftIds;
        std::set<int> possible;
    };
    for (const Case& c : {Case{"5", {5}}, Case{"2#4#6", {2, 4, 6}}}) {
        setSlot(8, c.giftIds);
        std::set<int> seen;
        // Thirty draws make a miss unlikely: with three equally likely packs, the chance that one
        // of them does not turn up is about 3 * (2/3)^30, or 0.000016.
        for (int i = 0; i < 30; ++i) {
            GiftLayer* pack = GiftLayer::createGiftLayerByIndex(8);
            ASSERT_NE(pack, nullptr);
            EXPECT_TRUE(c.possible.count(pack->giftId)) << pack->giftId;
            seen.insert(pack->giftId);
        }
        EXPECT_EQ(seen, c.possible) << c.giftIds;
    }
}

TEST_F(GiftLayerTest, ClosingAPackGrantsNothing) {
    definePack(1, "2#1001", "10#2");
    // Saves first so the key holds the current state; comparing the whole stored text then catches
    // a change to any field in it.
    save->saveData();
    const std::string before = fw::KeyValueStore::getInstance()->getStringForKey("LocalData");
    ASSERT_NE(openOnScene(5), nullptr);
    click(tags::gift::kClose);
    EXPECT_TRUE(holder->getChildren().empty());
    EXPECT_EQ(fw::KeyValueStore::getInstance()->getStringForKey("LocalData"), before);
    EXPECT_EQ(countSounds(kButtonSound), 1);
}

TEST_F(GiftLayerTest, MoreShotsPackAddsElevenShotsOrLosesTheLevelWhenDeclined) {
    definePack(1, "1001", "1");
    for (bool take : {true, false}) {
        start();
        const int itemsBefore = fields().itemCounts[0];
        layer->setShotsLeft(-1);
        // The offer comes while the last shot still flies: the board and the HUD are masked.
        scene->createItemMaskLayer();
        scene->createBubbleMaskLayer();
        scene->showAddBubbleLayer();
        auto packs = childrenOf<GiftLayer>(scene);
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0]->slot, 16);
        EXPECT_EQ(packs[0]->getLocalZOrder(), 10001);
        advance();
        click(take ? tags::gift::kTake : tags::gift::kClose);
        // Taking adds 11 to the -1 set above, which gives 10; declining leaves -1.
        EXPECT_EQ(layer->getShotsLeft(), take ? 10 : -1);
        if (take) {
            EXPECT_EQ(layer->getShotsLabel()->getString(), "10");
        }
        EXPECT_EQ(fields().itemCounts[0], itemsBefore + (take ? 1 : 0));
        EXPECT_EQ(childrenOf<GameOverLayer>(scene).size(), take ? 0u : 1u);
        if (!take) {
            EXPECT_EQ(childrenOf<GameOverLayer>(scene)[0]->reason, LostReason::OfferDeclined);
        }
    }
}

TEST_F(GiftLayerTest, TheOpenersOutcomeRunsOnceAfterTheGrantOrOnClosing) {
    definePack(1, "2", "4");
    for (bool take : {true, false}) {
        // Any slot, on a screen that is not a level: the pack itself knows no screen.
        GiftLayer* pack = openOnScene(16);
        ASSERT_NE(pack, nullptr);
        std::vector<std::string> heard;
        pack->setOutcome([&] { heard.push_back("taken " + std::to_string(stored().diamonds)); },
                         [&] { heard.push_back("declined"); });
        // Worked out before the click, while the save is still without the grant. The callback
        // reads the save when it runs: in the first pass 0 + 4 gives "taken 4", which matches only
        // if saving came first.
        const std::string expected =
            take ? "taken " + std::to_string(stored().diamonds + 4) : "declined";
        click(take ? tags::gift::kTake : tags::gift::kClose);
        EXPECT_EQ(heard, std::vector<std::string>{expected})
            << "taken runs once the grant is saved";
        EXPECT_TRUE(childrenOf<GiftLayer>(holder).empty());
    }
}

TEST_F(GiftLayerTest, AnOpenersGrantRunsInsteadOfThePlainOne) {
    definePack(1, "2", "6");
    for (Outcome answer : {Outcome::Full, Outcome::Done}) {
        SCOPED_TRACE(static_cast<int>(answer));
        GiftLayer* pack = openOnScene(4);
        ASSERT_NE(pack, nullptr);
        std::vector<Reward> asked;
        int taken = 0;
        // Takes the place of the plain grant and grants nothing itself, so diamonds stay at 0 even
        // for Done. The answer decides what follows: Full keeps the pack open without popups, Done
        // closes it, shows one popup and runs the taken outcome.
        pack->setGrant([&](const std::vector<Reward>& rewards) {
            asked = rewards;
            return answer;
        });
        pack->setOutcome([&] { ++taken; }, nullptr);
        click(tags::gift::kTake);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].id, "2");
        EXPECT_EQ(asked[0].amount, 6);
        EXPECT_EQ(stored().diamonds, 0) << "the plain grant does not run";
        const bool done = answer == Outcome::Done;
        EXPECT_EQ(taken, done ? 1 : 0);
        EXPECT_EQ(childrenOf<RewardItemLayer>(holder).size(), done ? 1u : 0u);
        EXPECT_EQ(childrenOf<GiftLayer>(holder).size(), done ? 0u : 1u)
            << "a refused grant keeps the pack open";
    }
}

TEST_F(GiftLayerTest, LuckyPackPutsItsPopupsOnTheRunningSceneAboveThePack) {
    definePack(1, "2#1004", "3#1");
    start();
    scene->showLucyGift(11);
    auto packs = childrenOf<GiftLayer>(scene);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->getLocalZOrder(), 10001);
    // Wherever the pack sits, its popups go onto the scene.
    packs[0]->retain();
    packs[0]->removeFromParent();
    scene->itemLayer->addChild(packs[0]);
    packs[0]->release();
    packs[0]->buyItem();
    auto popups = childrenOf<RewardItemLayer>(scene);
    ASSERT_EQ(popups.size(), 2u);
    for (RewardItemLayer* popup : popups) EXPECT_EQ(popup->getLocalZOrder(), 10001);
    EXPECT_TRUE(childrenOf<RewardItemLayer>(scene->itemLayer).empty());
    EXPECT_EQ(stored().diamonds, 3);
    EXPECT_EQ(stored().itemCounts[3], 1);
}

TEST_F(GiftLayerTest, SlotOrPackWithoutARowOpensNothingAndSaysWhy) {
    definePack(1, "2", "1");
    struct Case {
        int slot;
        const char* giftIds;
    };
    // Two slots without a row, then ids that match no pack: the table has one row and ids start at
    // 1, so 0, 42 and an empty id all miss.
    for (const Case& c : {Case{40, ""}, Case{-1, ""}, Case{2, "0"}, Case{2, "42"}, Case{2, ""}}) {
        // Slots 40 and -1 are left alone, since setSlot would throw for them.
        if (c.slot == 2) setSlot(2, c.giftIds);
        const int logsBefore = static_cast<int>(logLines().size());
        EXPECT_EQ(GiftLayer::createGiftLayerByIndex(c.slot), nullptr) << c.slot << c.giftIds;
        EXPECT_EQ(static_cast<int>(logLines().size()), logsBefore + 1) << c.slot << c.giftIds;
    }
}

TEST_F(GiftLayerTest, ItemListShorterThanItsAmountsGrantsOnlyCompletePairs) {
    struct Case {
        const char* items;
        const char* amounts;
        int diamonds;
        size_t popups;
        int logLines;
    };
    // The shorter list sets the number of pairs. One item with 5#7 grants 5 and logs one line;
    // three items with 5#7 grant 5 + 7 = 12 without that message. Two pairs of the same item still
    // give two popups.
    const Case cases[] = {{"2", "5#7", 5, 1, 1}, {"2#2#2", "5#7", 12, 2, 0}};
    int diamonds = 0;
    for (const Case& c : cases) {
        definePack(1, c.items, c.amounts);
        const int logsBefore = countLogLines("only");
        ASSERT_NE(openOnScene(9), nullptr);
        EXPECT_EQ(countLogLines("only") - logsBefore, c.logLines) << c.items;
        click(tags::gift::kTake);
        // The save carries over between the cases, so the totals add up: 5, then 17.
        diamonds += c.diamonds;
        EXPECT_EQ(stored().diamonds, diamonds) << c.items;
        EXPECT_EQ(childrenOf<RewardItemLayer>(holder).size(), c.popups) << c.items;
    }
}

TEST_F(GiftLayerTest, WithoutAnOfferOfMoreShotsRunningOutLosesTheLevel) {
    // Leaves slots 0 to 15, so the offer in slot 16 has no row and the game-over layer comes up at
    // once.
    config->giftBagTable.resize(16);
    start();
    scene->showAddBubbleLayer();
    EXPECT_TRUE(childrenOf<GiftLayer>(scene).empty());
    EXPECT_EQ(childrenOf<GameOverLayer>(scene).size(), 1u);
    EXPECT_EQ(countLogLines("gift slot 16 has no row"), 1);
}

}  // namespace
