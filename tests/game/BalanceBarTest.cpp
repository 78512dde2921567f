// The balances along the top of the menu, the shop and the chest: what the player holds, after
// every purchase on any of them, and "+" buttons that lead where more is got.
#include "App/MenuScene.h"
#include "Lobby/ChestLayer.h"
#include "LobbyFixture.h"
#include "Popups/BalanceBar.h"
#include "Popups/GiftLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/ShopLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace barTag = tags::topBar;

class BalanceBarTest : public lobbytest::LobbyFixture {
protected:
    // The main menu, its greeting pack closed.
    MenuScene* openMenu() {
        menu = MenuScene::createMenuScene(0);
        runScene(menu);
        for (GiftLayer* pack : childrenOf<GiftLayer>(menu)) pack->closeButton();
        advance();
        return menu;
    }
    template <class T>
    T* openFromMenu(int tag) {
        click(tag);
        const auto opened = childrenOf<T>(menu);
        EXPECT_EQ(opened.size(), 1u);
        if (opened.empty()) return nullptr;
        for (GiftLayer* pack : childrenOf<GiftLayer>(opened[0])) pack->removeFromParent();
        advance();
        return opened[0];
    }
    static BalanceBar* barOf(const fw::Node* screen) {
        const auto bars = childrenOf<BalanceBar>(screen);
        EXPECT_EQ(bars.size(), 1u);
        return bars.empty() ? nullptr : bars[0];
    }
    // The bar shows the balances the player holds now.
    void expectShowsHeld(const BalanceBar* bar) const {
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(textOf(bar->layout(), barTag::kLives), std::to_string(fields().lives));
        EXPECT_EQ(textOf(bar->layout(), barTag::kDiamonds), std::to_string(fields().diamonds));
        EXPECT_EQ(textOf(bar->layout(), barTag::kCoins), std::to_string(fields().coins));
    }

    MenuScene* menu = nullptr;
};

TEST_F(BalanceBarTest, MenuShopAndChestShowTheBalancesAndFollowEveryPurchase) {
    setFields([](SaveFields& f) {
        f.lives = 7;
        f.diamonds = 130;
        f.coins = 250;
    });
    openMenu();
    BalanceBar* menuBar = barOf(menu);
    expectShowsHeld(menuBar);

    // coins bought in the shop opened from the menu: both bars follow
    ShopLayer* shop = openFromMenu<ShopLayer>(tags::menu::kShop);
    BalanceBar* shopBar = barOf(shop);
    expectShowsHeld(shopBar);
    click(tags::shop::kGoldTab);
    click(tags::shopGold::kBuy + 1);
    EXPECT_EQ(fields().diamonds, 130 - GameManager::getInstance()->goldOffer(1)->price.amount);
    expectShowsHeld(shopBar);
    expectShowsHeld(menuBar);
    click(tags::reward::kYes);
    shop->closePage();
    advance();

    // a level-up in the chest spends coins; its bar and the menu's follow
    ChestLayer* chest = openFromMenu<ChestLayer>(tags::menu::kChest);
    BalanceBar* chestBar = barOf(chest);
    expectShowsHeld(chestBar);
    const int coins = fields().coins;
    click(tags::chestSquad::kLevelUp + 0);
    EXPECT_EQ(fields().coins, coins - *GameManager::getInstance()->squadLevelUpPrice(0));
    expectShowsHeld(chestBar);
    expectShowsHeld(menuBar);
}

TEST_F(BalanceBarTest, APlusButtonLeadsToItsShopTabOrIsNotShown) {
    struct Case {
        const char* name;
        std::function<fw::Node*()> open;  // the screen whose bar is pressed
        int button;
        int tab;        // of the shop then in sight; -1: the button is not shown
        bool sameShop;  // the shop's own bar turns its tab rather than opening another
    };
    const Case cases[] = {
        {"menu lives", [this] { return openMenu(); }, barTag::kAddLife, -1, false},
        {"menu diamonds", [this] { return openMenu(); }, barTag::kAddDiamond, kDiamondsTab, false},
        {"menu coins", [this] { return openMenu(); }, barTag::kAddCoin, kGoldTab, false},
        {"shop lives",
         [this] {
             openMenu();
             return openFromMenu<ShopLayer>(tags::menu::kShop);
         },
         barTag::kAddLife, -1, false},
        {"shop coins",
         [this] {
             openMenu();
             return openFromMenu<ShopLayer>(tags::menu::kShop);
         },
         barTag::kAddCoin, kGoldTab, true},
        {"chest diamonds",
         [this] {
             openMenu();
             return openFromMenu<ChestLayer>(tags::menu::kChest);
         },
         barTag::kAddDiamond, kDiamondsTab, false},
        {"chest coins",
         [this] {
             openMenu();
             return openFromMenu<ChestLayer>(tags::menu::kChest);
         },
         barTag::kAddCoin, kGoldTab, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fw::Node* screen = c.open();
        ASSERT_NE(screen, nullptr);
        fw::Node* plus = barOf(screen)->layout()->getChildByTag(c.button);
        ASSERT_NE(plus, nullptr);
        if (c.tab < 0) {
            EXPECT_FALSE(plus->isVisible());
            continue;
        }
        click(c.button);
        auto* shop = dynamic_cast<ShopLayer*>(screen);
        if (!c.sameShop) {
            const auto shops = childrenOf<ShopLayer>(screen);
            ASSERT_EQ(shops.size(), 1u);
            shop = shops[0];
        } else {
            EXPECT_TRUE(childrenOf<ShopLayer>(screen).empty());
        }
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->currentTab, c.tab);
    }
}

}  // namespace
