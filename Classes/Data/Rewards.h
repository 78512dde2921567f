// What the lobby deals in: the reward ids the tables name, what each adds to and the pictures it
// is shown with, and the prices an offer asks. Ids are text in the tables ("2", "1001") and
// compare as whole strings.
#pragma once

#include <string>

// The kinds of reward. Pre-level item k is "2001" + k, item bubble k is "1001" + k.
enum class RewardKind { Diamonds, Coins, LevelItem, ItemBubble, Unknown };

inline constexpr const char* kDiamondsReward = "2";
inline constexpr const char* kCoinsReward = "3";

struct RewardId {
    RewardKind kind = RewardKind::Unknown;
    int index = 0;  // which pre-level item or item bubble
};
RewardId rewardIdOf(const std::string& id);
// The id of pre-level item `index` ("2001" …) and of item bubble `index` ("1001" …).
std::string levelItemReward(int index);
std::string itemBubbleReward(int index);

// The icon a reward popup is handed for `id` ("tb-zzlb.png" when the id is unknown), and the
// picture shown for `id` handed `icon`: the id's own picture where it has one (the item
// bubbles), else the icon.
std::string rewardIcon(const std::string& id);
std::string rewardPicture(const std::string& id, const std::string& icon);
// The picture of an id that grants nothing, which the reward popup shows as its own.
inline constexpr const char* kUnknownRewardIcon = "tb-zzlb.png";

// An amount of one reward, as a table grants it.
struct Reward {
    std::string id;
    int amount = 0;
};

// The balances a price is paid from.
enum class Balance { Coins, Diamonds };
struct Price {
    Balance balance = Balance::Coins;
    int amount = 0;
};
// What a buy button sells: the reward, for the price.
struct Offer {
    Price price;
    Reward reward;
};
