// The shop: diamonds, goods (item bubbles) and gold on three tabs, each a page of rows read from
// its table, with the player's balances at the top, two gift buttons and, now and then, a gift
// pack of its own on opening. Short of diamonds it says so and turns to the diamonds tab instead
// of selling.
#pragma once

#include "Data/Rewards.h"

#include "scene/Scene.h"

class BalanceBar;

// The shop's tabs, as createShopLayer takes them. Any other number shows gold too; the level
// list asks for gold by its own number when coins run short for a pre-level item.
enum ShopTab : int { kDiamondsTab = 0, kGoodsTab = 1, kGoldTab = 2, kGoldTabForLevelItems = 3 };

class ShopLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    // Tab 0 shows diamonds, 1 goods, any other number gold.
    static ShopLayer* createShopLayer(int tab);
    bool initShopLayer(int tab);
    void initItemShopLayer();
    void initNormalLayerShop();
    void initGoldLayer();
    void initShopLayerUIByType(int tab);

    void clickNormalButton();
    void clickItemButton();
    void clickMoneyButton();
    // The kinds of buy button, by page.
    enum BuyKind : int { kDiamondsKind = 1, kGoodsKind = 2, kGoldKind = 3 };
    // A buy button of a page's row.
    void shopping(int row, int kind);
    // Grants the diamonds row last pressed.
    void realShopping(fw::Ref* sender);
    void noDiamond(fw::Node* holder);
    void closePage();
    void clickGiftButton();
    void clickGiftButton1();
    // Gift button 624 goes once its pack has been taken.
    void hideButton();

    fw::Node* root = nullptr;          // child: "ShopNode.csb"
    fw::Node* diamondsPage = nullptr;  // child
    fw::Node* goodsPage = nullptr;     // child
    fw::Node* goldPage = nullptr;      // child
    BalanceBar* balanceBar = nullptr;  // child
    int currentTab = 0;
    int lastRow = 0;
    int lastKind = 0;

protected:
    ShopLayer() = default;
    ~ShopLayer() override;

private:
    // Loads a page's layout and adds it to the shop.
    fw::Node* addPage(const std::string& layout);
    void showReward(const Reward& granted);
    // The notice of too few diamonds for `asked`; closing it shows the diamonds tab.
    void showNotEnoughDiamonds(const Price& asked);
};
