/*
 * Drives the upgrade chest as a player would: the tests craft a save, open the chest from the main
 * menu, click its buttons, and compare the live fields, the stored record and the texts shown. One
 * page levels up the four cheer-squad members, the other the cornucopia, each by single paid steps
 * or all at once. A success saves, posts a refresh and plays an animation under a mask that
 * swallows clicks, so a test must wait for the mask to go before its next press. Being short of
 * money opens a shop tab instead. The last test carries the bought levels into a running level and
 * checks the scores.
 */
#include "App/MenuScene.h"
#include "GameScene/GameObjCreate.h"
#include "LevelFixture.h"
#include "Lobby/ChestLayer.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/PriceIcons.h"
#include "Popups/ShopLayer.h"

#include "anim/Armature.h"
#include "base/RefPtr.h"
#include "input/NotificationCenter.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace frameTag = tags::chest;
namespace squadTag = tags::chestSquad;
namespace cornucopiaTag = tags::chestCornucopia;
constexpr int kLevelUp = squadTag::kLevelUp;  // + member
constexpr int kSquadAllUp = squadTag::kAllUp;
constexpr int kCornucopiaLevelUp = cornucopiaTag::kLevelUp;
constexpr int kCornucopiaAllUp = cornucopiaTag::kAllUp;
constexpr const char* kAllMaxed = "Image/PropBox/mjan.png";

// The chest opened from the main menu on crafted save records; the player's fields are put back.
class ChestLayerTest : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // This node never enters a scene; it is the identity under which the callback is
        // registered, and the reference held here keeps it alive.
        observer = fw::Node::create();
        fw::NotificationCenter::getInstance()->addObserver(
            observer.get(), [this](fw::Ref*) { ++refreshes; }, "refrushUI");
    }
    void TearDown() override {
        // The notification center is shared between tests and the callback captures this fixture,
        // so it has to be unregistered before the fixture goes, and before the node that
        // identifies it is released.
        fw::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        observer = nullptr;
        chest = nullptr;
        menu = nullptr;
        LevelFixture::TearDown();
    }

    // Opens the chest from the main menu, once the menu's own gift pack is closed, on `page`.
    ChestLayer* open(int page) {
        menu = MenuScene::createMenuScene(0);
        runScene(menu);
        // The pack lies over the menu and is closed first, so that the click reaches the chest
        // button.
        for (GiftLayer* pack : childrenOf<GiftLayer>(menu)) pack->closeButton();
        click(tags::menu::kChest);
        const auto chests = childrenOf<ChestLayer>(menu);
        // An ASSERT can't be used in a method that returns a value, so the count is checked softly
        // and an empty list gives null.
        EXPECT_EQ(chests.size(), 1u);
        chest = chests.empty() ? nullptr : chests[0];
        // The chest opens on the squad page; any other page number means a click on the cornucopia
        // tab.
        if (chest && page != 0) click(frameTag::kCornucopiaTab);
        return chest;
    }

    // Waits for the upgrade animation and its mask to go.
    void settle() {
        // The mask pointer turning null is the sign that the animation is over. Until then the
        // mask takes the clicks.
        ASSERT_TRUE(advanceUntil([this] { return !chest->effectMask; }, 120));
    }

    fw::Node* row(int member) const {
        // Rows and the parts within them are tagged by a base plus the member's number, so the
        // level text of member 1 is kLevel + 1 inside row 1. Cornucopia slots follow the same
        // scheme.
        return chest->ouEnDanPage->getChildByTag(squadTag::kRow + member);
    }
    fw::Node* slot(int s) const {
        return chest->cornucopiaPage->getChildByTag(cornucopiaTag::kSlot + s);
    }
    static std::string textOf(fw::Node* parent, int tag) {
        auto* text = dynamic_cast<fw::ui::Text*>(parent->getChildByTag(tag));
        // A missing node or one that isn't a text reads as "?", which fails the comparison instead
        // of crashing.
        return text ? text->getString() : "?";
    }
    static bool shown(fw::Node* parent, int tag) { return parent->getChildByTag(tag)->isVisible(); }
    static fw::ui::Button* button(fw::Node* parent, int tag) {
        return dynamic_cast<fw::ui::Button*>(parent->getChildByTag(tag));
    }
    // The tabs of the shops the chest opened.
    std::vector<int> shopTabs() const {
        std::vector<int> tabs;
        for (ShopLayer* shop : childrenOf<ShopLayer>(chest)) tabs.push_back(shop->currentTab);
        return tabs;
    }

    // A falling bubble at `at` in the running level, as the board hands one over.
    Bubble* drop(BubbleType type, fw::Vec2 at) {
        Bubble* bubble = Bubble::createBubble(type);
        bubble->setTag(100);
        bubble->setPosition(at);
        layer->addChild(bubble, 0);
        // The body is created at the same point as the node and then tied to it, so the two start
        // out together.
        attachNode(GameObjCreate::createMyBody(layer->getWorld(), at, b2_dynamicBody, true),
                   bubble);
        return bubble;
    }
    int score() const { return scene->itemLayer->score; }

    MenuScene* menu = nullptr;
    ChestLayer* chest = nullptr;
    int refreshes = 0;

private:
    fw::RefPtr<fw::Node> observer;
};

TEST_F(ChestLayerTest, MemberLevelUpTakesItsPriceAndAPressDuringTheAnimationDoesNothing) {
    setFields([&](SaveFields& f) { f.coins = 1000; });
    open(0);
    click(kLevelUp + 1);
    // Row 0 of the table asks 200 coins for the first step.
    EXPECT_EQ(fields().coins, 800);
    EXPECT_EQ(fields().ouendanLevels, (SaveList<kSquadMembers>{0, 1, 0, 0}));
    EXPECT_EQ(stored().ouendanLevels, fields().ouendanLevels);
    EXPECT_EQ(stored().coins, 800);
    EXPECT_EQ(refreshes, 1);
    // The saved level counts from 0 and the text from 1, so level 1 reads "Lv:2". The score and
    // the price shown are those of the new level.
    EXPECT_EQ(textOf(row(1), squadTag::kLevel + 1), "Lv:2");
    EXPECT_EQ(textOf(row(1), squadTag::kScore + 1), "60");
    EXPECT_EQ(textOf(row(1), squadTag::kPrice + 1), "400");
    ASSERT_NE(chest->effectMask, nullptr);
    EXPECT_EQ(chest->effectMask->getLocalZOrder(), 1000);

    advance(5);
    // There are coins enough for this press, so unchanged fields prove that the mask stopped it.
    click(kLevelUp + 1);  // the animation's mask takes it
    EXPECT_EQ(fields().coins, 800);
    EXPECT_EQ(fields().ouendanLevels[1], 1);
    settle();
    for (fw::Node* child : chest->getChildren()) {
        if (auto* armature = dynamic_cast<fw::Armature*>(child)) {
            EXPECT_NE(armature->getArmatureName(), "hechengchenggong") << "the animation goes too";
        }
    }
    // With the mask gone the same button works again, now at the price of level 1: 800 - 400
    // leaves 400.
    click(kLevelUp + 1);
    EXPECT_EQ(fields().coins, 400);
    EXPECT_EQ(fields().ouendanLevels[1], 2);
}

TEST_F(ChestLayerTest, ABurstOfTapsInOneFrameLevelsUpOnce) {
    setFields([](SaveFields& f) { f.coins = 100000; });
    open(0);
    // No frame passes between the presses, so the first one has to block the others at once. The
    // coins would pay for several levels, so running short can't be what stops them.
    for (int i = 0; i < 10; ++i) pressWithoutFrame(kLevelUp + 1);
    EXPECT_EQ(fields().ouendanLevels[1], 1);
    EXPECT_EQ(stored().coins, 100000 - 200);
}

TEST_F(ChestLayerTest, MemberLevelUpReachesTheTopOrOpensTheGoldShopWhenCoinsAreShort) {
    struct Case {
        int level, coins;
        int levelAfter, coinsAfter;
        const char* shownLevel;
        bool buttonAfter;
        bool coinsShort;
    };
    // The first two cases lie on either side of the price of the last step, 5200: paying it
    // exactly reaches the top, and one coin less changes nothing. The third is one coin short of
    // the first step's 200.
    const Case cases[] = {
        {8, 5200, 9, 0, "Lv:10", false, false},  // exactly the price
        {8, 5199, 8, 5199, "Lv:9", true, true},
        {0, 199, 0, 199, "Lv:1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownLevel);
        setFields([&](SaveFields& f) { f.ouendanLevels = {0, 0, c.level, 0}; });
        setFields([&](SaveFields& f) { f.coins = c.coins; });
        open(0);
        // The counter runs on through the cases, so it is cleared once the chest is open, just
        // before the press being checked.
        refreshes = 0;
        click(kLevelUp + 2);
        EXPECT_EQ(fields().ouendanLevels[2], c.levelAfter);
        EXPECT_EQ(fields().coins, c.coinsAfter);
        EXPECT_EQ(textOf(row(2), squadTag::kLevel + 2), c.shownLevel);
        // At the top there is nothing left to buy, so the button, its price and the price icon
        // vanish together.
        for (int tag : {kLevelUp + 2, squadTag::kPrice + 2, squadTag::kPriceIcon + 2})
            EXPECT_EQ(shown(row(2), tag), c.buttonAfter);
        EXPECT_EQ(shopTabs(), c.coinsShort ? std::vector<int>{2} : std::vector<int>{}) << "gold";
        EXPECT_EQ(refreshes, c.coinsShort ? 0 : 1);
        EXPECT_EQ(chest->effectMask != nullptr, !c.coinsShort) << "the animation plays on success";
    }
}

TEST_F(ChestLayerTest, SquadAllUpNeedsItsDiamondsButSpendsNothing) {
    // Row 2 (member 0's level) holds the all-up value 100.
    for (int diamonds : {100, 99}) {
        SCOPED_TRACE(diamonds);
        setFields([&](SaveFields& f) { f.ouendanLevels = {2, 0, 5, 1}; });
        setFields([&](SaveFields& f) { f.diamonds = diamonds; });
        setFields([&](SaveFields& f) { f.coins = 30; });
        // The refused case writes nothing to the store by itself, so the crafted levels are saved
        // first; otherwise the comparison with the stored record below would have nothing to
        // match.
        save->saveData();
        open(0);
        EXPECT_EQ(textOf(chest->ouEnDanPage, squadTag::kAllUpValue), "100");
        // it asks for diamonds, and shows their icon
        EXPECT_EQ(dynamic_cast<fw::ui::ImageView*>(
                      chest->ouEnDanPage->getChildByTag(squadTag::kAllUpIcon))
                      ->getPicture(),
                  priceIconPicture(kDiamondsIcon));
        click(kSquadAllUp);
        // Holding exactly the amount is enough; 99 leaves the levels as they were and opens the
        // shop.
        const bool enough = diamonds >= 100;
        EXPECT_EQ(fields().ouendanLevels, (enough ? SaveList<kSquadMembers>{9, 9, 9, 9}
                                                  : SaveList<kSquadMembers>{2, 0, 5, 1}));
        EXPECT_EQ(stored().ouendanLevels, fields().ouendanLevels);
        // The diamonds are a threshold to hold, not a price: the balance is the same whether the
        // all-up went through or not.
        EXPECT_EQ(fields().diamonds, diamonds);
        EXPECT_EQ(fields().coins, 30);
        EXPECT_EQ(shopTabs(), enough ? std::vector<int>{} : std::vector<int>{0}) << "diamonds";
        fw::ui::Button* allUp = button(chest->ouEnDanPage, kSquadAllUp);
        EXPECT_EQ(allUp->getNormalPicture() == kAllMaxed, enough);
        EXPECT_EQ(allUp->isTouchEnabled(), !enough);
        EXPECT_EQ(shown(chest->ouEnDanPage, squadTag::kAllUpValue), !enough);
        EXPECT_EQ(shown(chest->ouEnDanPage, squadTag::kAllUpIcon), !enough);
        // The all-up must also refresh each member's row, taking away the single level-up buttons.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(row(i), kLevelUp + i), !enough);
    }
}

TEST_F(ChestLayerTest, ReopenedWithEveryMemberAtTheTopTheAllUpIsTheMaxedPicture) {
    setFields([&](SaveFields& f) { f.ouendanLevels = {9, 9, 9, 9}; });
    setFields([&](SaveFields& f) { f.diamonds = 1000; });
    open(0);
    fw::ui::Button* allUp = button(chest->ouEnDanPage, kSquadAllUp);
    EXPECT_EQ(allUp->getNormalPicture(), kAllMaxed);
    EXPECT_FALSE(allUp->isTouchEnabled());
    EXPECT_FALSE(shown(chest->ouEnDanPage, squadTag::kAllUpValue));
    EXPECT_FALSE(shown(chest->ouEnDanPage, squadTag::kAllUpIcon));
    // A plain touch at the button's place must start no animation and post no refresh.
    tap(allUp->getPosition().x, allUp->getPosition().y);
    EXPECT_EQ(chest->effectMask, nullptr);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(ChestLayerTest, SquadAllUpNeverLowersALevelPastTheTop) {
    setFields([&](SaveFields& f) { f.ouendanLevels = {12, 0, 3, 9}; });  // an edited save
    setFields([&](SaveFields& f) { f.diamonds = 1000; });
    open(0);
    click(kSquadAllUp);
    // Levels below 9 are raised to it and higher ones are kept, so 12 stays 12. The squad still
    // counts as maxed, though not every level equals 9.
    EXPECT_EQ(fields().ouendanLevels, (SaveList<kSquadMembers>{12, 9, 9, 9}));
    EXPECT_EQ(button(chest->ouEnDanPage, kSquadAllUp)->getNormalPicture(), kAllMaxed);
}

TEST_F(ChestLayerTest, CornucopiaLevelUpTakesItsPriceAndShowsWhatTheNextLevelAdds) {
    setFields([&](SaveFields& f) { f.cornucopiaLevel = 3; });
    setFields([&](SaveFields& f) { f.coins = 1500; });
    open(1);
    // Row 3: copper 18, silver 36, gold 75; row 4: 22, 44, 90.
    EXPECT_EQ(textOf(chest->cornucopiaPage, cornucopiaTag::kLevel), "Lv:4");
    EXPECT_EQ(textOf(chest->cornucopiaPage, cornucopiaTag::kPrice), "1500");
    // The slots mirror each other around the gold one in the middle: 0 and 4 are copper, 1 and 3
    // silver. The gain is the next row minus the current one, so gold shows 90 - 75 = 15 and
    // copper 22 - 18 = 4.
    EXPECT_EQ(textOf(slot(2), cornucopiaTag::kSlotValue + 2), "75");
    EXPECT_EQ(textOf(slot(2), cornucopiaTag::kSlotGain + 2), "+15");
    EXPECT_EQ(textOf(slot(0), cornucopiaTag::kSlotValue + 0), "18");
    EXPECT_EQ(textOf(slot(4), cornucopiaTag::kSlotGain + 4), "+4");
    EXPECT_EQ(textOf(slot(3), cornucopiaTag::kSlotGain + 3), "+8");
    click(kCornucopiaLevelUp);
    // The price of 1500 was all the coins held, so the second press below can't be paid.
    EXPECT_EQ(fields().coins, 0);
    EXPECT_EQ(fields().cornucopiaLevel, 4);
    EXPECT_EQ(stored().cornucopiaLevel, 4);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(textOf(chest->cornucopiaPage, cornucopiaTag::kLevel), "Lv:5");
    EXPECT_EQ(textOf(slot(2), cornucopiaTag::kSlotValue + 2), "90");
    EXPECT_EQ(textOf(slot(2), cornucopiaTag::kSlotGain + 2), "+15");
    EXPECT_EQ(textOf(slot(1), cornucopiaTag::kSlotGain + 1), "+8");
    settle();
    click(kCornucopiaLevelUp);  // 2100 needed: the gold shop
    EXPECT_EQ(fields().cornucopiaLevel, 4);
    EXPECT_EQ(shopTabs(), std::vector<int>{2}) << "gold";
}

TEST_F(ChestLayerTest, CornucopiaAllUpReachesTheTopRowAndEverySlotShowsMax) {
    // Row 0 holds the all-up value 100.
    for (int diamonds : {100, 99}) {
        SCOPED_TRACE(diamonds);
        setFields([&](SaveFields& f) { f.cornucopiaLevel = 1; });
        setFields([&](SaveFields& f) { f.diamonds = diamonds; });
        open(1);
        EXPECT_EQ(textOf(chest->cornucopiaPage, cornucopiaTag::kAllUpValue), "100");
        click(kCornucopiaAllUp);
        const bool enough = diamonds >= 100;
        EXPECT_EQ(fields().cornucopiaLevel, enough ? 9 : 1);
        EXPECT_EQ(fields().diamonds, diamonds);
        // A shortage here opens tab 1, whereas the squad's all-up opens tab 0 for the same
        // currency.
        EXPECT_EQ(shopTabs(), enough ? std::vector<int>{} : std::vector<int>{1}) << "goods";
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(textOf(slot(s), cornucopiaTag::kSlotGain + s) == "MAX", enough) << s;
        // The value comes from the row of the level reached: 200 for gold in row 9, 50 in row 1.
        EXPECT_EQ(textOf(slot(2), cornucopiaTag::kSlotValue + 2), enough ? "200" : "50");
        fw::ui::Button* allUp = button(chest->cornucopiaPage, kCornucopiaAllUp);
        EXPECT_EQ(allUp->getNormalPicture() == kAllMaxed, enough);
        EXPECT_EQ(allUp->isTouchEnabled(), !enough);
        // At the top the single-step button is disabled, while the all-up changes its picture and
        // stops taking touches; the prices and icons of both are hidden.
        EXPECT_EQ(button(chest->cornucopiaPage, kCornucopiaLevelUp)->isEnabled(), !enough);
        for (int tag : {cornucopiaTag::kAllUpIcon, cornucopiaTag::kPriceIcon,
                        cornucopiaTag::kAllUpValue, cornucopiaTag::kPrice})
            EXPECT_EQ(shown(chest->cornucopiaPage, tag), !enough);
    }
}

TEST_F(ChestLayerTest, FrameShowsOnePageAtATimeWithTheMembersOnTheirSpots) {
    open(0);
    // The tab of the page on show is the disabled one, so its state tells which page is current.
    auto tabEnabled = [this](int tag) { return button(chest->root, tag)->isEnabled(); };
    EXPECT_TRUE(chest->ouEnDanPage->isVisible());
    EXPECT_FALSE(chest->cornucopiaPage->isVisible());
    EXPECT_FALSE(tabEnabled(frameTag::kSquadTab));
    EXPECT_TRUE(tabEnabled(frameTag::kCornucopiaTab));
    const char* const names[] = {"pollanu", "durmasto", "keffrida", "ormelvy"};
    for (int i = 0; i < 4; ++i) {
        fw::Armature* member = nullptr;
        for (fw::Node* child : row(i)->getChildren())
            if (auto* armature = dynamic_cast<fw::Armature*>(child)) member = armature;
        ASSERT_NE(member, nullptr) << i;
        EXPECT_EQ(member->getArmatureName(), names[i]);
        // The layout holds a spot node in each row, and the member's animation must stand exactly
        // there.
        EXPECT_EQ(member->getPosition(), row(i)->getChildByTag(squadTag::kSpot + i)->getPosition());
    }
    click(frameTag::kCornucopiaTab);
    EXPECT_FALSE(chest->ouEnDanPage->isVisible());
    EXPECT_TRUE(chest->cornucopiaPage->isVisible());
    EXPECT_TRUE(tabEnabled(frameTag::kSquadTab));
    EXPECT_FALSE(tabEnabled(frameTag::kCornucopiaTab));
    click(frameTag::kSquadTab);
    EXPECT_TRUE(chest->ouEnDanPage->isVisible());
    // Going back by the tab must also set the all-up kind back to the squad's, not just swap the
    // visible pages.
    EXPECT_EQ(chest->allUpKind, 0);

    click(frameTag::kGift);
    auto gifts = childrenOf<GiftLayer>(chest);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0]->slot, 6);
    gifts[0]->closeButton();
    click(frameTag::kClose);
    EXPECT_TRUE(childrenOf<ChestLayer>(menu).empty());
}

TEST_F(ChestLayerTest, ShortTablesShowWhatTheyCanAndSayItOnce) {
    struct Case {
        int squadRows, cornucopiaRows;
        const char* logged;
    };
    const Case cases[] = {
        {5, 10, "cheer-squad table reaches level 4 of 9"},
        {10, 1, nullptr},
        {10, 0, "cornucopia table has no rows"},
    };
    // A full copy is kept because each case cuts the tables anew; without it the second case would
    // start from the first one's five rows.
    const GameManager original = *config;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.squadRows * 100 + c.cornucopiaRows);
        config->ouendanScoreTable = original.ouendanScoreTable;
        config->ouendanScoreTable.resize(static_cast<size_t>(c.squadRows));
        config->cornucopiaScoreTable = original.cornucopiaScoreTable;
        config->cornucopiaScoreTable.resize(static_cast<size_t>(c.cornucopiaRows));
        // With five rows, 0 to 4, member 0 stands on the last row while members 1 and 3 lie beyond
        // the table.
        setFields([&](SaveFields& f) { f.ouendanLevels = {4, 7, 0, 9}; });
        setFields([&](SaveFields& f) { f.cornucopiaLevel = 0; });
        // Money is plentiful, so a refusal below can come only from the short tables.
        setFields([&](SaveFields& f) { f.coins = f.diamonds = 100000; });
        // The log keeps growing over the cases, so the lines written from here on are the ones to
        // judge.
        const size_t linesBefore = logLines().size();
        open(0);
        // Shows the second page as well, since each table's shortage must be logged once, however
        // many rows or pages run into it.
        chest->initShopLayerUIByType(1);
        advance();
        const std::vector<std::string> lines(logLines().begin() + linesBefore, logLines().end());
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u) << (lines.empty() ? "" : lines[0]);
        if (c.logged && !lines.empty()) {
            EXPECT_NE(lines[0].find(c.logged), std::string::npos);
        }

        // A member past the table's rows shows its level but sells nothing.
        const bool priced = c.squadRows > 7;
        EXPECT_EQ(textOf(row(1), squadTag::kLevel + 1), "Lv:8");
        EXPECT_EQ(shown(row(1), kLevelUp + 1), priced);
        // The handler is called directly because the button is hidden when the row is missing, and
        // the handler itself must refuse too. With ten rows level 7 goes to 8; with five it stays
        // at 7.
        chest->clickEnouDanLevelUpButton(1);
        EXPECT_EQ(fields().ouendanLevels[1], priced ? 8 : 7);
        // One row is the top already; none leaves nothing to level up to.
        const bool top = c.cornucopiaRows <= 1;
        EXPECT_EQ(textOf(slot(2), cornucopiaTag::kSlotGain + 2) == "MAX", top);
        EXPECT_EQ(button(chest->cornucopiaPage, kCornucopiaLevelUp)->isEnabled(), !top);
        chest->clickCoruncopiLevelMaxButton();
        // The top is the last row there is: ten rows give level 9, one row gives 0, and an empty
        // table must give 0 and not -1.
        EXPECT_EQ(fields().cornucopiaLevel, std::max(0, c.cornucopiaRows - 1));
    }
}

TEST_F(ChestLayerTest, AShortSquadTableRaisesNoOnePastItsLastRow) {
    config->ouendanScoreTable.resize(5);
    setFields([](SaveFields& f) {
        f.ouendanLevels = {1, 0, 4, 2};
        f.diamonds = 1000;
    });
    open(0);
    click(kSquadAllUp);
    // The target is the last row of the cut table, 4, and not the usual 9; member 2 is there
    // already and stays.
    EXPECT_EQ(stored().ouendanLevels, (SaveList<kSquadMembers>{4, 4, 4, 4}));
    EXPECT_EQ(textOf(row(0), squadTag::kLevel + 0), "Lv:5");
    // No row follows the last one, so the single level-up has nothing to offer.
    EXPECT_FALSE(shown(row(0), kLevelUp));
}

// The levels bought in the chest are the rows the next level's bonus stage scores by.
TEST_F(ChestLayerTest, UpgradesReachTheNextLevelsCheerSquadAndBasins) {
    setFields([&](SaveFields& f) { f.diamonds = 200; });
    open(0);
    click(kSquadAllUp);
    // Without this wait the mask would take the click on the tab that follows.
    settle();
    click(frameTag::kCornucopiaTab);
    click(kCornucopiaAllUp);
    settle();
    click(frameTag::kClose);
    ASSERT_EQ(stored().ouendanLevels, (SaveList<kSquadMembers>{9, 9, 9, 9}));
    ASSERT_EQ(stored().cornucopiaLevel, 9);

    // Started after the purchases, so the level plays with the levels the chest has just saved.
    start();
    // Every basin landing scores by the top row: copper 50, silver 100, gold 200.
    const struct {
        float x;
        int score;
    } landings[] = {{60, 50}, {200, 100}, {320, 200}, {430, 100}, {580, 50}};
    // One drop for each of the five basins from left to right, in the same mirrored order as the
    // chest's slots.
    for (const auto& landing : landings) {
        const int before = score();
        drop(Color2, {landing.x, 40});
        // The bubble starts so low that a single step must be enough to land and pay.
        advance();
        EXPECT_EQ(score() - before, landing.score) << landing.x;
    }
    // A member at the top scores a base of 200 and the first bonus, 0.
    layer->joinNextOuendan();
    const fw::Vec2 place = config->addCoinPos.at(0);
    Bubble* bubble = drop(Color1, {place.x, place.y + 150});
    const int before = score();
    // The score is read at the first counted touch, before a second one could add its larger
    // bonus.
    ASSERT_TRUE(advanceUntil([&] { return bubble->getTouchCount() >= 1; }, 300));
    EXPECT_EQ(score() - before, 200);
}

}  // namespace
