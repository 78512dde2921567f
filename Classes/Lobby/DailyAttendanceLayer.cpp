#include "Lobby/DailyAttendanceLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/TimeUtil.h"
#include "Lobby/RewardItemLayer.h"
#include "Lobby/ShopLayer.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"

#include "base/Log.h"
#include "ui/Button.h"

#include <iterator>

namespace {

constexpr const char* kGiftReady = "Image/SignIn/qd-libao.png";
constexpr const char* kGiftLocked = "Image/SignIn/qd-libao-lock.png";

}  // namespace

DailyAttendanceLayer* DailyAttendanceLayer::createDailyAttendanceLayer() {
    auto* layer = new DailyAttendanceLayer();
    return fw::autoreleasedOrNull(layer, layer->initDailyAttendanceLayer());
}

bool DailyAttendanceLayer::initDailyAttendanceLayer() {
    if (!fw::Layer::init()) return false;
    giftDays.assign(std::begin(kGiftBoxDays), std::end(kGiftBoxDays));
    today = TimeUtil::getCurrentTimeInDay();
    progress().startSignCycle(today);
    todayIndex = progress().signDayOf(today);
    if (todayIndex < 0)
        fw::log(
            "sign-in: the clock reads a day before this cycle; nothing is signed until it is "
            "back");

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
    const SaveFields& save = LocalData::getInstance()->fields();
    for (int day = 0; day < kSignDays; ++day) {
        fw::Node* dayCell = popup::child(rootNode, tags::signIn::kDayCell + day);
        fw::Node* mark =
            dayCell ? dayCell->getChildByTag(tags::signIn::kSignedMark + day) : nullptr;
        if (mark) mark->setVisible(save.signInDays[static_cast<size_t>(day)] != 0);
        if (day == todayIndex && dayCell) {
            if (fw::Node* frame = rootNode->getChildByName("Today"))
                frame->setPosition(dayCell->getPosition());
        }
    }
    auto button = [this](int tag) {
        return dynamic_cast<fw::ui::Button*>(popup::child(rootNode, tag));
    };
    popup::onClick(rootNode, tags::signIn::kMakeUp, [this] { speedSignIn(); });
    popup::setEnabled(rootNode, tags::signIn::kMakeUp, isCanSpeedSign());
    popup::onClick(rootNode, tags::signIn::kSign, [this] { signIn(); });
    popup::setEnabled(rootNode, tags::signIn::kSign, isCanSign());
    popup::onClose(rootNode, tags::signIn::kClose, [this] { closePage(); });

    for (int k = 0; k < kSignGiftBoxes; ++k) {
        auto* box = button(tags::signIn::kGiftBox + k);
        if (!box) continue;
        box->loadTextureNormal(kGiftReady);
        box->addClickEventListener([this, k](fw::Ref*) { clickGiftButton(k); });
        if (progress().isGiftBoxLocked(k)) {
            box->loadTextureNormal(kGiftLocked);
            box->setTouchEnabled(false);
            box->setEnabled(true);
        } else if (progress().isGiftBoxOpened(k)) {
            box->setEnabled(false);
            box->setTouchEnabled(false);
        } else {
            box->setEnabled(true);
            box->setTouchEnabled(true);
        }
    }
}

bool DailyAttendanceLayer::isCanSign() const {
    return progress().canSignIn(today);
}

// Only a day before today can be missed: today is signed by its own button.
bool DailyAttendanceLayer::isCanSpeedSign() const {
    return progress().missedDayBefore(today) >= 0;
}

int DailyAttendanceLayer::getSignDay() const {
    return progress().signedDays();
}

void DailyAttendanceLayer::signIn() {
    playButtonEffect();
    if (progress().signIn(today) != Outcome::Done) return;
    showReward({kDiamondsReward, kSignInDiamonds});
    initUI();
}

void DailyAttendanceLayer::speedSignIn() {
    playButtonEffect();
    const Outcome madeUp = progress().makeUpDay(today);
    // A balance to hold, not a price: short of it the shop opens over the calendar.
    if (madeUp == Outcome::ShortOfDiamonds) {
        if (ShopLayer* shop = ShopLayer::createShopLayer(kDiamondsTab)) addChild(shop);
        return;
    }
    if (madeUp == Outcome::Done) initUI();
}

void DailyAttendanceLayer::clickGiftButton(int k) {
    playButtonEffect();
    const std::optional<Reward> reward = GameManager::getInstance()->signGiftBoxReward(k);
    if (progress().openGiftBox(k, reward) != Outcome::Done) return;
    initUI();
    showReward(*reward);
}

void DailyAttendanceLayer::closePage() {
    playButtonEffect();
    removeFromParent();
}

void DailyAttendanceLayer::showReward(const Reward& granted) {
    fw::Node* parent = getParent();
    if (!parent) return;
    // Coins are the shop's alone: a box of them grants nothing and shows the unknown picture.
    const bool grantsNothing = rewardIdOf(granted.id).kind == RewardKind::Coins;
    const std::string picture = grantsNothing ? kUnknownRewardIcon : rewardIcon(granted.id);
    if (RewardItemLayer* reward = RewardItemLayer::createRewardItemLayer(
            granted.id, picture, std::to_string(granted.amount)))
        parent->addChild(reward);
}
