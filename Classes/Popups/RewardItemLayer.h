// The reward popup: one item just received, shown as its picture and "X<amount>" over a modal
// mask until the player confirms it.
#pragma once

#include "scene/Scene.h"

#include <string>

class RewardItemLayer : public fw::Layer {
public:
    // Autoreleased; owned by the node it is added to. Null when initialisation fails.
    static RewardItemLayer* createRewardItemLayer(std::string id, std::string icon,
                                                  std::string amount);
    bool initRewardItemLayer(std::string id, std::string icon, std::string amount);
    void clickYesButton();

    fw::Node* rootNode = nullptr;  // child

protected:
    RewardItemLayer() = default;
    ~RewardItemLayer() override;
};
