/*
 * Tests the rules by which a player's progress changes, without a scene or a save file. In all the
 * tests but the last, a table of cases goes to run(), which puts a crafted state into a new
 * Progress, performs one action and compares the answer, the state left behind and the calls to
 * the commit callback. The last test hands damaged states straight to repairProgress(). Cases are
 * written as differences from newPlayerState(), so the expected numbers depend on what a new
 * player holds, such as two of each pre-level item and 10000 lives.
 */
#include "Data/Progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Cases start a few units below this limit so that one addition would pass it, which shows whether
// an action refuses, or stops at the limit, instead of overflowing. In the day numbers below, the
// month counts from 0: 2026 * 10000 + 11 * 100 + 1 = 20261101 is 1 December, and 20270001 is 1
// January.
constexpr int kLargest = std::numeric_limits<int>::max();
// 3 December 2026 and days around it, as day numbers.
constexpr int kDec1 = 20261101, kDec3 = 20261103, kDec5 = 20261105, kJan1 = 20270001;

using Edit = std::function<void(ProgressState&)>;
using Act = std::function<Outcome(Progress&)>;

// One action on a crafted state: what it answers and the state it leaves. A refused action
// leaves the state as it was; every action that changed something committed exactly once.
struct Case {
    const char* name;
    // Applied to a new player's state before the action; nullptr leaves that state as it is.
    Edit given;
    Act act;
    // Done does not promise a change: granting an id that adds nothing also answers Done, and then
    // no commit may follow.
    Outcome outcome;
    Edit changes;  // applied to the given state: what the action must have done
};

// The action runs on a Progress built afresh for each case, so cases can be reordered or removed
// without affecting one another. The trace puts the case's name in a failure, since the line
// reported is the same for all of them.
void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressState given = newPlayerState();
        // A nullptr in the table becomes an empty std::function, and calling one throws, so both
        // edits are tested before use.
        if (c.given) c.given(given);
        // Copied after the given edit, so a case lists only what the action changes. A field it
        // does not list has to keep its given value, which catches side effects too.
        ProgressState expected = given;
        if (c.changes) c.changes(expected);
        int commits = 0;
        ProgressState committed;
        // The callback is called while the action runs and gets the state from before and after
        // it. It must be handed the loaded state as the earlier one, not a state already half
        // changed.
        Progress progress([&](const ProgressState& before, const ProgressState& after) {
            ++commits;
            EXPECT_EQ(before, given);
            committed = after;
        });
        // Loading must not commit: the callback is already in place, so a commit from here would
        // be counted and would fail every case that expects none.
        progress.load(given);
        EXPECT_EQ(c.act(progress), c.outcome);
        // The record is compared in its encoded form as well; the state comparison below also
        // covers what lies outside the record, such as chosen, signCycleStart and shopGiftTaken.
        EXPECT_EQ(encodeSaveRecord(progress.fields()), encodeSaveRecord(expected.record));
        EXPECT_EQ(progress.state(), expected);
        // The expected count comes from whether the state should differ, not from the outcome, so
        // a Done that changes nothing must stay silent.
        EXPECT_EQ(commits, expected == given ? 0 : 1);
        if (commits == 1) {
            EXPECT_EQ(committed, expected);
        }
    }
}

// The coins are the price, not the goods: coinsFor(300, "2001", 1) offers one of reward 2001 for
// 300 coins.
Offer coinsFor(int price, const std::string& id, int amount) {
    return {{Balance::Coins, price}, {id, amount}};
}
// The same with diamonds as the price: diamondsFor(5, kCoinsReward, 500) takes 5 diamonds and
// gives 500 coins.
Offer diamondsFor(int price, const std::string& id, int amount) {
    return {{Balance::Diamonds, price}, {id, amount}};
}

// Prices are tried at the exact balance and one below it, to pin the comparison: 300 coins buy at
// 300, 299 do not. A purchase that can't be granted in full must leave the balance alone, and
// std::nullopt stands for an offer without a price.
TEST(ProgressTest, PurchasesSpendAndGrantTogetherOrNotAtAll) {
    run({
        {"a pre-level item for exactly its coins", [](auto& s) { s.record.coins = 300; },
         [](Progress& p) { return p.buy(coinsFor(300, "2001", 1)); }, Outcome::Done,
         [](auto& s) {
             s.record.coins = 0;
             // A new player holds two of each pre-level item, so one more makes three.
             s.record.levelItemCounts[0] = 3;
         }},
        {"one coin short", [](auto& s) { s.record.coins = 299; },
         [](Progress& p) { return p.buy(coinsFor(300, "2001", 1)); }, Outcome::ShortOfCoins,
         nullptr},
        {"bombs for diamonds", [](auto& s) { s.record.diamonds = 10; },
         [](Progress& p) { return p.buy(diamondsFor(10, "1004", 3)); }, Outcome::Done,
         [](auto& s) {
             s.record.diamonds = 0;
             s.record.itemCounts[3] = 3;
         }},
        {"diamonds short", [](auto& s) { s.record.diamonds = 9; },
         [](Progress& p) { return p.buy(diamondsFor(10, "1004", 3)); }, Outcome::ShortOfDiamonds,
         nullptr},
        {"coins for diamonds", [](auto& s) { s.record.diamonds = 5; },
         [](Progress& p) { return p.buy(diamondsFor(5, kCoinsReward, 500)); }, Outcome::Done,
         [](auto& s) {
             s.record.diamonds = 0;
             s.record.coins = 500;
         }},
        {"gold with coins at the limit takes no diamonds",
         [](auto& s) {
             s.record.coins = kLargest;
             s.record.diamonds = 50;
         },
         [](Progress& p) { return p.buy(diamondsFor(5, kCoinsReward, 500)); }, Outcome::Full,
         nullptr},
        {"an item stock at the limit buys nothing",
         [](auto& s) {
             // Three more would end one past the limit. The 6 diamonds are enough to pay, so the
             // refusal can come only from the stock.
             s.record.itemCounts[0] = kLargest - 2;
             s.record.diamonds = 6;
         },
         [](Progress& p) { return p.buy(diamondsFor(6, "1001", 3)); }, Outcome::Full, nullptr},
        {"a row the tables do not price", [](auto& s) { s.record.diamonds = 50; },
         [](Progress& p) { return p.buy(std::nullopt); }, Outcome::NotForSale, nullptr},
        {"a reward that is nothing", [](auto& s) { s.record.diamonds = 50; },
         [](Progress& p) { return p.buy(diamondsFor(5, "77", 1)); }, Outcome::NotForSale, nullptr},
        {"ten lives", nullptr, [](Progress& p) { return p.addLives(kLivesPerPurchase); },
         Outcome::Done, [](auto& s) { s.record.lives = 10010; }},
        {"ten lives past the limit", [](auto& s) { s.record.lives = kLargest - 9; },
         [](Progress& p) { return p.addLives(kLivesPerPurchase); }, Outcome::Full, nullptr},
    });
}

// Ids 2001 to 2003 add to levelItemCounts 0 to 2, ids 1001 to 1004 to itemCounts 0 to 3, and id 2
// to the diamonds. An id that matches none of them grants nothing yet answers Done, unlike in
// buy(), which refuses such a reward as NotForSale. Ids are compared as text, so "02" is not "2".
TEST(ProgressTest, EveryRewardIdAddsToItsOwnCountAndAPackIsGrantedWholeOrNotAtAll) {
    const auto grant = [](std::vector<Reward> rewards) {
        // The rewards are captured by value because the action runs later, inside run(), when this
        // parameter no longer exists.
        return [rewards](Progress& p) { return p.grant(rewards); };
    };
    run({
        {"diamonds", nullptr, grant({{"2", 5}}), Outcome::Done,
         [](auto& s) { s.record.diamonds = 5; }},
        {"coins come from the shop alone", nullptr, grant({{"3", 5}}), Outcome::Done, nullptr},
        {"pre-level items", nullptr, grant({{"2001", 5}, {"2002", 1}, {"2003", 2}}), Outcome::Done,
         [](auto& s) {
             s.record.levelItemCounts = {7, 3, 4};
         }},
        {"item bubbles", nullptr, grant({{"1001", 1}, {"1002", 2}, {"1003", 3}, {"1004", 4}}),
         Outcome::Done,
         [](auto& s) {
             s.record.itemCounts = {1, 2, 3, 4};
         }},
        {"ids are whole strings", nullptr, grant({{"1005", 5}, {"02", 5}, {"", 5}}), Outcome::Done,
         nullptr},
        {"one reward that does not fit keeps the rest out too",
         [](auto& s) { s.record.itemCounts[2] = kLargest - 10; },
         grant({{"2", 10}, {"1003", 1000}}), Outcome::Full, nullptr},
        {"the shop's own pack hides its button in the same change", nullptr,
         [](Progress& p) {
             // The pack and the flag must arrive in one commit; two separate changes would fail
             // the count in run().
             return p.takeShopGift({{"2", 20}});
         },
         Outcome::Done,
         [](auto& s) {
             s.record.diamonds = 20;
             s.shopGiftTaken = true;
         }},
    });
}

// Choosing takes one item out of levelItemCounts and sets its flag in chosen, so the flag stands
// for an item already paid for. Returning adds one back for each flag set; starting a level only
// clears the flags, since the stock was lowered earlier.
TEST(ProgressTest, AChosenItemLeavesTheStockAndEitherComesBackOrGoesIntoTheLevel) {
    run({
        {"chosen", nullptr, [](Progress& p) { return p.chooseLevelItem(1); }, Outcome::Done,
         [](auto& s) {
             s.record.levelItemCounts[1] = 1;
             s.chosen[1] = true;
         }},
        {"chosen twice", [](auto& s) { s.chosen[1] = true; },
         [](Progress& p) { return p.chooseLevelItem(1); }, Outcome::NothingToDo, nullptr},
        {"none left", [](auto& s) { s.record.levelItemCounts[2] = 0; },
         [](Progress& p) { return p.chooseLevelItem(2); }, Outcome::OutOfStock, nullptr},
        {"given back",
         [](auto& s) {
             // Items 0 and 2 are chosen, so their counts go from 1 back to 2, while item 1 stays
             // at 2 because nothing was taken from it.
             s.chosen = {true, false, true};
             s.record.levelItemCounts = {1, 2, 1};
         },
         [](Progress& p) { return p.returnLevelItems(); }, Outcome::Done,
         [](auto& s) {
             s.chosen = {};
             s.record.levelItemCounts = {2, 2, 2};
         }},
        {"nothing to give back", nullptr, [](Progress& p) { return p.returnLevelItems(); },
         Outcome::Done, nullptr},
        {"a start spends a life and takes the choice along", [](auto& s) { s.chosen[0] = true; },
         [](Progress& p) { return p.startLevel(); }, Outcome::Done,
         [](auto& s) {
             // One of the 10000 lives is spent. The item counts are not listed, so they must stay
             // as they were.
             s.record.lives = 9999;
             s.chosen = {};
         }},
        {"no life left", [](auto& s) { s.record.lives = 0; },
         [](Progress& p) { return p.startLevel(); }, Outcome::ShortOfLives, nullptr},
        {"an item bubble used", [](auto& s) { s.record.itemCounts[3] = 1; },
         [](Progress& p) { return p.useItemBubble(3); }, Outcome::Done,
         [](auto& s) { s.record.itemCounts[3] = 0; }},
        {"no item bubble left", nullptr, [](Progress& p) { return p.useItemBubble(3); },
         Outcome::OutOfStock, nullptr},
    });
}

// A win gives the level's index, stars, score and coins, in that order. Zero stars on the
// following level means it is open but not yet won. Index 38 is the last level, so winning it
// opens nothing, and index 39 is refused before the coins are paid.
TEST(ProgressTest, AWinKeepsTheBestAndOpensOnlyTheNextLockedLevel) {
    const auto win = [](LevelWin w) { return [w](Progress& p) { return p.winLevel(w); }; };
    run({
        {"the first win of level 1", nullptr, win({0, 2, 5000, 198}), Outcome::Done,
         [](auto& s) {
             s.record.levelStars[0] = 2;
             s.record.levelStars[1] = 0;
             s.record.levelScores[0] = 5000;
             s.record.coins = 198;
         }},
        {"fewer stars and a lower score than before",
         [](auto& s) {
             // The better stars and score stay, but the 50 coins of the weaker win are still paid.
             s.record.levelStars[0] = 3;
             s.record.levelStars[1] = 0;
             s.record.levelScores[0] = 9000;
         },
         win({0, 1, 4000, 50}), Outcome::Done, [](auto& s) { s.record.coins = 50; }},
        {"stars past three and coins past the limit",
         [](auto& s) { s.record.coins = kLargest - 5; }, win({0, 7, 10, 100}), Outcome::Done,
         [](auto& s) {
             s.record.levelStars[0] = 3;
             s.record.levelStars[1] = 0;
             s.record.levelScores[0] = 10;
             // 100 coins on top of kLargest - 5 stop at the limit. A win is not refused for want
             // of room, as a purchase is, because the rest of its result has to be kept.
             s.record.coins = kLargest;
         }},
        {"the last level opens nothing", [](auto& s) { s.record.levelStars.fill(1); },
         win({38, 1, 0, 0}), Outcome::Done, nullptr},
        {"a level the record does not have", nullptr, win({39, 3, 100, 100}), Outcome::NothingToDo,
         nullptr},
    });
}

// A day's place in signInDays is its distance from the cycle's start: with a start on 1 December,
// the 5th is index 4. Subtracting 100 from a day number goes back one month, so kDec1 - 100 is 1
// November, a clock set back. A start at the lowest int checks that the two days are not simply
// subtracted, which would overflow.
TEST(ProgressTest, TheSignInCycleSurvivesAClockSetBackAndNeverSignsADayTwice) {
    // The 1st and the 3rd are signed and the first box is taken. That leaves the 2nd, index 1, as
    // the first missed day when it is the 5th.
    const auto signed3 = [](auto& s) {
        s.signCycleStart = kDec1;
        s.record.signInDays[0] = s.record.signInDays[2] = 1;
        s.record.signGiftTaken[0] = 1;
    };
    run({
        {"the first opening ever", nullptr, [](Progress& p) { return p.startSignCycle(kDec3); },
         Outcome::Done, [](auto& s) { s.signCycleStart = kDec3; }},
        {"within the cycle", signed3, [](Progress& p) { return p.startSignCycle(kDec5); },
         Outcome::NothingToDo, nullptr},
        {"a new month clears the cycle", signed3,
         [](Progress& p) { return p.startSignCycle(kJan1); }, Outcome::Done,
         [](auto& s) {
             s.signCycleStart = kJan1;
             // Both arrays go together: a gift box left marked as taken would stay shut for the
             // whole new cycle.
             s.record.signInDays = {};
             s.record.signGiftTaken = {};
         }},
        {"the clock set back keeps the cycle", signed3,
         [](Progress& p) { return p.startSignCycle(kDec1 - 100); }, Outcome::NothingToDo, nullptr},
        {"a start 2^31 days back is a past month, not an overflow",
         [](auto& s) { s.signCycleStart = std::numeric_limits<int>::min(); },
         [](Progress& p) { return p.startSignCycle(kDec3); }, Outcome::Done,
         [](auto& s) { s.signCycleStart = kDec3; }},
        {"signing pays in the same change", signed3, [](Progress& p) { return p.signIn(kDec5); },
         Outcome::Done,
         [](auto& s) {
             s.record.signInDays[4] = 1;
             s.record.diamonds = kSignInDiamonds;
         }},
        {"a day signed already", signed3, [](Progress& p) { return p.signIn(kDec3); },
         Outcome::NothingToDo, nullptr},
        {"a day before the cycle", signed3, [](Progress& p) { return p.signIn(kDec1 - 100); },
         Outcome::NothingToDo, nullptr},
        {"no room for the diamonds",
         [&signed3](auto& s) {
             signed3(s);
             // Room for one diamond is less than a sign-in pays, so the day must stay unsigned as
             // well and can be signed later.
             s.record.diamonds = kLargest - 1;
         },
         [](Progress& p) { return p.signIn(kDec5); }, Outcome::Full, nullptr},
        {"making up the first missed day",
         [&signed3](auto& s) {
             signed3(s);
             // The diamonds only have to be held, not spent: the expected change marks the day and
             // leaves the balance alone.
             s.record.diamonds = kMakeUpBalance;
         },
         [](Progress& p) { return p.makeUpDay(kDec5); }, Outcome::Done,
         [](auto& s) { s.record.signInDays[1] = 1; }},
        {"today alone is not missed",
         [](auto& s) {
             s.signCycleStart = kDec1;
             // The 1st and 2nd are signed and today is the 3rd, so the only unsigned day so far is
             // today, which signIn() handles.
             s.record.signInDays[0] = s.record.signInDays[1] = 1;
             s.record.diamonds = 50;
         },
         [](Progress& p) { return p.makeUpDay(kDec3); }, Outcome::NothingToDo, nullptr},
        {"making up while holding too few", signed3, [](Progress& p) { return p.makeUpDay(kDec5); },
         Outcome::ShortOfDiamonds, nullptr},
    });
}

// openGiftBox() is given no date, so whether a box is ready follows from the signed days in the
// state. Two days are enough for box 0, while six are too few for box 1.
TEST(ProgressTest, AGiftBoxOpensOnceAfterItsDays) {
    // Signs the first count days of the cycle, without a gap.
    const auto days = [](int count) {
        return [count](auto& s) {
            s.signCycleStart = kDec1;
            for (int d = 0; d < count; ++d) s.record.signInDays[static_cast<size_t>(d)] = 1;
        };
    };
    const auto open = [](int box, std::optional<Reward> reward) {
        return [box, reward](Progress& p) { return p.openGiftBox(box, reward); };
    };
    run({
        {"ready", days(2), open(0, Reward{"2001", 2}), Outcome::Done,
         [](auto& s) {
             s.record.signGiftTaken[0] = 1;
             // Two from the box on top of the two a new player has.
             s.record.levelItemCounts[0] = 4;
         }},
        {"locked", days(6), open(1, Reward{"1004", 3}), Outcome::NothingToDo, nullptr},
        {"opened already",
         [&days](auto& s) {
             days(7)(s);
             s.record.signGiftTaken[1] = 1;
         },
         open(1, Reward{"1004", 3}), Outcome::NothingToDo, nullptr},
        {"a box of coins opens and grants nothing", days(28), open(3, Reward{"3", 500}),
         Outcome::Done, [](auto& s) { s.record.signGiftTaken[3] = 1; }},
        {"a box the table does not price stays shut", days(15), open(2, std::nullopt),
         Outcome::NotForSale, nullptr},
    });
}

// Levelling up one member or the cornucopia spends coins. The two all-ups ask for a number of
// diamonds but leave them in place, and their second argument is the level to raise to.
// std::nullopt as the price answers NotForSale however much the player holds.
TEST(ProgressTest, TheChestLevelsUpForCoinsAndRaisesEverythingForABalanceItKeeps) {
    run({
        {"a member for exactly its price", [](auto& s) { s.record.coins = 400; },
         [](Progress& p) { return p.levelUpMember(1, 400); }, Outcome::Done,
         [](auto& s) {
             s.record.coins = 0;
             s.record.ouendanLevels[1] = 1;
         }},
        {"a member, coins short", [](auto& s) { s.record.coins = 399; },
         [](Progress& p) { return p.levelUpMember(1, 400); }, Outcome::ShortOfCoins, nullptr},
        {"a member at the top", [](auto& s) { s.record.coins = 400; },
         [](Progress& p) { return p.levelUpMember(1, std::nullopt); }, Outcome::NotForSale,
         nullptr},
        {"the cornucopia", [](auto& s) { s.record.coins = 1000; },
         [](Progress& p) { return p.levelUpCornucopia(600); }, Outcome::Done,
         [](auto& s) {
             s.record.coins = 400;
             s.record.cornucopiaLevel = 1;
         }},
        {"the squad's all-up keeps the diamonds and lowers no one",
         [](auto& s) {
             // Exactly the 120 asked for; the expected change lists only the levels, so all 120
             // must still be there afterwards.
             s.record.diamonds = 120;
             s.record.ouendanLevels = {2, 0, 9, 1};
         },
         [](Progress& p) { return p.raiseSquad(120, 9); }, Outcome::Done,
         [](auto& s) {
             s.record.ouendanLevels = {9, 9, 9, 9};
         }},
        {"the squad's all-up up to a shorter table's top", [](auto& s) { s.record.diamonds = 120; },
         [](Progress& p) { return p.raiseSquad(120, 4); }, Outcome::Done,
         [](auto& s) {
             s.record.ouendanLevels = {4, 4, 4, 4};
         }},
        {"the squad at the top",
         [](auto& s) {
             // The price of 0 is affordable, so NothingToDo can come only from there being no one
             // left to raise.
             s.record.ouendanLevels = {9, 9, 9, 9};
         },
         [](Progress& p) { return p.raiseSquad(0, 9); }, Outcome::NothingToDo, nullptr},
        {"the squad's all-up, diamonds short", [](auto& s) { s.record.diamonds = 119; },
         [](Progress& p) { return p.raiseSquad(120, 9); }, Outcome::ShortOfDiamonds, nullptr},
        {"the cornucopia's all-up", [](auto& s) { s.record.diamonds = 100; },
         [](Progress& p) { return p.raiseCornucopia(100, 9); }, Outcome::Done,
         [](auto& s) { s.record.cornucopiaLevel = 9; }},
        {"the cornucopia's all-up unpriced", [](auto& s) { s.record.diamonds = 100; },
         [](Progress& p) { return p.raiseCornucopia(std::nullopt, 9); }, Outcome::NotForSale,
         nullptr},
    });
}

// repairProgress() corrects the state in place and returns what it changed as text. Values are
// moved to the nearest sound one, such as 7 stars to 3 or -1 to 0, and a cycle start that is no
// day becomes 0.
TEST(ProgressTest, ALoadedStateIsClampedToSoundValuesAndSaysWhat) {
    struct RepairCase {
        const char* name;
        Edit damaged;
        Edit sound;  // applied to the damaged state
        // A piece of the first message only. Where a case damages several fields, it therefore
        // also fixes the order of the messages: coins come first among the balances, and item
        // bubbles come before scores.
        const char* said;
    };
    const RepairCase cases[] = {
        {"negative balances",
         [](auto& s) {
             s.record.coins = -5;
             s.record.diamonds = -1;
             s.record.lives = -3;
         },
         [](auto& s) { s.record.coins = s.record.diamonds = s.record.lives = 0; }, "coins -5 → 0"},
        {"stars above three", [](auto& s) { s.record.levelStars[3] = 7; },
         [](auto& s) { s.record.levelStars[3] = 3; }, "stars of level[3] 7 → 3"},
        {"a squad level past the table", [](auto& s) { s.record.ouendanLevels[2] = kLargest; },
         [](auto& s) { s.record.ouendanLevels[2] = 9; }, "cheer-squad level[2]"},
        {"a cornucopia level of -1", [](auto& s) { s.record.cornucopiaLevel = -1; },
         [](auto& s) { s.record.cornucopiaLevel = 0; }, "cornucopia level -1 → 0"},
        {"a cycle start that is no day",
         [](auto& s) { s.signCycleStart = std::numeric_limits<int>::min(); },
         [](auto& s) { s.signCycleStart = 0; }, "sign-in cycle start -2147483648"},
        {"a signed day of 2", [](auto& s) { s.record.signInDays[5] = 2; },
         [](auto& s) { s.record.signInDays[5] = 1; }, "signed day[5] 2 → 1"},
        {"negative stock and scores",
         [](auto& s) {
             s.record.itemCounts[1] = -4;
             s.record.levelScores[0] = -1;
         },
         [](auto& s) {
             s.record.itemCounts[1] = 0;
             s.record.levelScores[0] = 0;
         },
         "item bubbles[1] -4 → 0"},
    };
    for (const RepairCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressState state = newPlayerState();
        c.damaged(state);
        // Copied after the damage, so the sound edit names only the fields to be repaired and the
        // others must come through untouched.
        ProgressState expected = state;
        c.sound(expected);
        // The {9, 9} gives the top levels allowed, which is why a squad level of kLargest comes
        // down to 9.
        const std::vector<std::string> said = repairProgress(state, {9, 9});
        EXPECT_EQ(state, expected);
        // An ASSERT, since reading said[0] from an empty list would be undefined.
        ASSERT_FALSE(said.empty());
        EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
    }
    // The opposite check: a valid state must produce no message, even with a negative number in a
    // field that has no range.
    ProgressState sound = newPlayerState();
    sound.signCycleStart = kDec3;
    sound.record.reserved1 = -7;  // no meaning, kept as it is
    EXPECT_TRUE(repairProgress(sound, {9, 9}).empty());
}

}  // namespace
