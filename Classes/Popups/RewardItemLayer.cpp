/*
 * Builds a modal page from a layout, fills its picture and amount from the strings it is given,
 * and removes itself when confirmed. It only displays: nothing here changes a balance, so callers
 * grant the reward themselves.
 */
#include "Popups/RewardItemLayer.h"

#include "Data/MusicManager.h"
#include "Data/Rewards.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"

#include "base/Log.h"
#include "scene/Sprite.h"

RewardItemLayer::~RewardItemLayer() = default;

RewardItemLayer* RewardItemLayer::createRewardItemLayer(std::string id, std::string icon,
                                                        std::string amount) {
    auto* layer = new RewardItemLayer();
    return fw::autoreleasedOrNull(
        layer, layer->initRewardItemLayer(std::move(id), std::move(icon), std::move(amount)));
}

bool RewardItemLayer::initRewardItemLayer(std::string id, std::string icon, std::string amount) {
    if (!fw::Layer::init()) return false;
    rootNode = popup::addModalLayout(this, "GetItemConfirmNode.csb");

    // An unknown id keeps the layout's own picture.
    if (rewardIdOf(id).kind != RewardKind::Unknown) {
        // The cast gives null for a widget of another type as well as for a null one, so both end
        // in the log line and the popup still opens.
        auto* picture = dynamic_cast<fw::Sprite*>(popup::child(rootNode, tags::reward::kPicture));
        if (picture)
            picture->setTexture(rewardPicture(id, icon));
        else
            fw::log("GetItemConfirmNode: widget %d is not a picture", tags::reward::kPicture);
    }
    // The amount is text and goes in unparsed: "12" reads "X12".
    popup::setText(rootNode, tags::reward::kAmount, "X" + amount);
    popup::onClose(rootNode, tags::reward::kYes, [this] { clickYesButton(); });
    return true;
}

void RewardItemLayer::clickYesButton() {
    playButtonEffect();
    removeFromParent();
}
