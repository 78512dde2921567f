/*
 * Checks the bonus stage's scoring rules as plain functions, with no engine or level running.
 * Small tables built here stand in for the game's data, so each expected score can be worked out
 * by hand from the rows above the tests. The cases lean on the edges: positions exactly on a
 * divider, levels outside the table, empty tables and scores equal to a threshold.
 */
#include "GameScene/StageRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Four dividers part the floor into five basins, numbered 0 to 4 from the left.
const std::vector<float> kDividers = {145, 265, 375, 495};

CsvTable cornucopiaTable() {
    return {{{"copperBasin", "10"}, {"silverrBasin", "20"}, {"goldBasin", "40"}},
            {{"copperBasin", "12"}, {"silverrBasin", "24"}, {"goldBasin", "50"}},
            {{"copperBasin", "15"}, {"silverrBasin", "30"}, {"goldBasin", "60"}}};
}

// The last row's base is not 200, so the rule that pays 200 there shows.
CsvTable ouendanTable() {
    return {{{"ouendanBaseScore", "50"}, {"touchCountForAddScore", "0#10#20#30"}},
            {{"ouendanBaseScore", "60"}, {"touchCountForAddScore", "0#12#24"}},
            {{"ouendanBaseScore", "999"}, {"touchCountForAddScore", "5#7"}}};
}

TEST(StageRulesTest, LandingXFallsInTheBasinRightOfEveryDividerAtOrLeftOfIt) {
    const struct {
        float x;
        int basin;
    } cases[] = {{20, 0},  {144.99f, 0}, {145, 1}, {264.9f, 1}, {265, 2},
                 {374, 2}, {375, 3},     {495, 4}, {619, 4}};
    for (const auto& c : cases) EXPECT_EQ(stage::basinOf(c.x, kDividers), c.basin) << c.x;
}

// Basins pay symmetrically: 0 and 4 copper, 1 and 3 silver, 2 gold. Level 7 is held to the last
// row, so basin 1 pays 30; level -4 is held to the first, so basin 2 pays 40.
TEST(StageRulesTest, BasinPaysItsColumnOfTheNearestCornucopiaRow) {
    const struct {
        int level, basin, score;
    } cases[] = {{0, 0, 10}, {0, 1, 20},  {0, 2, 40}, {0, 3, 20}, {0, 4, 10},
                 {2, 2, 60}, {-4, 2, 40}, {7, 1, 30}, {7, 4, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(stage::basinScore(cornucopiaTable(), c.level, c.basin), c.score)
            << "level " << c.level << " basin " << c.basin;
    // An empty table, or a row without the basin's column, pays nothing.
    EXPECT_EQ(stage::basinScore({}, 0, 2), 0);
    EXPECT_EQ(stage::basinScore({{{"goldBasin", "40"}}}, 0, 0), 0);
}

// For example, level 0 with 2 touches pays 50 + 20 = 70, and level 2 with none pays 200 + 5 = 205,
// not 999 + 5.
TEST(StageRulesTest, SquadContactPaysBasePlusTheBonusOfTheTouchCount) {
    const struct {
        int level, touches, score;
    } cases[] = {
        {0, 0, 50},
        {0, 2, 70},
        {1, 1, 72},
        // the list's last entry covers every later touch
        {0, 4, 80},
        {0, 40, 80},
        // the table's last row and beyond pay a base of 200 with that row's bonus
        {2, 0, 205},
        {2, 1, 207},
        {9, 5, 207},
        // below the table reads as row 0
        {-1, 1, 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stage::squadContactScore(ouendanTable(), c.level, c.touches), c.score)
            << "level " << c.level << " touches " << c.touches;
    EXPECT_EQ(stage::squadContactScore({}, 0, 0), 0);
}

TEST(StageRulesTest, OnlyThresholdsStrictlyBelowTheScoreCount) {
    const CsvRow row = {{"ScorePct1", "600"}, {"ScorePct2", "2000"}, {"ScorePct3", "2800"}};
    const struct {
        int score, passed;
    } cases[] = {{0, 0}, {600, 0}, {601, 1}, {2000, 1}, {2001, 2}, {2800, 2}, {2801, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(stage::thresholdsPassed(row, c.score), c.passed) << c.score;
}

}  // namespace
