/*
 * Builds the popup for one received reward and holds the table that decides what each reward id
 * grants and how it looks. Granting, choosing an icon and choosing the popup's picture all go
 * through findReward, so a new id needs just a row in kRewards. Showing and granting are separate:
 * opening the popup changes no balance.
 */
#include "Lobby/RewardItemLayer.h"

#include "Data/MusicManager.h"
#include "Data/SaveRecord.h"
#include "Popups/PopupLayout.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "scene/Sprite.h"

#include <vector>

namespace {

constexpr int kPictureTag = 185;
constexpr int kAmountTag = 186;
constexpr int kYesTag = 121;

// The count a reward adds to, or null when it grants nothing here.
using Target = int* (*)(SaveFields&);

// Instantiated once per list and entry, so a table row can hold a plain function pointer. A saved
// list too short for the entry gives null, and grantReward then skips the reward instead of
// writing past the end.
template <std::vector<int> SaveFields::*list, size_t entry>
int* listEntry(SaveFields& fields) {
    std::vector<int>& counts = fields.*list;
    return entry < counts.size() ? &counts[entry] : nullptr;
}

int* diamondsOf(SaveFields& fields) {
    return &fields.diamonds;
}

// One reward id: what it adds to, the icon handed to the popup, and the picture the popup shows
// instead of that icon (empty: the icon itself).
struct Reward {
    const char* id;
    Target target;
    const char* icon;
    const char* picture;
};

const Reward kRewards[] = {
    {"2", diamondsOf, "Icon/scdj-zs5.png", ""},
    {"3", nullptr, "Icon/scdj-jb5.png", ""},  // the shop adds its coins itself
    {"2001", listEntry<&SaveFields::levelItemCounts, 0>, "Icon/LevelItem_0.png", ""},
    {"2002", listEntry<&SaveFields::levelItemCounts, 1>, "Icon/LevelItem_1.png", ""},
    {"2003", listEntry<&SaveFields::levelItemCounts, 2>, "Icon/LevelItem_2.png", ""},
    {"1001", listEntry<&SaveFields::itemCounts, 0>, "bubble100.png", "Icon/GameItem_0.png"},
    {"1002", listEntry<&SaveFields::itemCounts, 1>, "bubble101.png", "Icon/GameItem_1.png"},
    {"1003", listEntry<&SaveFields::itemCounts, 2>, "bubble102.png", "Icon/GameItem_2.png"},
    {"1004", listEntry<&SaveFields::itemCounts, 3>, "bubble103.png", "Icon/GameItem_3.png"},
};
constexpr const char* kUnknownIcon = "tb-zzlb.png";

// Ids are compared as whole text, not as numbers, so "02" does not find the row of "2".
const Reward* findReward(const std::string& id) {
    for (const Reward& reward : kRewards)
        if (id == reward.id) return &reward;
    return nullptr;
}

}  // namespace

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

    // An unknown id leaves the picture drawn by the layout, even if an icon was passed in; the
    // amount is still set.
    if (findReward(id)) {
        auto* picture = dynamic_cast<fw::Sprite*>(popup::child(rootNode, kPictureTag));
        if (picture)
            picture->setTexture(rewardPicture(id, icon));
        else
            fw::log("GetItemConfirmNode: widget %d is not a picture", kPictureTag);
    }
    popup::setText(rootNode, kAmountTag, "X" + amount);
    popup::onClick(rootNode, kYesTag, [this] { clickYesButton(); });
    return true;
}

void RewardItemLayer::clickYesButton() {
    playButtonEffect();
    // Comes last, because leaving the parent may destroy this layer.
    removeFromParent();
}

void RewardItemLayer::grantReward(SaveFields& fields, const std::string& id, int amount) {
    const Reward* reward = findReward(id);
    if (!reward || !reward->target) return;
    // The second null check is for a known id whose saved list has no such entry. The saturating
    // sum stops at the limit of int instead of overflowing.
    if (int* count = reward->target(fields)) *count = fw::saturatingAdd(*count, amount);
}

std::string RewardItemLayer::rewardIcon(const std::string& id) {
    const Reward* reward = findReward(id);
    return reward ? reward->icon : kUnknownIcon;
}

std::string RewardItemLayer::rewardPicture(const std::string& id, const std::string& icon) {
    const Reward* reward = findReward(id);
    // For "1001" handed "bubble100.png" this gives "Icon/GameItem_0.png"; for "2", whose picture
    // is empty, or an unknown id, the icon comes back unchanged.
    return reward && *reward->picture ? reward->picture : icon;
}
