/*
 * Holds the player's progress and applies the rules for changing it: shop, stock, levels, sign-in
 * calendar and upgrades. Action methods pass a lambda to change, which runs it on a draft copy and
 * keeps the draft only when the outcome is Done; the commit callback then receives the states
 * before and after. Any other outcome leaves the state as it was, so a lambda may alter the draft
 * first and refuse later. repairProgress stands apart and forces loaded values into the ranges
 * that the actions and queries rely on.
 */
#include "Data/Progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();
// Day numbers of one calendar month lie at most this far apart.
constexpr int64_t kLongestCycle = kSignDays - 1;

bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

// `amount` (0 or more) can be added to `held`.
bool fits(int held, int amount) {
    // Subtracting from the maximum avoids the overflow that held + amount could cause; a negative
    // amount would overflow here, so it must be ruled out first.
    return held <= kLargest - amount;
}

int& balanceOf(SaveFields& fields, Balance balance) {
    return balance == Balance::Coins ? fields.coins : fields.diamonds;
}

Outcome shortOf(Balance balance) {
    return balance == Balance::Coins ? Outcome::ShortOfCoins : Outcome::ShortOfDiamonds;
}

// The count a reward adds to, or null when it grants nothing (coins only when `coinsToo`).
int* targetOf(SaveFields& fields, const Reward& reward, bool coinsToo) {
    const RewardId id = rewardIdOf(reward.id);
    switch (id.kind) {
        case RewardKind::Diamonds:
            return &fields.diamonds;
        case RewardKind::Coins:
            return coinsToo ? &fields.coins : nullptr;
        case RewardKind::LevelItem:
            return &fields.levelItemCounts[static_cast<size_t>(id.index)];
        case RewardKind::ItemBubble:
            return &fields.itemCounts[static_cast<size_t>(id.index)];
        case RewardKind::Unknown:
            break;
    }
    return nullptr;
}

// Adds the reward, or says it does not fit (and adds nothing).
bool addReward(SaveFields& fields, const Reward& reward, bool coinsToo) {
    int* target = targetOf(fields, reward, coinsToo);
    // A reward with no target counts as success, so one unknown entry does not stop the rest of a
    // grant.
    if (!target) return true;
    if (reward.amount < 0 || !fits(*target, reward.amount)) return false;
    *target += reward.amount;
    return true;
}

// Clamps `value` into [low, high] and notes the mend.
void clampInto(int& value, int low, int high, const std::string& what,
               std::vector<std::string>& mended) {
    // std::clamp needs low to be no greater than high, so the limits given to repairProgress must
    // be 0 or more.
    const int sound = std::clamp(value, low, high);
    if (sound == value) return;
    mended.push_back(what + " " + std::to_string(value) + " → " + std::to_string(sound));
    value = sound;
}

void clampList(std::span<int> list, int low, int high, const std::string& what,
               std::vector<std::string>& mended) {
    for (size_t i = 0; i < list.size(); ++i)
        clampInto(list[i], low, high, what + "[" + std::to_string(i) + "]", mended);
}

}  // namespace

ProgressState newPlayerState() {
    return {newPlayerFields(), 0, {}, false};
}

bool isDayNumberOrNone(int day) {
    if (day == 0) return true;
    // A day number is 19000000 plus years since 1900 times 10000, a zero-based month times 100 and
    // the day of the month. 20241131 leaves 1241131, so day 31 and month 11 pass; 20241201 gives
    // month 12 and is refused. Day 31 is accepted in every month.
    const int64_t sinceYear1900 = int64_t{day} - 19000000;
    const int64_t dayOfMonth = sinceYear1900 % 100;
    const int64_t month = sinceYear1900 / 100 % 100;
    return sinceYear1900 > 0 && dayOfMonth >= 1 && dayOfMonth <= 31 && month <= 11;
}

// Mends the state in place and returns one phrase for each mend, such as "coins -5 → 0"; an empty
// list means nothing was changed.
std::vector<std::string> repairProgress(ProgressState& state, const ProgressLimits& limits) {
    std::vector<std::string> mended;
    SaveFields& f = state.record;
    clampList(f.ouendanLevels, 0, limits.squadTop, "cheer-squad level", mended);
    clampInto(f.cornucopiaLevel, 0, limits.cornucopiaTop, "cornucopia level", mended);
    // Exactly 0 or 1 matters: signedDays counts ones while canSignIn looks for zeros, so a stored
    // 7 would be neither signed nor open.
    clampList(f.signInDays, 0, 1, "signed day", mended);
    clampList(f.signGiftTaken, 0, 1, "opened gift box", mended);
    clampList(f.levelStars, kLockedLevel, kMaxStars, "stars of level", mended);
    clampInto(f.coins, 0, kLargest, "coins", mended);
    clampInto(f.diamonds, 0, kLargest, "diamonds", mended);
    clampInto(f.lives, 0, kLargest, "lives", mended);
    clampList(f.itemCounts, 0, kLargest, "item bubbles", mended);
    clampList(f.levelItemCounts, 0, kLargest, "pre-level items", mended);
    clampList(f.levelScores, 0, kLargest, "best score of level", mended);
    if (!isDayNumberOrNone(state.signCycleStart)) {
        mended.push_back("sign-in cycle start " + std::to_string(state.signCycleStart) +
                         " → none (a new cycle starts)");
        state.signCycleStart = 0;
    }
    return mended;
}

Progress::Progress(Commit commit) : state_(newPlayerState()), commit_(std::move(commit)) {}

Outcome Progress::change(const std::function<Outcome(ProgressState&)>& action) {
    ProgressState next = state_;
    const Outcome outcome = action(next);
    // Done with an unchanged state, such as returning items when none is chosen, skips the commit
    // and with it the store write and the notices.
    if (outcome != Outcome::Done || next == state_) return outcome;
    // The new state is in place before the commit, so screens that react to its notices read the
    // new values.
    const ProgressState before = std::exchange(state_, std::move(next));
    if (commit_) commit_(before, state_);
    return Outcome::Done;
}

int Progress::starsOf(int level) const {
    return inRange(level, kLevelCount) ? fields().levelStars[static_cast<size_t>(level)]
                                       : kLockedLevel;
}

int Progress::bestScoreOf(int level) const {
    return inRange(level, kLevelCount) ? fields().levelScores[static_cast<size_t>(level)] : 0;
}

int Progress::memberLevel(int member) const {
    return inRange(member, kSquadMembers) ? fields().ouendanLevels[static_cast<size_t>(member)] : 0;
}

bool Progress::canStartLevel() const {
    return fields().lives >= 1;
}

Outcome Progress::buy(const std::optional<Offer>& offer) {
    // Unknown ids stop here because addReward would accept them and the price would be paid for
    // nothing.
    if (!offer || rewardIdOf(offer->reward.id).kind == RewardKind::Unknown)
        return Outcome::NotForSale;
    return change([&offer](ProgressState& s) {
        int& balance = balanceOf(s.record, offer->price.balance);
        if (balance < offer->price.amount) return shortOf(offer->price.balance);
        // Paid on the draft before the reward is tried: with 80 coins and a price of 50 the draft
        // holds 30, but if the reward does not fit, Full is returned and the player still has 80.
        balance -= offer->price.amount;
        return addReward(s.record, offer->reward, true) ? Outcome::Done : Outcome::Full;
    });
}

Outcome Progress::grant(const std::vector<Reward>& rewards) {
    return change([&rewards](ProgressState& s) {
        for (const Reward& reward : rewards)
            if (!addReward(s.record, reward, false)) return Outcome::Full;
        return Outcome::Done;
    });
}

Outcome Progress::takeShopGift(const std::vector<Reward>& rewards) {
    return change([&rewards](ProgressState& s) {
        for (const Reward& reward : rewards)
            if (!addReward(s.record, reward, false)) return Outcome::Full;
        s.shopGiftTaken = true;
        return Outcome::Done;
    });
}

Outcome Progress::addLives(int lives) {
    return change([lives](ProgressState& s) {
        if (lives < 0 || !fits(s.record.lives, lives)) return Outcome::Full;
        s.record.lives += lives;
        return Outcome::Done;
    });
}

Outcome Progress::chooseLevelItem(int item) {
    if (!inRange(item, kLevelItemCount)) return Outcome::NothingToDo;
    return change([item](ProgressState& s) {
        const auto k = static_cast<size_t>(item);
        if (s.chosen[k]) return Outcome::NothingToDo;
        if (s.record.levelItemCounts[k] < 1) return Outcome::OutOfStock;
        // Moves one item from stock to chosen: a stock of 3 becomes 2, a second call changes
        // nothing, and returnLevelItems makes it 3 again.
        s.record.levelItemCounts[k] -= 1;
        s.chosen[k] = true;
        return Outcome::Done;
    });
}

Outcome Progress::returnLevelItems() {
    return change([](ProgressState& s) {
        for (size_t k = 0; k < s.chosen.size(); ++k) {
            if (!s.chosen[k]) continue;
            // Taken from this stock, so it fits again unless a grant filled it meanwhile.
            if (!fits(s.record.levelItemCounts[k], 1)) return Outcome::Full;
            s.record.levelItemCounts[k] += 1;
            s.chosen[k] = false;
        }
        return Outcome::Done;
    });
}

Outcome Progress::startLevel() {
    return change([](ProgressState& s) {
        if (s.record.lives < 1) return Outcome::ShortOfLives;
        s.record.lives -= 1;
        // Clearing the choices spends them, since returnLevelItems gives back only what is still
        // marked.
        s.chosen = {};
        return Outcome::Done;
    });
}

Outcome Progress::winLevel(const LevelWin& win) {
    if (!inRange(win.level, kLevelCount)) return Outcome::NothingToDo;
    return change([&win](ProgressState& s) {
        auto& stars = s.record.levelStars;
        const auto firstLocked = std::find(stars.begin(), stars.end(), kLockedLevel);
        // With no locked level left next is 0, which can never equal win.level + 1. Otherwise only
        // the first locked level can open: if levels 0 to 4 are open, winning 4 opens 5, while
        // replaying 2 opens nothing.
        const int next = firstLocked == stars.end() ? 0 : int(firstLocked - stars.begin());
        if (next == win.level + 1) stars[static_cast<size_t>(next)] = 0;
        const auto level = static_cast<size_t>(win.level);
        const int earned = std::clamp(win.stars, 0, kMaxStars);
        if (earned >= stars[level]) stars[level] = earned;
        s.record.levelScores[level] = std::max(s.record.levelScores[level], win.score);
        // Coins stop at the maximum instead of refusing, so stars and score are kept even then: at
        // 10 below the maximum, a win of 25 adds 10. Negative winnings count as 0, which fits
        // needs.
        s.record.coins = fits(s.record.coins, std::max(win.coins, 0))
                             ? s.record.coins + std::max(win.coins, 0)
                             : kLargest;
        return Outcome::Done;
    });
}

Outcome Progress::useItemBubble(int item) {
    if (!inRange(item, kItemBubbleCount)) return Outcome::NothingToDo;
    return change([item](ProgressState& s) {
        int& stock = s.record.itemCounts[static_cast<size_t>(item)];
        if (stock < 1) return Outcome::OutOfStock;
        stock -= 1;
        return Outcome::Done;
    });
}

Outcome Progress::startSignCycle(int today) {
    return change([today](ProgressState& s) {
        // Widened to 64 bits so the difference cannot overflow. From day 31 to day 1 of the next
        // month the number jumps by 70, as from 20240031 to 20240101, which is how the turn of a
        // month ends a cycle.
        const int64_t sinceStart = int64_t{today} - s.signCycleStart;
        // Within the cycle, or before it: the clock set back loses nothing.
        if (s.signCycleStart != 0 && sinceStart <= kLongestCycle) return Outcome::NothingToDo;
        s.signCycleStart = today;
        s.record.signInDays.fill(0);
        s.record.signGiftTaken.fill(0);
        return Outcome::Done;
    });
}

// Counts from the cycle's start, not from the first of the month: with a start of 20240010,
// 20240014 is day 4. No cycle, a day before the start or one past the cycle gives -1, so callers
// test the sign before indexing.
int Progress::signDayOf(int today) const {
    if (state_.signCycleStart == 0) return -1;
    const int64_t sinceStart = int64_t{today} - state_.signCycleStart;
    return sinceStart >= 0 && sinceStart <= kLongestCycle ? static_cast<int>(sinceStart) : -1;
}

bool Progress::canSignIn(int today) const {
    const int day = signDayOf(today);
    return day >= 0 && fields().signInDays[static_cast<size_t>(day)] == 0;
}

int Progress::missedDayBefore(int today) const {
    const int day = signDayOf(today);
    // A day of -1 skips the loop. With days 0, 1 and 3 signed and today day 4, the result is 2;
    // today itself is never reported.
    for (int d = 0; d < day; ++d)
        if (fields().signInDays[static_cast<size_t>(d)] == 0) return d;
    return -1;
}

int Progress::signedDays() const {
    const auto& days = fields().signInDays;
    return static_cast<int>(std::count(days.begin(), days.end(), 1));
}

Outcome Progress::signIn(int today) {
    if (!canSignIn(today)) return Outcome::NothingToDo;
    const auto day = static_cast<size_t>(signDayOf(today));
    return change([day](ProgressState& s) {
        if (!fits(s.record.diamonds, kSignInDiamonds)) return Outcome::Full;
        s.record.signInDays[day] = 1;
        s.record.diamonds += kSignInDiamonds;
        return Outcome::Done;
    });
}

Outcome Progress::makeUpDay(int today) {
    const int missed = missedDayBefore(today);
    if (missed < 0) return Outcome::NothingToDo;
    return change([missed](ProgressState& s) {
        if (s.record.diamonds < kMakeUpBalance) return Outcome::ShortOfDiamonds;
        s.record.signInDays[static_cast<size_t>(missed)] = 1;
        return Outcome::Done;
    });
}

bool Progress::isGiftBoxLocked(int box) const {
    // The range test comes first to guard the kGiftBoxDays lookup, and an unknown box counts as
    // locked, so openGiftBox refuses it before indexing anything.
    return !inRange(box, kSignGiftBoxes) || signedDays() < kGiftBoxDays[box];
}

bool Progress::isGiftBoxOpened(int box) const {
    return inRange(box, kSignGiftBoxes) && fields().signGiftTaken[static_cast<size_t>(box)] != 0;
}

Outcome Progress::openGiftBox(int box, const std::optional<Reward>& reward) {
    if (isGiftBoxLocked(box) || isGiftBoxOpened(box)) return Outcome::NothingToDo;
    if (!reward) return Outcome::NotForSale;
    return change([box, &reward](ProgressState& s) {
        s.record.signGiftTaken[static_cast<size_t>(box)] = 1;
        return addReward(s.record, *reward, false) ? Outcome::Done : Outcome::Full;
    });
}

Outcome Progress::levelUpMember(int member, std::optional<int> price) {
    if (!inRange(member, kSquadMembers)) return Outcome::NothingToDo;
    if (!price) return Outcome::NotForSale;
    return change([member, price](ProgressState& s) {
        if (s.record.coins < *price) return Outcome::ShortOfCoins;
        s.record.coins -= *price;
        // Nothing here caps the level, so the caller passes no price once the member is at the
        // top.
        s.record.ouendanLevels[static_cast<size_t>(member)] += 1;
        return Outcome::Done;
    });
}

Outcome Progress::levelUpCornucopia(std::optional<int> price) {
    if (!price) return Outcome::NotForSale;
    return change([price](ProgressState& s) {
        if (s.record.coins < *price) return Outcome::ShortOfCoins;
        s.record.coins -= *price;
        s.record.cornucopiaLevel += 1;
        return Outcome::Done;
    });
}

Outcome Progress::raiseSquad(std::optional<int> balance, int topLevel) {
    const auto& levels = fields().ouendanLevels;
    // Tested before the balance, so a squad already at the top gets NothingToDo even when no
    // balance is given.
    if (std::all_of(levels.begin(), levels.end(), [topLevel](int l) { return l >= topLevel; }))
        return Outcome::NothingToDo;
    if (!balance) return Outcome::NotForSale;
    return change([balance, topLevel](ProgressState& s) {
        if (s.record.diamonds < *balance) return Outcome::ShortOfDiamonds;
        // Raises only: with a topLevel of 10, levels 3 and 12 become 10 and 12.
        for (int& level : s.record.ouendanLevels) level = std::max(level, topLevel);
        return Outcome::Done;
    });
}

Outcome Progress::raiseCornucopia(std::optional<int> balance, int topLevel) {
    if (fields().cornucopiaLevel >= topLevel) return Outcome::NothingToDo;
    if (!balance) return Outcome::NotForSale;
    return change([balance, topLevel](ProgressState& s) {
        if (s.record.diamonds < *balance) return Outcome::ShortOfDiamonds;
        // The first test of the method means this assignment can only raise the level.
        s.record.cornucopiaLevel = topLevel;
        return Outcome::Done;
    });
}
