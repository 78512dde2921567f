/*
 * Builds the calendar page from the saved sign-in state and turns its buttons into requests to
 * progress(). The day number is read once when the layer opens, and later questions about signing
 * use that stored value even if the clock moves on. initUI refills the whole page, so signing,
 * making up a day and opening a gift box each ask progress() first and run initUI again on
 * Outcome::Done. Reward popups go on the layer's parent, while the shop opened by a shortfall is a
 * child of the layer itself.
 */
#include "Lobby/DailyAttendanceLayer.h"

#include "Data/GameManager.h"
#include "Data/LocalData.h"
#include "Data/MusicManager.h"
#include "Data/TimeUtil.h"
#include "Popups/LayoutTags.h"
#include "Popups/PopupLayout.h"
#include "Popups/RewardItemLayer.h"
#include "Popups/ShopLayer.h"
#include "Popups/ShortfallNotice.h"

#include "base/Log.h"
#include "ui/Button.h"

#include <cstdint>
#include <iterator>
#include <string>

namespace {

constexpr const char* kLayout = "SignInNode.csb";
constexpr const char* kGiftReady = "Image/SignIn/qd-libao.png";
constexpr const char* kGiftLocked = "Image/SignIn/qd-libao-lock.png";
// A gift box the cycle cannot reach stands back this far.
constexpr uint8_t kOutOfReachOpacity = 110;

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// "DEC 26" for day `offset` of a month that starts its cycle on `firstDay`.
std::string dateOf(int firstDay, int offset) {
    // The remainder keeps the index within the twelve names. It relies on monthOfDay not being
    // negative, because % keeps the sign in C++.
    std::string date = kMonths[monthOfDay(firstDay) % 12];
    date += ' ';
    // Plain addition with no carry into the next month, so the offset must lie inside the cycle:
    // the 26th with offset 5 gives 31, and offset 6 would give 32.
    date += std::to_string(dayOfMonth(firstDay) + offset);
    return date;
}

// What a cycle that starts late in its month cannot reach: the days past the month's end, and
// the gift boxes needing more signed days than it has.
std::string cycleNoteOf(int firstDay, int cycleDays) {
    // A full cycle needs no note. This also covers a save without a cycle start, for which initUI
    // passes kSignDays.
    if (cycleDays >= kSignDays) return {};
    std::string note = "This cycle ends on ";
    // cycleDays counts the first day too, so the last day is at offset cycleDays - 1: six days
    // from DEC 26 end on DEC 31.
    note += dateOf(firstDay, cycleDays - 1);
    std::string boxes;
    int unreachable = 0;
    for (int k = 0; k < kSignGiftBoxes; ++k) {
        if (kGiftBoxDays[k] <= cycleDays) continue;
        // The word "and" goes before the last box of the table, which fits because the needs rise
        // and the boxes out of reach are its tail. With 6 cycle days the needs 7, 15 and 28 read
        // "7, 15 and 28".
        if (unreachable > 0) boxes += k + 1 < kSignGiftBoxes ? ", " : " and ";
        boxes += std::to_string(kGiftBoxDays[k]);
        ++unreachable;
    }
    // A shortened cycle of 28 days or more still reaches the largest box, so only the greyed cells
    // are explained.
    if (unreachable == 0) {
        note += "; the greyed days are not in it.";
    } else {
        note += ": the ";
        note += boxes;
        note += unreachable == 1 ? " DAYS box is" : " DAYS boxes are";
        note += " out of reach.";
    }
    return note;
}

}  // namespace

DailyAttendanceLayer* DailyAttendanceLayer::createDailyAttendanceLayer() {
    auto* layer = new DailyAttendanceLayer();
    return fw::autoreleasedOrNull(layer, layer->initDailyAttendanceLayer());
}

void DailyAttendanceLayer::drawAhead() {
    popup::drawAhead(kLayout);
}

bool DailyAttendanceLayer::initDailyAttendanceLayer() {
    if (!fw::Layer::init()) return false;
    giftDays.assign(std::begin(kGiftBoxDays), std::end(kGiftBoxDays));
    today = TimeUtil::getCurrentTimeInDay();
    // The cycle is started before signDayOf is asked and before initUI reads signCycleStart, so
    // the index and the dates belong to the same cycle.
    progress().startSignCycle(today);
    todayIndex = progress().signDayOf(today);
    // A negative index matches no cell in initUI, so the "Today" frame stays where the layout put
    // it.
    if (todayIndex < 0)
        fw::log(
            "sign-in: the clock reads a day before this cycle; nothing is signed until it is "
            "back");

    rootNode = popup::addModalLayout(this, kLayout);
    initUI();
    // Only signing and making up count here; a gift box ready to open does not keep the page. The
    // result is still true, so the caller gets a hidden layer rather than null, and rootNode is
    // cleared because its node has just been removed.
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
    const int firstDay = progress().state().signCycleStart;
    // With firstDay 0 there is no cycle to date: all cells count as inside it, but their date
    // texts stay empty.
    const int cycleDays = firstDay ? daysToMonthEnd(firstDay) : kSignDays;
    for (int day = 0; day < kSignDays; ++day) {
        fw::Node* dayCell = popup::child(rootNode, tags::signIn::kDayCell + day);
        if (!dayCell) continue;
        const bool inCycle = day < cycleDays;
        popup::setVisible(dayCell, tags::signIn::kSignedMark + day,
                          save.signInDays[static_cast<size_t>(day)] != 0);
        popup::setText(dayCell, tags::signIn::kDayDate + day,
                       inCycle && firstDay ? dateOf(firstDay, day) : std::string());
        popup::setVisible(dayCell, tags::signIn::kDayOut + day, !inCycle);
        if (day == todayIndex) {
            // A position is relative to the node's parent, so this copy is right only while the
            // frame and the cell share one parent.
            if (fw::Node* frame = rootNode->getChildByName("Today"))
                frame->setPosition(dayCell->getPosition());
        }
    }
    popup::setText(rootNode, tags::signIn::kCycleNote, cycleNoteOf(firstDay, cycleDays));
    showHints();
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
        // The fade is only a look. Whether the box takes a press depends on the lock and opened
        // states below.
        const uint8_t reach = kGiftBoxDays[k] <= cycleDays ? 255 : kOutOfReachOpacity;
        box->setOpacity(reach);
        if (fw::Node* label = popup::child(rootNode, tags::signIn::kGiftLabel + k))
            label->setOpacity(reach);
        // Setting the ready picture on each run removes the lock picture from a box that has been
        // unlocked since the last one.
        box->loadTextureNormal(kGiftReady);
        box->addClickEventListener([this, k](fw::Ref*) { clickGiftButton(k); });
        // A locked box stays enabled but takes no touch, an opened one is neither, and a ready one
        // is both. Each branch sets both flags because initUI runs again on the same buttons and
        // must overwrite their earlier state.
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

// Under each button, what it does now: today's diamonds until they are taken, the make-up's
// balance while a day is missing.
void DailyAttendanceLayer::showHints() {
    const std::string diamonds = std::to_string(kSignInDiamonds);
    std::string sign;
    // When today cannot be signed but lies in the cycle, it is taken as signed. With a negative
    // todayIndex the hint stays empty.
    if (isCanSign()) {
        sign = '+';
        sign += diamonds;
        sign += " diamonds today";
    } else if (todayIndex >= 0) {
        sign = "Signed today: ";
        sign += diamonds;
        sign += " more tomorrow!";
    }
    popup::setText(rootNode, tags::signIn::kSignHint, sign);
    std::string makeUp = "No missed day to make up";
    if (isCanSpeedSign()) {
        makeUp = "Missed a day? Hold ";
        makeUp += std::to_string(kMakeUpBalance);
        makeUp += " diamonds";
    }
    popup::setText(rootNode, tags::signIn::kMakeUpHint, makeUp);
}

bool DailyAttendanceLayer::isCanSign() const {
    return progress().canSignIn(today);
}

// Only a day before today can be missed: today is signed by its own button.
bool DailyAttendanceLayer::isCanSpeedSign() const {
    // A negative answer means that no day is missed; 0 counts as a day.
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
    // Only today is passed, so progress() picks which missed day is filled.
    const Outcome madeUp = progress().makeUpDay(today);
    // A balance to hold, not a price: short of it the shop opens over the calendar.
    if (madeUp == Outcome::ShortOfDiamonds) {
        // The shop is added before the notice is shown, so that the notice ends up over it.
        if (ShopLayer* shop = ShopLayer::createShopLayer(kDiamondsTab)) addChild(shop);
        popup::showShortfall(this, {Balance::Diamonds, kMakeUpBalance});
        return;
    }
    if (madeUp == Outcome::Done) initUI();
}

void DailyAttendanceLayer::clickGiftButton(int k) {
    playButtonEffect();
    const std::optional<Reward> reward = GameManager::getInstance()->signGiftBoxReward(k);
    // The dereference below relies on openGiftBox answering Done only when the optional holds a
    // reward.
    if (progress().openGiftBox(k, reward) != Outcome::Done) return;
    initUI();
    showReward(*reward);
}

void DailyAttendanceLayer::closePage() {
    playButtonEffect();
    // Removal can destroy the layer, so no member may be used after this.
    removeFromParent();
}

void DailyAttendanceLayer::showReward(const Reward& granted) {
    // On the parent, the popup survives closePage, which takes this layer and its children away.
    fw::Node* parent = getParent();
    if (!parent) return;
    // Coins are the shop's alone: a box of them grants nothing and shows the unknown picture.
    const bool grantsNothing = rewardIdOf(granted.id).kind == RewardKind::Coins;
    // Only the picture changes; the popup still gets the reward's own id and amount.
    const std::string picture = grantsNothing ? kUnknownRewardIcon : rewardIcon(granted.id);
    if (RewardItemLayer* reward = RewardItemLayer::createRewardItemLayer(
            granted.id, picture, std::to_string(granted.amount)))
        parent->addChild(reward);
}
