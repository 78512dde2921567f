// Written by tools/gen/tags.py, which names every tag the game finds a layout's
// widget by; change them there. One namespace per layout; a tag that counts is
// the first of its run (dayCell + d).
#pragma once

namespace tags {

// StartNode.csb
namespace title {
// A tag only has to differ from its siblings' under one root, since popup::child asks a single
// root for its direct children. Other layouts may use the same number: sound::kOn and
// signIn::kDayCell are both 10000.
inline constexpr int kStart = 6;
inline constexpr int kExit = 5;
inline constexpr int kSettings = 11;
}  // namespace title

// SetSoundNode.csb
namespace sound {
// kOn and kOff are two separate tags one apart, so no index may be added to kOn: 10000 + 1 is
// already kOff.
inline constexpr int kOn = 10000;
inline constexpr int kOff = 10001;
inline constexpr int kClose = 294;
inline constexpr int kActive = 295;
}  // namespace sound

// MenuNode.csb
namespace menu {
inline constexpr int kBack = 17;
inline constexpr int kBadge = 18;
inline constexpr int kNormalMode = 19;
inline constexpr int kTimedMode = 20;
inline constexpr int kLimitMode = 21;
inline constexpr int kShop = 22;
inline constexpr int kGift = 23;
inline constexpr int kBigGift = 24;
inline constexpr int kChest = 25;
}  // namespace menu

// OpenNewModeTimeState.csb
namespace notice {
inline constexpr int kText = 202;
inline constexpr int kClose = 203;
inline constexpr int kLine = 204;
}  // namespace notice

// SignInNode.csb
namespace signIn {
// The count starts at 0, so the fifth cell is 10000 + 4 = 10004. It has to stay below 10000, where
// the tags of kSignedMark begin.
inline constexpr int kDayCell = 10000;
inline constexpr int kSignedMark = 20000;
inline constexpr int kDayDate = 40000;
inline constexpr int kDayOut = 50000;
// This base has the least room of the five-digit ones here: a count of 1000 would give 31000,
// which is the first kGiftLabel.
inline constexpr int kGiftBox = 30000;
inline constexpr int kGiftLabel = 31000;
inline constexpr int kMakeUp = 59;
inline constexpr int kSign = 60;
inline constexpr int kClose = 229;
inline constexpr int kMakeUpHint = 61;
inline constexpr int kSignHint = 62;
inline constexpr int kCycleNote = 63;
}  // namespace signIn

// NormalStateRoundNode.csb
namespace levelList {
inline constexpr int kList = 28;
// The three bases stand 1000 apart, so index 12 gives 1012, 2012 and 3012. An index of 1000 would
// run into the next base.
inline constexpr int kLevelButton = 1000;
inline constexpr int kLockedMark = 2000;
inline constexpr int kOpenMark = 3000;
inline constexpr int kShop = 39;
inline constexpr int kBack = 40;
inline constexpr int kGift = 625;
}  // namespace levelList

// StateTopInforNoe.csb
namespace topBar {
inline constexpr int kAddLife = 270;
inline constexpr int kAddDiamond = 271;
inline constexpr int kAddCoin = 272;
inline constexpr int kLives = 276;
inline constexpr int kDiamonds = 277;
inline constexpr int kCoins = 278;
}  // namespace topBar

// NormalStateSelectItemNode.csb
namespace preLevel {
inline constexpr int kClose = 212;
inline constexpr int kStart = 224;
inline constexpr int kLevelNumber = 242;
inline constexpr int kStar = 215;
inline constexpr int kPriceIcon = 236;
inline constexpr int kPrice = 239;
// Lies far above the small tags of this layout (41 to 331), so an added index cannot meet them; it
// only has to stop short of kStock at 20000.
inline constexpr int kItemButton = 10000;
inline constexpr int kStock = 20000;
inline constexpr int kChosenMark = 41;
inline constexpr int kTip = 328;
inline constexpr int kTipText = 329;
inline constexpr int kTipArrow = 330;
inline constexpr int kCaption = 331;
}  // namespace preLevel

// ConfirmBuyPowerNode.csb
namespace addLife {
inline constexpr int kNo = 133;
inline constexpr int kBuy = 134;
}  // namespace addLife

// ShopNode.csb
namespace shop {
inline constexpr int kClose = 488;
inline constexpr int kDiamondsTab = 592;
inline constexpr int kGoodsTab = 593;
inline constexpr int kGoldTab = 594;
inline constexpr int kGift = 624;
// levelList::kGift is 625 as well, so a gift tag has to come from the namespace of the layout it
// is looked up in.
inline constexpr int kMoreGifts = 625;
}  // namespace shop

// ShopDiamondsNode.csb
namespace shopDiamonds {
inline constexpr int kRow = 60000;
inline constexpr int kIcon = 10000;
inline constexpr int kAmount = 20000;
inline constexpr int kPriceIcon = 30000;
inline constexpr int kPrice = 40000;
inline constexpr int kBuy = 50000;
}  // namespace shopDiamonds

// ShopGoodsNode.csb
namespace shopGoods {
// The names shared with shopDiamonds carry other numbers here: 60000 is kRow there but kPrice
// here, and 50000 is kBuy there but kPriceIcon here. A tag taken from the wrong namespace can
// therefore find an existing but wrong widget, with no log line from popup::child.
inline constexpr int kRow = 10000;
inline constexpr int kIcon = 20000;
inline constexpr int kAmount = 30000;
inline constexpr int kName = 40000;
inline constexpr int kPriceIcon = 50000;
inline constexpr int kPrice = 60000;
inline constexpr int kBuy = 70000;
}  // namespace shopGoods

// ShopGoldNode.csb
namespace shopGold {
// These four equal the shopDiamonds tags of the same names; the two icon tags have no counterpart
// here.
inline constexpr int kRow = 60000;
inline constexpr int kAmount = 20000;
inline constexpr int kPrice = 40000;
inline constexpr int kBuy = 50000;
}  // namespace shopGold

// PropNode.csb
namespace chest {
inline constexpr int kClose = 610;
inline constexpr int kSquadTab = 607;
inline constexpr int kCornucopiaTab = 606;
inline constexpr int kGift = 6100;
}  // namespace chest

// PropEndanUpNode.csb
namespace chestSquad {
inline constexpr int kRow = 10000;
inline constexpr int kSpot = 20000;
inline constexpr int kLevel = 30000;
inline constexpr int kScore = 40000;
inline constexpr int kPriceIcon = 50000;
inline constexpr int kPrice = 60000;
inline constexpr int kLevelUp = 70000;
inline constexpr int kAllUpIcon = 259;
inline constexpr int kAllUpValue = 260;
inline constexpr int kAllUp = 261;
}  // namespace chestSquad

// PropCornucopiaUpNode.csb
namespace chestCornucopia {
// The value comes before the icon here (394, 395), while in chestSquad the icon comes first (259,
// 260). Neither tag can be worked out from the other by a fixed step that suits both layouts.
inline constexpr int kAllUpValue = 394;
inline constexpr int kAllUpIcon = 395;
inline constexpr int kAllUp = 396;
inline constexpr int kLevelUp = 407;
inline constexpr int kPrice = 409;
inline constexpr int kPriceIcon = 410;
inline constexpr int kLevel = 416;
// The slot base is the highest and its value and gain bases lie below it: index 3 gives 90003,
// 10003 and 30003.
inline constexpr int kSlot = 90000;
inline constexpr int kSlotValue = 10000;
inline constexpr int kSlotGain = 30000;
}  // namespace chestCornucopia

// GiftPackNode.csb
namespace gift {
inline constexpr int kClose = 10086;
inline constexpr int kText = 10001;
inline constexpr int kTake = 10002;
// An index added here may go up to 75, because 10010 + 76 is 10086, which is kClose.
inline constexpr int kContent = 10010;
inline constexpr int kContentPicture = 1;
inline constexpr int kContentAmount = 2;
}  // namespace gift

// GetItemConfirmNode.csb
namespace reward {
inline constexpr int kPicture = 185;
inline constexpr int kAmount = 186;
inline constexpr int kYes = 121;
}  // namespace reward

// FinishWinNode.csb
namespace won {
inline constexpr int kYes = 68;
inline constexpr int kClose = 69;
inline constexpr int kLevel = 59;
inline constexpr int kScore = 60;
inline constexpr int kCoins = 66;
inline constexpr int kStar = 10000;
}  // namespace won

// FinishLoseNode.csb
namespace lost {
// The pairs run the other way round from won: yes and close are 74 and 73 against 68 and 69, level
// and score 81 and 80 against 59 and 60. Code serving both layouts has to take each tag by name.
inline constexpr int kYes = 74;
inline constexpr int kClose = 73;
inline constexpr int kLevel = 81;
inline constexpr int kScore = 80;
inline constexpr int kTitle = 82;
inline constexpr int kReason = 83;
}  // namespace lost

// SaveNoticeNode.csb
namespace saveNotice {
// The same number as preLevel::kCaption; the root handed to the lookup decides which widget is
// meant.
inline constexpr int kReason = 331;
inline constexpr int kOk = 332;
}  // namespace saveNotice

}  // namespace tags
