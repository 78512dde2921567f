/*
 * Answers reward questions from one constant table: lookups by id go through find, lookups by kind
 * and index through idOf, and both scan from the top. An id the table lacks is no error: it gives
 * kind Unknown, the fallback icon, or the picture name the caller passed in.
 */
#include "Data/Rewards.h"

#include "Data/SaveRecord.h"

#include <iterator>

namespace {

// One reward id: what it is, the icon handed to the popup, and the picture the popup shows
// instead of that icon (empty: the icon itself).
struct Entry {
    const char* id;
    RewardId reward;
    const char* icon;
    const char* picture;
};

const Entry kEntries[] = {
    {kDiamondsReward, {RewardKind::Diamonds, 0}, "Icon/scdj-zs5.png", ""},
    {kCoinsReward, {RewardKind::Coins, 0}, "Icon/scdj-jb5.png", ""},
    {"2001", {RewardKind::LevelItem, 0}, "Icon/LevelItem_0.png", ""},
    {"2002", {RewardKind::LevelItem, 1}, "Icon/LevelItem_1.png", ""},
    {"2003", {RewardKind::LevelItem, 2}, "Icon/LevelItem_2.png", ""},
    {"1001", {RewardKind::ItemBubble, 0}, "bubble100.png", "Icon/GameItem_0.png"},
    {"1002", {RewardKind::ItemBubble, 1}, "bubble101.png", "Icon/GameItem_1.png"},
    {"1003", {RewardKind::ItemBubble, 2}, "bubble102.png", "Icon/GameItem_2.png"},
    {"1004", {RewardKind::ItemBubble, 3}, "bubble103.png", "Icon/GameItem_3.png"},
};
// Two balances, three pre-level items and four item bubbles make nine rows; raising either count
// constant without adding its rows stops the build.
static_assert(std::size(kEntries) == 2 + kLevelItemCount + kItemBubbleCount);

const Entry* find(const std::string& id) {
    for (const Entry& entry : kEntries)
        if (id == entry.id) return &entry;
    return nullptr;
}

std::string idOf(RewardKind kind, int index) {
    for (const Entry& entry : kEntries)
        if (entry.reward.kind == kind && entry.reward.index == index) return entry.id;
    // An index with no row, such as pre-level item 3, gives an empty id.
    return {};
}

}  // namespace

RewardId rewardIdOf(const std::string& id) {
    const Entry* entry = find(id);
    return entry ? entry->reward : RewardId{};
}

std::string levelItemReward(int index) {
    return idOf(RewardKind::LevelItem, index);
}

std::string itemBubbleReward(int index) {
    return idOf(RewardKind::ItemBubble, index);
}

std::string rewardIcon(const std::string& id) {
    const Entry* entry = find(id);
    return entry ? entry->icon : kUnknownRewardIcon;
}

std::string rewardPicture(const std::string& id, const std::string& icon) {
    const Entry* entry = find(id);
    // An unknown id and a row with an empty picture both fall back to the caller's icon.
    return entry && *entry->picture ? entry->picture : icon;
}
