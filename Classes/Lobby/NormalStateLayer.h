// The normal mode's level list: 39 levels with their locks and stars, the player's lives, coins and
// diamonds, and the pre-level popup where the three items are chosen or bought and a start
// spends a life. The only place a level is started from.
#pragma once

#include "Data/Progress.h"

#include "scene/Scene.h"

class BalanceBar;

class NormalStateLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static NormalStateLayer* createNormalStateLayer();
    bool initNormalStateLayer();

    // The top bar of lives, diamonds and coins (a BalanceBar, which follows kBalancesChanged);
    // initTopData refreshes its numbers now.
    void initTopNode();
    void initTopData(fw::Ref* sender);
    // Three small stars on a level button, `stars` of them shown.
    void initStarNode(fw::Node* button, int stars);

    // The pre-level popup of `level` (0-based); it clears the three choice flags.
    void clickRoundButton(int level);
    void initSelectButton();
    // Chooses item `index` from stock, or buys it with coins when the stock is empty.
    void itemButtonClick(int index);
    // Buys item `index` for its coins.
    Outcome succseeByItem(int index);
    // Spends a life and starts the level, or opens the add-life popup when none is left. Once
    // started, the popup takes no further start, choice or close.
    void gotoGameScene(int level);
    // Closes the pre-level popup, giving the chosen items back.
    void myBack();
    void back();

    void addLife();
    void buyHpButton();
    void realBuyHp(fw::Ref* sender);
    void removeAddHpNode(fw::Node* holder);

    void addDiamond();
    void addCoin();
    void storeButtonClick();
    void clickGiftButton();

    BalanceBar* balanceBar = nullptr;      // child: the top bar
    fw::Node* topBar = nullptr;            // the root of the top bar's layout, in the bar
    fw::Node* selectItemHolder = nullptr;  // child while the pre-level popup is open
    fw::Node* selectItemLayout = nullptr;  // the popup's layout, inside the holder
    fw::Node* addHpHolder = nullptr;       // child while the add-life popup is open

protected:
    NormalStateLayer();
    ~NormalStateLayer() override;

private:
    void showItemTip(int index);
    void openAddLifePopup();
    void openShop(int tab);

    bool starting = false;  // the level is starting: the scene goes at the end of the frame
};
