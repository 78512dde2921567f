/*
 * Opens the shop on a scene of its own and checks its three pages, its purchases and its gift
 * packs against the config tables. openShop() builds a shop and keeps it in the fixture; a test
 * then presses its buttons, or calls shopping() with a row and a kind to skip the button. The
 * outcome is read from three places: fields() and stored() for the player's record, rewards() for
 * the popups on the shop's parent, and shownTab() for the page in sight. Prices and amounts come
 * from the same tables the shop reads, and some tests edit those tables before opening it.
 */
#include "LobbyFixture.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/RewardItemLayer.h"
#include "Popups/ShopLayer.h"

#include "input/NotificationCenter.h"
#include "storage/KeyValueStore.h"
#include "ui/Widget.h"

#include <gtest/gtest.h>

namespace {

using leveltest::kButtonSound;

constexpr int kGoodsKind = ShopLayer::kGoodsKind;
constexpr int kGoldKind = ShopLayer::kGoldKind;

class ShopLayerTest : public lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Slot 7 is the pack behind the shop's own gift button. Its slot row and the first gift
        // row are filled in before any shop is built, so the test that takes the pack works from
        // known entries.
        config->giftBagTable.at(7)["GiftID"] = "1";
        config->giftTable.at(0) = {{"WinName", "GiftPackNode"},
                                   {"ItemList", "2"},
                                   {"ItemNumber", "5"},
                                   {"TextContent", "test"}};
    }

    // A shop on a scene of its own, without the pack it may open by itself.
    ShopLayer* openShop(int tab) {
        shop = openOnScene([tab] { return ShopLayer::createShopLayer(tab); });
        // This pack comes at random, so left in place it would make the later counts of GiftLayer
        // children differ from run to run.
        for (GiftLayer* pack : childrenOf<GiftLayer>(shop)) pack->removeFromParent();
        return shop;
    }

    // Returns 0 for diamonds, 1 for goods, 2 for gold, or -1 when no page is visible. It also
    // checks on the way that no second page is visible and that a tab button is disabled exactly
    // while its page shows. The pages array must keep the order of the tab tags, since both are
    // indexed by k.
    int shownTab() const {
        int shown = -1;
        const fw::Node* pages[] = {shop->diamondsPage, shop->goodsPage, shop->goldPage};
        for (int k = 0; k < 3; ++k) {
            auto* button = dynamic_cast<fw::ui::Widget*>(
                shop->root->getChildByTag(tags::shop::kDiamondsTab + k));
            if (pages[k]->isVisible()) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = k;
            }
            EXPECT_EQ(button->isEnabled(), !pages[k]->isVisible()) << "tab button " << k;
        }
        return shown;
    }

    // The reward popups on the shop's parent, where they outlive the shop.
    std::vector<RewardItemLayer*> rewards() const { return childrenOf<RewardItemLayer>(holder); }
    static std::string amountOf(RewardItemLayer* popup) {
        return textOf(popup->rootNode, tags::reward::kAmount);
    }
    static std::string rewardPicture(RewardItemLayer* popup) {
        return pictureOf(popup->rootNode, tags::reward::kPicture);
    }

    // Looks among the page's direct children. A row's parts are then found inside it by their own
    // tag base plus the same row index, such as kIcon + 4 in row 4.
    fw::Node* row(fw::Node* page, int tag) const { return page->getChildByTag(tag); }

    // The shop opened last. Each openShop() replaces it, and shownTab() reads it, so a shop must
    // be open first.
    ShopLayer* shop = nullptr;
};

TEST_F(ShopLayerTest, EachTabShowsItsPageWithItsButtonDisabled) {
    struct Case {
        int tab, shown;
    };
    // A tab number past the last page shows the gold page, yet currentTab keeps the number as
    // given: 7 stays 7 while page 2 is shown.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{7, 2}}) {
        SCOPED_TRACE(c.tab);
        openShop(c.tab);
        EXPECT_EQ(shop->currentTab, c.tab);
        EXPECT_EQ(shownTab(), c.shown);
    }
    openShop(0);
    // The shop opens on diamonds, whose button is then disabled, so the round starts with goods
    // and comes back to diamonds last. Each click thus lands on an enabled button and adds one
    // sound.
    for (int tag : {tags::shop::kGoodsTab, tags::shop::kGoldTab, tags::shop::kDiamondsTab}) {
        click(tag);
        EXPECT_EQ(shownTab(), tag - tags::shop::kDiamondsTab);
    }
    EXPECT_EQ(countSounds(kButtonSound), 3);
}

TEST_F(ShopLayerTest, RowsShowWhatTheirTablesOffer) {
    openShop(0);
    const CsvRow& diamonds = config->shopDiamondsTable.at(4);
    namespace gemTag = tags::shopDiamonds;
    fw::Node* gems = row(shop->diamondsPage, gemTag::kRow + 4);
    EXPECT_EQ(pictureOf(gems, gemTag::kIcon + 4), "Icon/" + diamonds.at("Icon"));
    // The slash is part of the label. Diamonds rows put it before both amount and price, gold rows
    // before the amount only, and goods rows before neither.
    EXPECT_EQ(textOf(gems, gemTag::kAmount + 4), "/" + diamonds.at("RewardNum"));
    EXPECT_EQ(textOf(gems, gemTag::kPrice + 4), "/" + diamonds.at("Requirement"));
    EXPECT_EQ(pictureOf(gems, gemTag::kPriceIcon + 4), "Image/Shop/sctb-rmb.png");

    const CsvRow& goods = config->shopGoodsTable.at(3);
    namespace goodsTag = tags::shopGoods;
    fw::Node* bombs = row(shop->goodsPage, goodsTag::kRow + 3);
    EXPECT_EQ(pictureOf(bombs, goodsTag::kIcon + 3), "Icon/" + goods.at("Icon"));
    EXPECT_EQ(textOf(bombs, goodsTag::kAmount + 3), goods.at("RewardNum"));
    EXPECT_EQ(textOf(bombs, goodsTag::kName + 3), goods.at("Name"));
    EXPECT_EQ(textOf(bombs, goodsTag::kPrice + 3), goods.at("Requirement"));
    EXPECT_EQ(pictureOf(bombs, goodsTag::kPriceIcon + 3), "Image/Common/gq-7.png");

    const CsvRow& gold = config->shopGoldTable.at(2);
    namespace goldTag = tags::shopGold;
    fw::Node* coins = row(shop->goldPage, goldTag::kRow + 2);
    EXPECT_EQ(textOf(coins, goldTag::kAmount + 2), "/" + gold.at("RewardNum"));
    EXPECT_EQ(textOf(coins, goldTag::kPrice + 2), gold.at("Requirement"));
}

TEST_F(ShopLayerTest, ADiamondsRowAddsItsDiamondsWithARewardThatOutlivesTheShop) {
    // Starting from 3 rather than 0 tells adding the row's diamonds from overwriting the balance
    // with them.
    setFields([&](SaveFields& f) { f.diamonds = 3; });
    openShop(0);
    int itemRefreshes = 0;
    fw::NotificationCenter::getInstance()->addObserver(
        shop, [&](fw::Ref*) { ++itemRefreshes; }, "refrushItemUI");
    fw::Node* gems = row(shop->diamondsPage, tags::shopDiamonds::kRow + 2);
    fw::Node* buy = gems->getChildByTag(tags::shopDiamonds::kBuy + 2);
    // A touch inside the button, given in the button's own coordinates and converted to the
    // world's, so this purchase goes through the button and not straight to shopping().
    tap(buy->convertToWorldSpace({95, 46}).x, buy->convertToWorldSpace({95, 46}).y);
    const int granted = std::atoi(config->shopDiamondsTable.at(2).at("RewardNum").c_str());
    EXPECT_EQ(fields().diamonds, 3 + granted);
    // The test does not save after the purchase, so the new balance can only be in the stored
    // record if the purchase put it there.
    EXPECT_EQ(stored().diamonds, 3 + granted);
    EXPECT_EQ(itemRefreshes, 0) << "no item changed";
    fw::NotificationCenter::getInstance()->removeAllObservers(shop);
    ASSERT_EQ(rewards().size(), 1u);
    EXPECT_EQ(amountOf(rewards()[0]), "X" + std::to_string(granted));
    EXPECT_EQ(rewardPicture(rewards()[0]), "Icon/scdj-zs5.png");
    shop->closePage();  // under the reward's mask only code can press it
    EXPECT_EQ(shop->getParent(), nullptr);
    // The popup hangs on the shop's parent, so removing the shop leaves it on the screen.
    EXPECT_EQ(rewards().size(), 1u);
}

TEST_F(ShopLayerTest, GoodsAreBoughtWithDiamondsDownToTheLastOne) {
    struct Case {
        int row, diamonds;
        bool bought;
    };
    // A purchase must leave 0 diamonds, so the bought cases hold the exact price: 6 for row 0 and
    // 10 for row 3. Holding 9 for row 3 is one short and must be refused.
    for (const Case& c :
         {Case{0, 6, true}, Case{3, 10, true}, Case{3, 9, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(c.row);
        SCOPED_TRACE(c.diamonds);
        setFields([&](SaveFields& f) { f = newPlayerFields(); });
        setFields([&](SaveFields& f) { f.diamonds = c.diamonds; });
        // Saved before the press, so that after a refusal, which has nothing new to write, the
        // stored record can still be compared with the fields.
        save->saveData();
        openShop(1);
        // a shop over a level must refresh the level's stock labels
        int itemRefreshes = 0;
        fw::NotificationCenter::getInstance()->addObserver(
            shop, [&](fw::Ref*) { ++itemRefreshes; }, "refrushItemUI");
        shop->shopping(c.row, kGoodsKind);
        fw::NotificationCenter::getInstance()->removeAllObservers(shop);
        EXPECT_EQ(itemRefreshes, c.bought ? 1 : 0);
        const CsvRow& goods = config->shopGoodsTable.at(c.row);
        SaveList<kItemBubbleCount> stock = {0, 0, 0, 0};
        // The row number is also the item's index in the stock, so buying row 3 fills the last of
        // the four counts and leaves the others at 0.
        if (c.bought) stock[c.row] = std::atoi(goods.at("RewardNum").c_str());
        EXPECT_EQ(fields().itemCounts, stock);
        EXPECT_EQ(fields().diamonds, c.bought ? 0 : c.diamonds);
        EXPECT_EQ(encodeSaveRecord(stored()), encodeSaveRecord(fields()));
        // A refused goods purchase turns to the diamonds page at once, whereas a refused gold
        // purchase does so only when its notice is closed.
        EXPECT_EQ(shownTab(), c.bought ? 1 : 0);
        ASSERT_EQ(rewards().size(), c.bought ? 1u : 0u);
        if (c.bought) {
            EXPECT_EQ(rewardPicture(rewards()[0]),
                      "Icon/GameItem_" + std::to_string(c.row) + ".png");
            EXPECT_EQ(amountOf(rewards()[0]), "X" + goods.at("RewardNum"));
        }
    }
    // a row selling something that is no item bubble sells nothing
    config->shopGoodsTable.at(0)["RewardID"] = "2";
    // Row 0 costs 6, as the first case above shows, so with 100 diamonds the refusal can only come
    // from the changed reward.
    setFields([&](SaveFields& f) { f.diamonds = 100; });
    openShop(1);
    shop->shopping(0, kGoodsKind);
    EXPECT_EQ(fields().diamonds, 100);
    EXPECT_TRUE(rewards().empty());
}

TEST_F(ShopLayerTest, GoldIsBoughtWithDiamondsOrTheShortfallIsShownInChinese) {
    setFields([&](SaveFields& f) { f.diamonds = 20; });
    save->saveData();
    openShop(2);
    shop->shopping(2, kGoldKind);  // exactly 20 diamonds
    const CsvRow& gold = config->shopGoldTable.at(2);
    EXPECT_EQ(stored().coins, std::atoi(gold.at("RewardNum").c_str()));
    EXPECT_EQ(stored().diamonds, 0);
    ASSERT_EQ(rewards().size(), 1u);
    EXPECT_EQ(amountOf(rewards()[0]), "X" + gold.at("RewardNum"));
    EXPECT_EQ(rewardPicture(rewards()[0]), "Icon/scdj-jb5.png");
    // Takes the first purchase's popup away, so that the empty list below speaks for the refused
    // purchase alone.
    rewards()[0]->removeFromParent();

    // The first purchase left 0 diamonds, so this one is refused and the coins must stay at what
    // row 2 paid.
    shop->shopping(0, kGoldKind);
    EXPECT_EQ(countLogLines("no_coin!!!"), 1);
    EXPECT_EQ(stored().coins, std::atoi(gold.at("RewardNum").c_str()));
    EXPECT_TRUE(rewards().empty());
    advance();
    fw::Node* notice = findByTag(tags::notice::kText);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(dynamic_cast<fw::ui::Text*>(notice)->getString(), "钻石不足");
    // The gold page stays under the notice while it is read; closing the notice turns the shop to
    // diamonds.
    EXPECT_EQ(shownTab(), 2);
    click(tags::notice::kClose);
    EXPECT_EQ(findByTag(tags::notice::kText), nullptr);
    EXPECT_EQ(shownTab(), 0);
}

TEST_F(ShopLayerTest, TakingTheShopsOwnPackHidesItsButtonForGood) {
    openShop(0);
    fw::Node* button = shop->root->getChildByTag(tags::shop::kGift);
    EXPECT_TRUE(button->isVisible());
    click(tags::shop::kGift);
    auto packs = childrenOf<GiftLayer>(shop);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->slot, 7);
    packs[0]->buyItem();
    EXPECT_FALSE(button->isVisible());
    // The pack is a child of the shop, and its reward popup goes to the shop too, so rewards(),
    // which looks on the shop's parent, would not find it.
    EXPECT_EQ(childrenOf<RewardItemLayer>(shop).size(), 1u) << "its popup goes to the shop";
    fw::KeyValueStore::getInstance()->setFolder(dataDir());  // as after a restart
    // The default of 1 is returned when the key is absent, so only a 0 that was really stored
    // passes.
    EXPECT_EQ(fw::KeyValueStore::getInstance()->getIntegerForKey("giftHide", 1), 0);
    openShop(0);
    EXPECT_FALSE(shop->root->getChildByTag(tags::shop::kGift)->isVisible());

    click(tags::shop::kMoreGifts);
    packs = childrenOf<GiftLayer>(shop);
    // openShop() has already removed any pack that came by itself, so the one found here was
    // opened by the button.
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->slot, 14);
}

TEST_F(ShopLayerTest, AboutThirtyInAHundredOpeningsShowThePackOfSlotEight) {
    holder = fw::Scene::create();
    runScene(holder);
    int withPack = 0;
    constexpr int kOpenings = 1000;
    for (int i = 0; i < kOpenings; ++i) {
        ShopLayer* opened = ShopLayer::createShopLayer(0);
        auto packs = childrenOf<GiftLayer>(opened);
        ASSERT_LE(packs.size(), 1u);
        if (!packs.empty()) {
            EXPECT_EQ(packs[0]->slot, 8);
            ++withPack;
        }
        if (i % 100 == 99) advance();
    }
    // At 30 in 100, a thousand openings give 300 packs on average with a standard deviation of
    // about 14.5. The limits lie 50 away on each side, more than three deviations, so a chance
    // failure is rare.
    EXPECT_GT(withPack, 250);
    EXPECT_LT(withPack, 350);
}

// Edited tables: a row without a sound price or amount shows a buy button that cannot be
// pressed, and a press that came anyway sells nothing.
TEST_F(ShopLayerTest, RowsTheTablesDoNotPriceSellNothing) {
    struct Case {
        // Says which of the manager's tables the case edits; the loop applies it to config to
        // reach that table.
        CsvTable GameManager::*table;
        const char* column;
        const char* cell;
        int kind, rowTag, buyTag;  // of row 0
    };
    const Case cases[] = {
        {&GameManager::shopGoldTable, "Requirement", "five", kGoldKind, tags::shopGold::kRow,
         tags::shopGold::kBuy},
        {&GameManager::shopGoldTable, "Requirement", "-50", kGoldKind, tags::shopGold::kRow,
         tags::shopGold::kBuy},
        {&GameManager::shopGoodsTable, "Requirement", "", kGoodsKind, tags::shopGoods::kRow,
         tags::shopGoods::kBuy},
        {&GameManager::shopGoodsTable, "RewardNum", "-3", kGoodsKind, tags::shopGoods::kRow,
         tags::shopGoods::kBuy},
        {&GameManager::shopDiamondsTable, "RewardNum", "lots", ShopLayer::kDiamondsKind,
         tags::shopDiamonds::kRow, tags::shopDiamonds::kBuy},
    };
    // A copy of the whole manager, put back at the start of each case, so that only one cell is
    // broken at a time.
    const GameManager shipped = *config;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.cell);
        *config = shipped;
        (config->*c.table).at(1)[c.column] = c.cell;
        // With 1000 diamonds, a lack of money should not be what stops the sale. A price of -50
        // taken at face value would show too, as a balance of 1050.
        setFields([](SaveFields& f) {
            f = newPlayerFields();
            f.diamonds = 1000;
        });
        openShop(0);
        fw::Node* page = c.kind == kGoldKind    ? shop->goldPage
                         : c.kind == kGoodsKind ? shop->goodsPage
                                                : shop->diamondsPage;
        // The edited row is row 1, and the case holds the tags of row 0, hence the 1 added to
        // both.
        auto* buy =
            dynamic_cast<fw::ui::Widget*>(row(page, c.rowTag + 1)->getChildByTag(c.buyTag + 1));
        ASSERT_NE(buy, nullptr);
        EXPECT_FALSE(buy->isEnabled());
        shop->shopping(1, c.kind);
        // Comparing whole records catches a change to coins, items or any other saved field, not
        // just to the diamonds.
        EXPECT_EQ(encodeSaveRecord(fields()), encodeSaveRecord([] {
                      SaveFields f = newPlayerFields();
                      f.diamonds = 1000;
                      return f;
                  }()));
        EXPECT_TRUE(rewards().empty());
    }
    *config = shipped;
}

TEST_F(ShopLayerTest, ABurstOfTapsInOneFrameBuysOnce) {
    setFields([](SaveFields& f) { f.diamonds = 100; });
    openShop(kGoldTab);
    fw::Node* buy = row(shop->goldPage, tags::shopGold::kRow)->getChildByTag(tags::shopGold::kBuy);
    const fw::Vec2 at = buy->convertToWorldSpace({95, 46});
    // No advance() between the taps, so all ten arrive before the next frame.
    for (int i = 0; i < 10; ++i) {
        touchDown(at.x, at.y);
        touchUp(at.x, at.y);
    }
    // One purchase of row 0 costs 5 and leaves 95; a second would leave 90 and add another popup.
    EXPECT_EQ(stored().diamonds, 95);
    EXPECT_EQ(rewards().size(), 1u);
}

}  // namespace
