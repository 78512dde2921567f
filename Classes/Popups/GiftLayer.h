// A gift pack: a modal popup offering a bundle of rewards, opened by slot from many screens. The
// slot's candidate packs are drawn from at random when it opens; taking it grants every item
// at once, with one reward popup each, and saves once. The pack knows no screen and no slot of
// its own: whoever opens it says what else happens when it is taken or declined, and may say how
// it is granted and where its reward popups go.
#pragma once

#include "Data/Progress.h"
#include "Data/Rewards.h"

#include "scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

class GiftLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null (with a log line) when the slot or
    // its pack has no row in the gift tables.
    static GiftLayer* createGiftLayerByIndex(int slot);
    // Draws ahead the layouts of every pack the slot may open (popup::drawAhead), leaving the
    // random draw to the opening.
    static void drawAheadForSlot(int slot);
    bool initGiftLayerByIndex(int slot);
    void buyItem();
    void realBuyItem(fw::Ref* sender);
    void closeButton();
    // What the opener wants done after the grant (before the pack goes) and when the pack is
    // closed without taking it. Either may be empty.
    void setOutcome(std::function<void()> onTaken, std::function<void()> onDeclined);
    // How the rewards are granted, when not as any grant (Progress::grant) is: the answer says
    // whether they were.
    using Grant = std::function<Outcome(const std::vector<Reward>&)>;
    void setGrant(Grant grant);
    // Where the reward popups go, when not onto the pack's parent at their own z: onto `holder`,
    // which outlives the pack (its scene, say), at `z`.
    void setRewardPopupPlace(fw::Node* holder, int z);

    fw::Node* layout = nullptr;  // child
    std::vector<std::string> itemIds;
    std::vector<std::string> itemAmounts;
    int slot = 0;
    int giftId = 0;

protected:
    GiftLayer() = default;
    ~GiftLayer() override;

private:
    // The pack's picture shows what it gives: each reward's picture and amount.
    void showContents(const std::vector<Reward>& rewards);

    std::function<void()> taken_;
    std::function<void()> declined_;
    Grant grant_;
    fw::Node* rewardHolder_ = nullptr;
    int rewardZ_ = 0;
};
