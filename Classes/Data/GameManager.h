// The game's configuration: every balance table read once at first use, the physics constants
// of the bonus stage, the cheer squad's members and places, the basins' dividers and table
// columns, and two values screens hand to each other (the pre-level items chosen and the scene
// the menu is entered from).
#pragma once

#include "Data/LocalConfig.h"

#include "base/Types.h"

#include <iterator>
#include <vector>

// The cheer squad's members by armature name, in the order of their places and saved levels.
inline constexpr const char* kSquadArmatures[] = {"pollanu", "durmasto", "keffrida", "ormelvy"};
inline constexpr int kSquadMembers = static_cast<int>(std::size(kSquadArmatures));
// The cornucopia table's column for each basin, left to right: copper at the edges, gold in the
// middle.
inline constexpr const char* kBasinColumns[] = {"copperBasin", "silverrBasin", "goldBasin",
                                                "silverrBasin", "copperBasin"};
inline constexpr int kBasinCount = static_cast<int>(std::size(kBasinColumns));

// The row of ballListTable that gives a level's colours: its "BallList" mod 10000, minus 1.
int ballListRow(const CsvRow& levelRow);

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
    // 0: long aiming line, 1: double score, 2: ten more shots.
    bool levelItemChosen[3] = {false, false, false};
    // 0 title scene, 1 main menu, 2 a level.
    int lastScene = 0;

private:
    GameManager() = default;
};
