// The reward popup: one item just received, shown as its picture and "X<amount>" over a modal
// mask until the player confirms it. Also the rules of reward ids, shared by every screen that
// grants rewards: what an id adds to the player's fields and which icon it is shown with.
#pragma once

#include "scene/Scene.h"

#include <string>

struct SaveFields;

class RewardItemLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static RewardItemLayer* createRewardItemLayer(std::string id, std::string icon,
                                                  std::string amount);
    bool initRewardItemLayer(std::string id, std::string icon, std::string amount);
    void clickYesButton();

    // Adds `amount` of reward `id` to the fields (the caller saves). Diamonds, pre-level items
    // and item bubbles are granted; coins ("3") are added by the shop itself, and an unknown id
    // grants nothing.
    static void grantReward(SaveFields& fields, const std::string& id, int amount);
    // The icon handed to the popup for `id`: "tb-zzlb.png" for an unknown id.
    static std::string rewardIcon(const std::string& id);
    // The picture the popup shows for `id` handed `icon`: the id's own picture where it has
    // one (the item bubbles), else the icon.
    static std::string rewardPicture(const std::string& id, const std::string& icon);

    fw::Node* rootNode = nullptr;  // child

protected:
    RewardItemLayer() = default;
    ~RewardItemLayer() override;
};
