// The upgrade chest: the cheer-squad members and the cornucopia, levelled up for coins one level
// at a time, or all at once for a diamond balance (needed, not spent). Two pages over one frame;
// every upgrade saves at once and plays a success animation under a mask that takes every touch
// until it ends.
#pragma once

#include "Data/Progress.h"
#include "Data/Rewards.h"

#include "scene/Scene.h"

#include <string>

class BalanceBar;

namespace fw {
class Armature;
enum class MovementEventType;
}  // namespace fw

class ChestLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Page 0 shows the cheer squad, any other
    // the cornucopia. Null when initialisation fails.
    static ChestLayer* createChestLayer(int page);
    bool initChestLayer(int page);
    // Fill the two pages from the save data and the tables; run again after every upgrade.
    void initOuEnDanLayer();
    void initCornucopiaLayer();
    void initShopLayerUIByType(int page);

    void clickOuEnDanLayer();
    void clickCornucopiaLayer();
    void clickEnouDanLevelUpButton(int member);
    // The level is read from the save data; the argument is not used.
    void clickCoruncopiaLevelUpButton(int level);
    void clickLevelMaxButton();
    void clickCoruncopiLevelMaxButton();
    void realClickLevelAllUpButton(fw::Ref* sender);
    void playEffect();
    void movementCallback(fw::Armature* armature, fw::MovementEventType eventType,
                          const std::string& movementId);
    void closePage();
    void clickGiftButton();

    fw::Node* root = nullptr;            // child: "PropNode.csb"
    fw::Node* cornucopiaPage = nullptr;  // child: "PropCornucopiaUpNode.csb"
    fw::Node* ouEnDanPage = nullptr;     // child: "PropEndanUpNode.csb"
    fw::Node* effectMask = nullptr;      // child while the upgrade animation plays, else null
    BalanceBar* balanceBar = nullptr;    // child
    enum AllUpKind : int { kSquadAllUp = 0, kCornucopiaAllUp = 1 };
    int allUpKind = kSquadAllUp;  // the all-up last pressed

protected:
    ChestLayer() = default;
    ~ChestLayer() override;

private:
    // After an upgrade, the animation and the page anew; short of a balance, the shop on
    // `shortTab` with the notice of what was `asked` over it.
    void finishUpgrade(Outcome outcome, const Price& asked, int shortTab,
                       void (ChestLayer::*refreshPage)());
    void openShop(int tab);
};
