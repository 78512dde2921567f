#include "Lobby/DailyAttendanceLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalConfig.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/TimeUtil.h"
#include "Lobby/RewardItemLayer.h"
#include "Lobby/ShopLayer.h"
#include "Popups/PopupLayout.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "storage/KeyValueStore.h"
#include "ui/Button.h"

#include <algorithm>

namespace {

constexpr const char* kCycleStartKey = "isBaseSignDay";
constexpr int kCycleDays = 31;
constexpr int kGiftBoxes = 4;

// Layout tags.
constexpr int kDayCellBase = 10000;
constexpr int kSignedMarkBase = 20000;
constexpr int kGiftBoxBase = 30000;
constexpr int kSignButton = 60;
constexpr int kMakeUpButton = 59;
constexpr int kCloseButton = 229;

constexpr const char* kGiftReady = "Image/SignIn/qd-libao.png";
constexpr const char* kGiftLocked = "Image/SignIn/qd-libao-lock.png";

// Signing today pays this many diamonds; making up a day needs this many held.
constexpr int kSignDiamonds = 10;
constexpr int kMakeUpBalance = 5;
constexpr const char* kDiamondsId = "2";
constexpr const char* kDiamondsIcon = "Icon/scdj-zs5.png";
// The shop's gold tab grants coins itself; a gift box of coins grants nothing and shows the
// unknown-reward picture.
constexpr const char* kCoinsId = "3";
constexpr const char* kUnknownPicture = "tb-zzlb.png";
constexpr int kShopFirstTab = 0;

constexpr int kMaxCycleOffset = 30;

}  // namespace

int signCycleStartFor(int today, int storedStart) {
    if (storedStart == 0 || today < storedStart || today - storedStart > kMaxCycleOffset)
        return today;
    return storedStart;
}

DailyAttendanceLayer* DailyAttendanceLayer::createDailyAttendanceLayer() {
    auto* layer = new DailyAttendanceLayer();
    return fw::autoreleasedOrNull(layer, layer->initDailyAttendanceLayer());
}

bool DailyAttendanceLayer::initDailyAttendanceLayer() {
    if (!fw::Layer::init()) return false;
    giftDays = {2, 7, 15, 28};
    const int today = TimeUtil::getCurrentTimeInDay();
    fw::KeyValueStore* store = fw::KeyValueStore::getInstance();
    const int stored = store->getIntegerForKey(kCycleStartKey, 0);
    const int start = signCycleStartFor(today, stored);
    if (start != stored) {
        if (stored > today) fw::log("sign-in: the clock went back before the cycle; a new one");
        store->setIntegerForKey(kCycleStartKey, start);
        allSignClean();
    }
    todayIndex = today - start;

    rootNode = popup::addModalLayout(this, "SignInNode.csb");
    initUI();
    if (!isCanSpeedSign() && !isCanSign()) {
        removeAllChildren();
        rootNode = nullptr;
        setVisible(false);
    }
    return true;
}

void DailyAttendanceLayer::initUI() {
    if (!rootNode) return;
    const LocalData* save = LocalData::getInstance();
    for (int day = 0; day < kCycleDays; ++day) {
        fw::Node* dayCell = popup::child(rootNode, kDayCellBase + day);
        fw::Node* mark = dayCell ? dayCell->getChildByTag(kSignedMarkBase + day) : nullptr;
        if (mark) mark->setVisible(save->signInDays[day] != 0);
        if (day == todayIndex && dayCell) {
            if (fw::Node* frame = rootNode->getChildByName("Today"))
                frame->setPosition(dayCell->getPosition());
        }
    }
    auto button = [this](int tag) {
        return dynamic_cast<fw::ui::Button*>(popup::child(rootNode, tag));
    };
    popup::onClick(rootNode, kMakeUpButton, [this] { speedSignIn(); });
    popup::setEnabled(rootNode, kMakeUpButton, isCanSpeedSign());
    popup::onClick(rootNode, kSignButton, [this] { signIn(); });
    popup::setEnabled(rootNode, kSignButton, isCanSign());
    popup::onClick(rootNode, kCloseButton, [this] { closePage(); });

    for (int k = 0; k < kGiftBoxes; ++k) {
        auto* box = button(kGiftBoxBase + k);
        if (!box) continue;
        box->loadTextureNormal(kGiftReady);
        box->addClickEventListener([this, k](fw::Ref*) { clickGiftButton(k); });
        if (getSignDay() < giftDays[k]) {
            box->loadTextureNormal(kGiftLocked);
            box->setTouchEnabled(false);
            box->setEnabled(true);
        } else if (save->signGiftTaken[k] != 0) {
            box->setEnabled(false);
            box->setTouchEnabled(false);
        } else {
            box->setEnabled(true);
            box->setTouchEnabled(true);
        }
    }
}

bool DailyAttendanceLayer::isCanSign() const {
    return LocalData::getInstance()->signInDays[todayIndex] == 0;
}

bool DailyAttendanceLayer::isCanSpeedSign() const {
    return firstMissedDay() >= 0;
}

int DailyAttendanceLayer::firstMissedDay() const {
    const std::vector<int>& days = LocalData::getInstance()->signInDays;
    for (int day = 0; day <= todayIndex; ++day)
        if (days[day] == 0) return day;
    return -1;
}

int DailyAttendanceLayer::getSignDay() const {
    const std::vector<int>& days = LocalData::getInstance()->signInDays;
    return static_cast<int>(std::count(days.begin(), days.end(), 1));
}

void DailyAttendanceLayer::signIn() {
    playButtonEffect();
    if (!isCanSign()) return;
    LocalData* save = LocalData::getInstance();
    save->signInDays[todayIndex] = 1;
    save->saveData();
    showReward(kDiamondsId, kDiamondsIcon, std::to_string(kSignDiamonds));
    save->diamonds = fw::saturatingAdd(save->diamonds, kSignDiamonds);
    save->saveData();
    announce(kBalancesChanged);
    initUI();
}

void DailyAttendanceLayer::speedSignIn() {
    playButtonEffect();
    const int day = firstMissedDay();
    if (day < 0) return;
    LocalData* save = LocalData::getInstance();
    // A balance to hold, not a price: short of it the shop opens over the calendar.
    if (save->diamonds < kMakeUpBalance) {
        if (ShopLayer* shop = ShopLayer::createShopLayer(kShopFirstTab)) addChild(shop);
        return;
    }
    save->signInDays[day] = 1;
    save->saveData();
    initUI();
}

void DailyAttendanceLayer::clickGiftButton(int k) {
    playButtonEffect();
    LocalData* save = LocalData::getInstance();
    save->signGiftTaken[k] = 1;
    initUI();
    const CsvRow& box = rowAt(GameManager::getInstance()->signGiftBoxTable, k);
    const std::string type = cellText(box, "GiftType");
    const std::string value = cellText(box, "GiftValue");
    RewardItemLayer::grantReward(*save, type, cellInt(box, "GiftValue"));
    save->saveData();
    announce(kBalancesChanged);
    showReward(type, type == kCoinsId ? kUnknownPicture : RewardItemLayer::rewardIcon(type), value);
}

void DailyAttendanceLayer::allSignClean() {
    LocalData* save = LocalData::getInstance();
    std::fill(save->signInDays.begin(), save->signInDays.end(), 0);
    std::fill(save->signGiftTaken.begin(), save->signGiftTaken.end(), 0);
    save->saveData();
}

void DailyAttendanceLayer::closePage() {
    playButtonEffect();
    removeFromParent();
}

void DailyAttendanceLayer::showReward(const std::string& id, const std::string& picture,
                                      const std::string& amount) {
    fw::Node* parent = getParent();
    if (!parent) return;
    if (RewardItemLayer* reward = RewardItemLayer::createRewardItemLayer(id, picture, amount))
        parent->addChild(reward);
}
