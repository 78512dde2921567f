// The shop: diamonds, goods (item bubbles) and gold on three tabs, each a page of rows read from
// its table, with two gift buttons and, now and then, a gift pack of its own on opening. Short
// of diamonds it turns to the diamonds tab instead of selling.
#pragma once

#include "Lobby/GiftLayer.h"

#include "scene/Scene.h"

class ShopLayer : public fw::Layer, public GiftButtonHolder {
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
    // A buy button: `kind` 1 diamonds, 2 goods, 3 gold.
    void shopping(int row, int kind);
    // Grants the diamonds row last pressed.
    void realShopping(fw::Ref* sender);
    void noDiamond(fw::Node* holder);
    void closePage();
    void clickGiftButton();
    void clickGiftButton1();
    // Gift button 624 goes once its pack has been taken.
    void hideButton() override;

    fw::Node* root = nullptr;          // child: "ShopNode.csb"
    fw::Node* diamondsPage = nullptr;  // child
    fw::Node* goodsPage = nullptr;     // child
    fw::Node* goldPage = nullptr;      // child
    int currentTab = 0;
    int lastRow = 0;
    int lastKind = 0;

protected:
    ShopLayer() = default;
    ~ShopLayer() override;

private:
    // Loads a page's layout and adds it to the shop.
    fw::Node* addPage(const std::string& layout);
    void showReward(const std::string& id, const std::string& icon, const std::string& amount);
};
