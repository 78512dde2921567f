// The player's progress: what they hold and have earned, and the one place it changes. Screens ask
// (buy this offer, start a level, sign in today) and are told what happened: done, or why not
// (which balance was short, nothing priced, nothing to do). An action changes everything it
// must or nothing at all, and hands the whole new state to one commit, so one action is one
// write and one announcement. No nodes, no layouts, no store: the owner of the commit keeps it.
#pragma once

#include "Data/GameManager.h"
#include "Data/Rewards.h"
#include "Data/SaveRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Everything an action may change: the record and the values stored beside it.
struct ProgressState {
    SaveFields record;
    // The day number of the sign-in cycle's first day ("isBaseSignDay"); 0 before the first.
    int signCycleStart = 0;
    // Pre-level items taken from stock for the next level and not yet carried into one.
    LevelItemChoice chosen{};
    // The shop's own gift pack was taken: its button goes for good ("giftHide" 0).
    bool shopGiftTaken = false;

    bool operator==(const ProgressState&) const = default;
};
ProgressState newPlayerState();

enum class Outcome {
    Done,
    ShortOfCoins,
    ShortOfDiamonds,
    ShortOfLives,
    OutOfStock,   // none of that item left
    Full,         // the grant would not fit the largest number a balance holds: nothing is taken
    NotForSale,   // the tables price nothing there
    NothingToDo,  // already done, at the top, or not open
};

// Signed days that open gift box 0 … 3.
inline constexpr int kGiftBoxDays[kSignGiftBoxes] = {2, 7, 15, 28};
// Signing in pays this many diamonds; making up a missed day needs this many held (not spent).
inline constexpr int kSignInDiamonds = 10;
inline constexpr int kMakeUpBalance = 5;
// The add-life popup's grant.
inline constexpr int kLivesPerPurchase = 10;

// A won level as its popup saves it.
struct LevelWin {
    int level = 0;
    int stars = 0;
    int score = 0;
    int coins = 0;
};

// The highest sound levels of the chest, which a loaded record is held to.
struct ProgressLimits {
    int squadTop = kTopSquadLevel;
    int cornucopiaTop = 0;
};
// Clamps every number of `state` that is out of range to the nearest sound value; returns what
// was mended, one phrase each ("coins -5 → 0").
std::vector<std::string> repairProgress(ProgressState& state, const ProgressLimits& limits);
// Whether `day` is a day number (or 0, no day at all).
bool isDayNumberOrNone(int day);

class Progress {
public:
    // Receives the state before and after every action that changed it, before the action
    // returns.
    using Commit = std::function<void(const ProgressState& before, const ProgressState& after)>;
    explicit Progress(Commit commit = {});

    const ProgressState& state() const { return state_; }
    const SaveFields& fields() const { return state_.record; }
    // Takes `state` as it stands (a load), without committing.
    void load(ProgressState state) { state_ = std::move(state); }

    // The level's stars (kLockedLevel for a level the list does not have) and best score.
    int starsOf(int level) const;
    int bestScoreOf(int level) const;
    // A cheer-squad member's level (0 for a member the squad does not have).
    int memberLevel(int member) const;
    LevelItemChoice chosenLevelItems() const { return state_.chosen; }
    bool canStartLevel() const;

    // Spends the offer's price and grants its reward, or neither.
    Outcome buy(const std::optional<Offer>& offer);
    // A gift pack's rewards, all or none; coins are granted only by the shop's gold.
    Outcome grant(const std::vector<Reward>& rewards);
    // The shop's own pack: granted as above, and its button goes with the same write.
    Outcome takeShopGift(const std::vector<Reward>& rewards);
    Outcome addLives(int lives);
    // Takes one of the item from stock for the next level.
    Outcome chooseLevelItem(int item);
    // Gives every chosen item back to the stock.
    Outcome returnLevelItems();
    // Spends one life; the chosen items go into the level (read chosenLevelItems first).
    Outcome startLevel();
    // The stars and best score kept, the coins added (saturated: a win is never refused) and
    // the next level opened when it is the first locked one.
    Outcome winLevel(const LevelWin& win);
    Outcome useItemBubble(int item);

    // The sign-in calendar. A cycle runs from its first day to the end of that month.
    // A new cycle when none is stored or today lies in a later month; a clock set back before
    // the cycle keeps it.
    Outcome startSignCycle(int today);
    // Today's entry of the cycle, 0 to 30, or -1 when the clock reads a day outside it.
    int signDayOf(int today) const;
    bool canSignIn(int today) const;
    // The first unsigned day of the cycle before today, or -1.
    int missedDayBefore(int today) const;
    int signedDays() const;
    // Today's entry and its diamonds, together.
    Outcome signIn(int today);
    // Marks the first missed day before today, while kMakeUpBalance diamonds are held.
    Outcome makeUpDay(int today);
    bool isGiftBoxLocked(int box) const;
    bool isGiftBoxOpened(int box) const;
    Outcome openGiftBox(int box, const std::optional<Reward>& reward);

    // The chest: a level up for its coin price (nothing when the tables price none: the top),
    // and the all-ups, which need a diamond balance but spend nothing.
    Outcome levelUpMember(int member, std::optional<int> price);
    Outcome levelUpCornucopia(std::optional<int> price);
    Outcome raiseSquad(std::optional<int> balance, int topLevel);
    Outcome raiseCornucopia(std::optional<int> balance, int topLevel);

private:
    // Runs `action` on a copy of the state; when it is done and changed something, the copy
    // becomes the state and is committed.
    Outcome change(const std::function<Outcome(ProgressState&)>& action);

    ProgressState state_;
    Commit commit_;
};
