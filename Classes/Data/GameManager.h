// The game's configuration: every balance table read once at first use, the physics constants
// of the bonus stage, the cheer squad's members and places, the basins' dividers and table
// columns, and two values screens hand to each other (the pre-level items chosen and the scene
// the menu is entered from). Also the one policy for the lobby's prices and rewards: a row that
// does not price what it gives sells nothing.
#pragma once

#include "Data/LocalConfig.h"
#include "Data/Rewards.h"
#include "Data/SaveRecord.h"

#include "base/Types.h"

#include <array>
#include <iterator>
#include <optional>
#include <vector>

// The cheer squad's members by armature name, in the order of their places and saved levels.
inline constexpr const char* kSquadArmatures[] = {"pollanu", "durmasto", "keffrida", "ormelvy"};
static_assert(std::size(kSquadArmatures) == kSquadMembers);
// The highest level a cheer-squad member reaches, when its table has the rows for it.
inline constexpr int kTopSquadLevel = 9;
// The cornucopia table's column for each basin, left to right: copper at the edges, gold in the
// middle.
inline constexpr const char* kBasinColumns[] = {"copperBasin", "silverrBasin", "goldBasin",
                                                "silverrBasin", "copperBasin"};
inline constexpr int kBasinCount = static_cast<int>(std::size(kBasinColumns));

// The row of ballListTable that gives a level's colours: its "BallList" mod 10000, minus 1.
int ballListRow(const CsvRow& levelRow);

// Where the main menu is entered from (GameManager::lastScene).
enum MenuEntry : int { kFromTitle = 0, kInMenu = 1, kFromLevel = 2 };

// The pre-level items by index (0 long aiming line, 1 ten more shots, 2 double score), true for
// those chosen.
using LevelItemChoice = std::array<bool, kLevelItemCount>;

class GameManager {
public:
    // Created and filled on the first call; never destroyed.
    static GameManager* getInstance();
    // Reads every table; called once, by getInstance.
    void initManager();

    float bubbleDensity = 0;
    float bubbleRestitution = 0;
    float bubbleFriction = 0;
    float obstacleRestitution = 0;
    float obstacleFriction = 0;
    float scoreObstacleRestitution = 0;
    float scoreObstacleFriction = 0;
    std::vector<fw::Vec2> addCoinPos;
    CsvTable modeSetSingleTable;
    CsvTable cleanBubbleScoreTable;
    CsvTable ouendanScoreTable;
    CsvTable cornucopiaScoreTable;
    CsvTable box2dSendBubbleConfigTable;
    CsvTable shopGoodsTable;
    CsvTable shopDiamondsTable;
    CsvTable shopItemTable;
    CsvTable giftTable;
    CsvTable giftBagTable;
    CsvTable ballListTable;
    CsvTable shopGoldTable;
    CsvTable signGiftBoxTable;
    std::vector<float> basinDividerX;
    // The flags the level reads: 0 long aiming line, 1 double score, 2 ten more shots (the
    // pre-level items 0, 2 and 1).
    bool levelItemChosen[3] = {false, false, false};
    // A MenuEntry.
    int lastScene = kFromTitle;

    // The pre-level items `choice` names become the flags of the next level.
    void chooseForNextLevel(const LevelItemChoice& choice);

    // The lobby's offers and grants. A price or an amount that is missing, no whole number or
    // negative makes its row sell nothing, said in one log line naming the file, row and column;
    // a cell may end in a carriage return.
    std::optional<Offer> levelItemOffer(int item) const;  // pre-level item `item` for coins
    std::optional<Offer> goodsOffer(int row) const;       // the goods tab, for diamonds
    std::optional<Offer> goldOffer(int row) const;        // coins for diamonds
    // The diamonds tab's pack of `row`: its shown price must be a number as well.
    std::optional<Reward> diamondsOffer(int row) const;
    std::optional<Reward> signGiftBoxReward(int box) const;
    // Every reward of a gift pack (gift ids count from 1), or nothing when one is unsellable.
    std::optional<std::vector<Reward>> giftPackRewards(int giftId) const;

    // The chest. Only the real rows of a table count (a line break at the file's end adds an
    // empty one): the top level is the last real row, and nothing is sold past it.
    int squadTopLevel() const;
    std::optional<int> squadLevelUpPrice(int level) const;  // coins from `level` to the next
    // The diamonds held that raise the squad to the top, read at member 0's level.
    std::optional<int> squadAllUpBalance(int memberZeroLevel) const;
    int cornucopiaTopLevel() const;
    std::optional<int> cornucopiaLevelUpPrice(int level) const;
    std::optional<int> cornucopiaAllUpBalance() const;

private:
    // The row's "Requirement" paid from `balance` for its "RewardNum" of `id`.
    std::optional<Offer> offerAt(const CsvTable& table, int row, Balance balance,
                                 const std::string& id) const;
    // A whole number at least 0 in a cell, or nothing with one log line saying why.
    std::optional<int> countAt(const CsvTable& table, int row, const char* column) const;
    const char* fileOf(const CsvTable& table) const;

    GameManager() = default;
};
