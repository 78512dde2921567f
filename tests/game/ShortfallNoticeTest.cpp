// Every refused purchase of the lobby says what it was short of: the notice names the balance,
// the price and what is held, over the shop the refusal opens (or the shop it came from), and
// nothing is spent; once it is read, the shop is in sight.
#include "Lobby/ChestLayer.h"
#include "Lobby/DailyAttendanceLayer.h"
#include "Lobby/NormalStateLayer.h"
#include "LobbyFixture.h"
#include "PlayerFields.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/ShopLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ShortfallNoticeTest : public lobbytest::LobbyFixture {
protected:
    void TearDown() override {
        TimeUtil::setClock(nullptr);
        LobbyFixture::TearDown();
    }

    static bool onScreen(const fw::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isShown()) return false;
        return true;
    }
};

TEST_F(ShortfallNoticeTest, EveryRefusalNamesWhatWasShortOverTheShopItOpens) {
    const GameManager* tables = GameManager::getInstance();
    // A shop on `tab`, without the pack it may open by itself, and a press of `buy` on it.
    auto shopRefusal = [this](int tab, int buy) {
        return [this, tab, buy]() -> fw::Node* {
            auto* shop = openOnScene([tab] { return ShopLayer::createShopLayer(tab); });
            for (GiftLayer* pack : childrenOf<GiftLayer>(shop)) pack->removeFromParent();
            click(buy);
            return shop;
        };
    };
    struct Case {
        const char* name;
        Price asked;
        int shopTab;  // of the shop under the notice while it is read
        // Opens the screen and makes the refused press; returns the node the shop is on.
        std::function<fw::Node*()> refuse;
    };
    const Case cases[] = {
        {"member level-up",
         {Balance::Coins, *tables->squadLevelUpPrice(0)},
         kGoldTab,
         [this]() -> fw::Node* {
             auto* chest = openOnScene([] { return ChestLayer::createChestLayer(0); });
             click(tags::chestSquad::kLevelUp + 2);
             return chest;
         }},
        {"squad all-up",
         {Balance::Diamonds, *tables->squadAllUpBalance(0)},
         kDiamondsTab,
         [this]() -> fw::Node* {
             auto* chest = openOnScene([] { return ChestLayer::createChestLayer(0); });
             click(tags::chestSquad::kAllUp);
             return chest;
         }},
        {"cornucopia all-up",
         {Balance::Diamonds, *tables->cornucopiaAllUpBalance()},
         kGoodsTab,
         [this]() -> fw::Node* {
             auto* chest = openOnScene([] { return ChestLayer::createChestLayer(1); });
             click(tags::chestCornucopia::kAllUp);
             return chest;
         }},
        {"pre-level item", tables->levelItemOffer(1)->price, kGoldTabForLevelItems,
         [this]() -> fw::Node* {
             auto* list = openOnScene([] { return NormalStateLayer::createNormalStateLayer(); });
             list->clickRoundButton(0);
             click(tags::preLevel::kItemButton + 1);
             return list;
         }},
        {"make-up day",
         {Balance::Diamonds, kMakeUpBalance},
         kDiamondsTab,
         [this]() -> fw::Node* {
             // a cycle from the 3rd, opened on the 5th: two days missed
             playertest::startSignCycleOn(2026, 12, 3);
             playertest::setClockToNoonOf(2026, 12, 5);
             auto* calendar =
                 openOnScene([] { return DailyAttendanceLayer::createDailyAttendanceLayer(); });
             click(tags::signIn::kMakeUp);
             return calendar;
         }},
        // the shop's own refusals leave the notice on the shop; read, it shows the diamonds tab
        {"goods row", tables->goodsOffer(2)->price, kDiamondsTab,
         shopRefusal(kGoodsTab, tags::shopGoods::kBuy + 2)},
        {"gold row", tables->goldOffer(1)->price, kGoldTab,
         shopRefusal(kGoldTab, tags::shopGold::kBuy + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int held = c.asked.amount - 1;
        playertest::setFields([&](SaveFields& f) {
            f.coins = f.diamonds = 0;
            f.levelItemCounts[1] = 0;  // so that the pre-level item's press buys
            (c.asked.balance == Balance::Coins ? f.coins : f.diamonds) = held;
        });
        const SaveFields before = fields();
        fw::Node* opener = c.refuse();
        advance();
        EXPECT_EQ(fields(), before) << "nothing is spent";

        auto* shop = dynamic_cast<ShopLayer*>(opener);
        if (!shop) {
            const auto shops = childrenOf<ShopLayer>(opener);
            ASSERT_EQ(shops.size(), 1u);
            shop = shops[0];
        }
        EXPECT_EQ(shop->currentTab, c.shopTab);
        fw::Node* close = findByTag(tags::notice::kClose);
        ASSERT_NE(close, nullptr) << "the notice is the popup in sight";
        const std::string line =
            std::string(c.asked.balance == Balance::Coins ? "Not enough coins"
                                                          : "Not enough diamonds") +
            ": this needs " + std::to_string(c.asked.amount) + " and you hold " +
            std::to_string(held) + ".";
        if (c.asked.balance == Balance::Diamonds) {
            EXPECT_EQ(textOf(close->getParent(), tags::notice::kText), "钻石不足");
            EXPECT_EQ(textOf(close->getParent(), tags::notice::kLine), line);
        } else {
            EXPECT_EQ(textOf(close->getParent(), tags::notice::kText), line);
            EXPECT_EQ(textOf(close->getParent(), tags::notice::kLine), "");
        }
        const fw::Node* shopClose = shop->root->getChildByTag(tags::shop::kClose);
        EXPECT_FALSE(onScreen(shopClose));

        for (GiftLayer* pack : childrenOf<GiftLayer>(shop)) pack->closeButton();
        click(tags::notice::kClose);
        advance();
        EXPECT_EQ(findByTag(tags::notice::kClose), nullptr);
        EXPECT_TRUE(onScreen(shopClose));
        if (shop == opener) {
            EXPECT_EQ(shop->currentTab, kDiamondsTab);
        }
        EXPECT_EQ(fields(), before);
    }
}

}  // namespace
