/*
 * Holds the shipped CSV tables to the limits that the level layout, the screens and the bonus
 * stage physics put on them. The fixture fetches the GameManager singleton after the base set-up,
 * and the tests read their tables through it or load a file by path. Level tests go through
 * boardOfLevel, which lays a level out with the game's own layout code and records whether its
 * templates were found and fitted. The last two tests build a Stage, a box2d world with walls,
 * dividers and squad, and step it until a dropped or launched bubble lands.
 */
#include "Data/GameManager.h"
#include "Data/LocalConfig.h"
#include "Data/Tool.h"
#include "GameScene/BoardGrid.h"
#include "GameScene/GameObjCreate.h"
#include "GameScene/LevelLayout.h"
#include "HeadlessTest.h"
#include "Popups/PriceIcons.h"

#include "storage/Files.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Splits a '#' list such as "1#2#3" into 1, 2, 3. atoi turns a piece that is not a number into 0,
// which the range checks on colours, pack numbers and amounts then reject.
std::vector<int> integers(const std::string& list) {
    std::vector<int> values;
    for (const std::string& piece : Tool::split(list, "#"))
        values.push_back(std::atoi(piece.c_str()));
    return values;
}

// A shipped level's board as the level start lays it out, with the hanging check's marks.
struct Board {
    // Cell types by row and column; 0 is an empty cell. Rows count upwards, so the highest index
    // in use is the row at the ceiling.
    board::LevelStart start;
    // Starts all false and is filled only through hold(), so held() means nothing until
    // board::markHeld has run on this board.
    bool pass[board::kRows][board::kCols] = {};
    int rowCount = board::kFirstTempletRow;
    // Every template it names exists and every line of them is on the grid.
    bool fits = true;

    // occupied, held and hold are the same three accessors that TypeGrid in BoardGridTest.cpp has,
    // so board::markHeld can run on either type.
    bool occupied(int r, int c) const { return start.types[r][c] != 0; }
    bool held(int r, int c) const { return pass[r][c]; }
    void hold(int r, int c) { pass[r][c] = true; }
};

// Lays out one row of the level table. The template loader passed in does double duty: it returns
// the template's table and also notes in b.fits whether its file exists.
Board boardOfLevel(const CsvRow& level) {
    Board b;
    b.start = board::layOutLevel(level, GameManager::getInstance()->ballListTable,
                                 [&b](const std::string& id) {
                                     const std::string file = "csv/Templet" + id + ".csv";
                                     // The old value is kept in the condition, so one missing
                                     // template leaves the board unfit however many later ones are
                                     // found.
                                     b.fits = b.fits && fw::Files::getInstance()->isFileExist(file);
                                     return LocalConfig::getInstance()->getDataByFile(file);
                                 });
    b.rowCount = b.start.rowCount;
    // Template lines that did not go onto the grid are only counted by the layout, so a level that
    // is too tall has to be caught here.
    b.fits = b.fits && b.start.linesLeftOut == 0;
    return b;
}

class BalanceDataTest : public fwtest::HeadlessTest {
protected:
    GameManager* config = nullptr;
    void SetUp() override {
        HeadlessTest::SetUp();
        config = GameManager::getInstance();
    }
};

// A shorter table would leave a screen asking for a row that is not there. The sizes are lower
// bounds, and EXPECT lets one run report several short tables by name.
TEST_F(BalanceDataTest, EveryTableHasTheRowsTheScreensAskFor) {
    struct Need {
        const char* name;
        const CsvTable& table;
        size_t rows;
    };
    const Need needs[] = {
        {"ModeSetSingle", config->modeSetSingleTable, 39},
        {"box2dSendBubbleConfig", config->box2dSendBubbleConfigTable, 9},
        {"ouendanScore", config->ouendanScoreTable, 10},
        {"cleanBubbleScore", config->cleanBubbleScoreTable, 1},
        {"cornucopiaScore", config->cornucopiaScoreTable, 1},
        {"ShopItem", config->shopItemTable, 3},
        {"ShopGoods", config->shopGoodsTable, 4},
        {"ShopDiamonds", config->shopDiamondsTable, 5},
        {"ShopGold", config->shopGoldTable, 5},
        {"SignGiftBox", config->signGiftBoxTable, 4},
        {"GiftBag", config->giftBagTable, 17},
    };
    for (const Need& need : needs) EXPECT_GE(need.table.size(), need.rows) << need.name;
    // The level count is exact, not a minimum, because tests below address the levels by number,
    // from 0 to 38.
    EXPECT_EQ(config->modeSetSingleTable.size(), 39u);
    const CsvTable physics = LocalConfig::getInstance()->getDataByFile("csv/box2dConifg.csv");
    EXPECT_GE(physics.size(), 2u);
}

TEST_F(BalanceDataTest, EveryTableFileHasCrLfLinesAndNoLineLongerThanItsColumns) {
    const std::filesystem::path folder = std::filesystem::path(DORVANTEEL_RES_DIR) / "csv";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv") continue;
        ++files;
        // Binary mode keeps the CR bytes; a text stream on Windows would fold CR LF into LF and
        // the split below would find no line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::string> lines = Tool::split(bytes, "\r\n");
        // Must stop the test on failure, since lines[1] and lines.back() are read next.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_NE(lines.back(), "") << "a closing CR LF reads as one more row";
        const size_t columns = Tool::split(lines[1], ",").size();
        for (size_t i = 1; i < lines.size(); ++i) {
            // The split took out whole CR LF pairs, so a CR or LF still inside a piece is a lone
            // one. For example "a\nb" stays one piece and fails here.
            EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "line " << i;
            // A line may have fewer cells than the width, but an extra comma gives one cell too
            // many and fails.
            EXPECT_LE(Tool::split(lines[i], ",").size(), columns) << "line " << i;
        }
    }
    // Without this a wrong or empty folder would pass, as the loop body would never run.
    EXPECT_GT(files, 12);
}

TEST_F(BalanceDataTest, EveryLevelFitsTheGridAndHangsWholeFromItsTopRow) {
    for (size_t level = 0; level < config->modeSetSingleTable.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CsvRow& row = config->modeSetSingleTable[level];
        Board b = boardOfLevel(row);
        ASSERT_TRUE(b.fits);
        const int listRow = ballListRow(row);
        // Both bounds are asserted before the row number is used as an index.
        ASSERT_GE(listRow, 0);
        ASSERT_LT(listRow, static_cast<int>(config->ballListTable.size()));
        const std::vector<int> colours =
            integers(cellText(config->ballListTable[listRow], "ColorList"));
        // Counts list entries, repeats included; the set below drops the repeats before colours
        // are checked.
        ASSERT_GE(colours.size(), 2u);
        const std::set<int> palette(colours.begin(), colours.end());
        for (int colour : palette) EXPECT_TRUE(colour >= 1 && colour <= 10) << colour;

        // Has to come before the loop that reads held(). It is given the row count, so the row it
        // hangs everything from is b.rowCount - 1.
        board::markHeld(b, b.rowCount);
        int top = 0;
        // Row 8 is treated as the bottom of the layout and b.rowCount - 1 as the top, so the loop
        // climbs from the lowest bubbles to the ceiling.
        for (int r = 8; r < b.rowCount; ++r) {
            for (int c = 0; c < board::kCols; ++c) {
                if (!b.occupied(r, c)) continue;
                EXPECT_TRUE(board::isPlayable(r, c)) << "row " << r << " col " << c;
                EXPECT_TRUE(palette.count(b.start.types[r][c])) << "row " << r << " col " << c;
                EXPECT_TRUE(b.held(r, c)) << "loose at the start: row " << r << " col " << c;
                // The comparison adds 1 for a bubble in the top row and 0 for others, so top ends
                // as the number of bubbles there.
                top += r == b.rowCount - 1;
            }
        }
        EXPECT_GT(top, 0) << "the ceiling bar needs a bubble in the top row";
        // With a bubble in row 8 the height worked out as rowCount - 8 in the next test is the
        // true height of the level, with no empty rows counted at its foot.
        bool bottomRowUsed = false;
        for (int c = 0; c < board::kCols; ++c) bottomRowUsed |= b.occupied(8, c);
        EXPECT_TRUE(bottomRowUsed);
    }
}

TEST_F(BalanceDataTest, LevelsGrowFromThreeColourBoardsToFourColourOnesInAtMostSixtyShots) {
    // Height counted from row 8: a board with rowCount 18 has rows 8 to 17 and so gives 10.
    auto rowsOf = [&](int level) {
        return boardOfLevel(config->modeSetSingleTable[level]).rowCount - 8;
    };
    // Counts different colours, not list entries, so a list "1#2#2#3" gives 3.
    auto coloursOf = [&](int level) {
        const int listRow = ballListRow(config->modeSetSingleTable[level]);
        const std::vector<int> list =
            integers(cellText(config->ballListTable[listRow], "ColorList"));
        return std::set<int>(list.begin(), list.end()).size();
    };
    // The first six levels are held to exactly three colours and to 5 to 16 rows.
    for (int level = 0; level < 6; ++level) {
        EXPECT_GE(rowsOf(level), 5) << level;
        EXPECT_LE(rowsOf(level), 16) << level;
        EXPECT_EQ(coloursOf(level), 3u) << level;
    }
    // A level may keep the colour count of the one before but not drop below it. Starting at 1
    // gives the first comparison a level 0 to look back to.
    for (int level = 1; level < 39; ++level) EXPECT_GE(coloursOf(level), coloursOf(level - 1));
    // Only the last level is compared with the first, so heights in between may go up and down.
    EXPECT_GE(rowsOf(38), rowsOf(0));
    EXPECT_GE(coloursOf(38), 4u);
    // A level gives at most 60 shots, so that even the expert's longest runs never need more.
    for (int level = 0; level < 39; ++level)
        EXPECT_LE(cellInt(config->modeSetSingleTable[level], "Balls"), 60) << level;
}

TEST_F(BalanceDataTest, StarsRiseAndClearingTheBoardAlwaysEarnsTheFirst) {
    for (size_t level = 0; level < config->modeSetSingleTable.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const CsvRow& row = config->modeSetSingleTable[level];
        Board b = boardOfLevel(row);
        int bubbles = 0;
        // Counts occupied cells over the whole grid; the result is the number of bubbles a player
        // has to bring down.
        for (const auto& line : b.start.types)
            for (int type : line) bubbles += type != 0;
        // With a lowest score of 10 and 50 bubbles, clearing the board brings at least 500, so the
        // first star must ask for 499 or less.
        const int lowest = cellInt(config->cleanBubbleScoreTable[0], "score");
        // Every bubble scores at least the smallest clear or copper basin on the way out.
        EXPECT_LT(cellInt(row, "ScorePct1"), lowest * bubbles);
        // Strictly rising thresholds keep two stars from being reached at the same score.
        EXPECT_LT(cellInt(row, "ScorePct1"), cellInt(row, "ScorePct2"));
        EXPECT_LT(cellInt(row, "ScorePct2"), cellInt(row, "ScorePct3"));
        EXPECT_GT(cellInt(row, "Balls"), 0);
        // Read as a number, not as an integer, so a fraction above 0 also passes.
        EXPECT_GT(cellNumber(row, "Gold3"), 0);
    }
}

TEST_F(BalanceDataTest, EveryGiftSlotNamesPacksThatExistAndGrantKnownRewards) {
    // Ids are compared as text, so a cell with a leading zero or a space does not match.
    const std::set<std::string> rewards = {"2",    "2001", "2002", "2003",
                                           "1001", "1002", "1003", "1004"};
    ASSERT_EQ(config->giftBagTable.size(), 17u);
    for (size_t slot = 0; slot < config->giftBagTable.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Slots 11, 15 and 16 have a layout of their own and the others share one. Slot 11 is the
        // one the lucky gift button opens in BonusEffectsTest.cpp.
        const std::string layout = slot == 11   ? "GiftLuckyNode"
                                   : slot == 15 ? "GiftItemNode"
                                   : slot == 16 ? "GiftShotsNode"
                                                : "GiftPackNode";
        // A slot can name several packs, and each of them has to suit the layout of that slot.
        const std::vector<int> packs = integers(cellText(config->giftBagTable[slot], "GiftID"));
        ASSERT_FALSE(packs.empty());
        for (int pack : packs) {
            // Pack numbers start at 1 while table rows start at 0, so pack 1 is row 0. The bounds
            // are asserted first because a pack 0 would index row -1.
            ASSERT_GE(pack, 1);
            ASSERT_LE(pack, static_cast<int>(config->giftTable.size()));
            const CsvRow& gift = config->giftTable[pack - 1];
            EXPECT_EQ(cellText(gift, "WinName"), layout) << "pack " << pack;
            // ItemList and ItemNumber are parallel lists: "2#1001" with "50#1" pairs 50 with
            // reward 2 and 1 with reward 1001. Unequal lengths would leave an entry without its
            // partner.
            const std::vector<std::string> ids = Tool::split(cellText(gift, "ItemList"), "#");
            const std::vector<int> amounts = integers(cellText(gift, "ItemNumber"));
            EXPECT_EQ(ids.size(), amounts.size()) << "pack " << pack;
            for (const std::string& id : ids) EXPECT_TRUE(rewards.count(id)) << id;
            for (int amount : amounts) EXPECT_GT(amount, 0);
            EXPECT_FALSE(cellText(gift, "TextContent").empty());
        }
    }
}

TEST_F(BalanceDataTest, ShopAndSignInOffersUseKnownRewardsIconsAndPriceKinds) {
    // Comparing the collected set catches both a missing item and an unknown one; a repeated
    // RewardID folds into one entry.
    std::set<std::string> goods;
    for (const CsvRow& row : config->shopGoodsTable) {
        goods.insert(cellText(row, "RewardID"));
        // The table stores only the file name, so the folder is put in front before the lookup.
        EXPECT_TRUE(fw::Files::getInstance()->isFileExist("Icon/" + cellText(row, "Icon")));
        EXPECT_FALSE(cellText(row, "Name").empty());
    }
    EXPECT_EQ(goods, (std::set<std::string>{"1001", "1002", "1003", "1004"}));
    for (const CsvRow& row : config->shopDiamondsTable)
        EXPECT_TRUE(fw::Files::getInstance()->isFileExist("Icon/" + cellText(row, "Icon")));
    const std::set<std::string> signGifts = {"2",    "2001", "2002", "2003",
                                             "1001", "1002", "1003", "1004"};
    for (const CsvRow& row : config->signGiftBoxTable) {
        EXPECT_TRUE(signGifts.count(cellText(row, "GiftType"))) << cellText(row, "GiftType");
        EXPECT_GT(cellInt(row, "GiftValue"), 0);
    }
}

// A price shows the icon of what it is paid from or checked against: diamond packs are paid in
// money, goods and the all-ups in diamonds, pre-level items and level-ups in coins.
TEST_F(BalanceDataTest, EveryPriceNamesTheIconOfTheBalanceItIsCheckedAgainst) {
    // One price column to check and the icon that every filled cell in it must name.
    struct Column {
        const CsvTable* table;
        const char* column;
        int icon;
        // Set for a column whose value counts in row 0 alone; the loop then ends after that row
        // whatever the later rows hold.
        bool firstRowOnly;
    };
    const Column columns[] = {
        {&config->shopDiamondsTable, "QuestType", kCashIcon, false},
        {&config->shopGoodsTable, "QuestType", kDiamondsIcon, false},
        {&config->shopItemTable, "QuestType", kCoinsIcon, false},
        {&config->ouendanScoreTable, "priceType", kCoinsIcon, false},
        {&config->cornucopiaScoreTable, "priceType", kCoinsIcon, false},
        {&config->cornucopiaScoreTable, "levelMax", kDiamondsIcon, true},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.column);
        for (size_t row = 0; row < c.table->size() && (row == 0 || !c.firstRowOnly); ++row) {
            if (cellText((*c.table)[row], c.column).empty()) continue;  // the file's last line
            EXPECT_EQ(cellInt((*c.table)[row], c.column), c.icon) << "row " << row;
        }
    }
}

TEST_F(BalanceDataTest, EveryBubbleCanTouchTheWholeSquadWithABonusLeft) {
    // Only the length of each touch list matters here: twelve entries or more, whatever their
    // values.
    const CsvTable& squad = config->ouendanScoreTable;
    for (const CsvRow& row : squad)
        EXPECT_GE(integers(cellText(row, "touchCountForAddScore")).size(), 12u);
    // The top level pays 200 a touch whatever its row says; the row agrees.
    EXPECT_EQ(cellInt(squad.back(), "ouendanBaseScore"), 200);
    // The rise is strict and the last row pays 200, so the lower levels all pay less than 200 a
    // touch.
    for (size_t level = 1; level < squad.size(); ++level) {
        EXPECT_GT(cellInt(squad[level], "ouendanBaseScore"),
                  cellInt(squad[level - 1], "ouendanBaseScore"));
    }
}

// The bonus stage with its walls, dividers and the whole squad, stepped as the level steps it.
class Stage {
public:
    // Builds the fixed scenery once; bubbles are added later with drop(). The members of the squad
    // are static bodies, so they deflect bubbles without moving.
    Stage() : world(b2Vec2(0, -10)) {
        b2BodyDef def;
        // A default b2BodyDef is a static body at the origin, so the edge ends can be given
        // directly in world coordinates.
        b2Body* edges = world.CreateBody(&def);
        // box2d works in metres while the layout is in pixels, hence the division. Floor and
        // ceiling span the full 640 px, past the walls at 20 and 620, so the corners have no gap.
        const float w = 640 / kPixelsPerMetre, h = 1136 / kPixelsPerMetre;
        const float left = 20 / kPixelsPerMetre, right = 620 / kPixelsPerMetre;
        const b2Vec2 ends[][2] = {
            {{0, 0}, {w, 0}}, {{0, h}, {w, h}}, {{left, h}, {left, 0}}, {{right, h}, {right, 0}}};
        for (const auto& end : ends) {
            b2EdgeShape edge;
            // A two-sided edge collides from both sides, so the order in which its ends are listed
            // does not matter.
            edge.SetTwoSided(end[0], end[1]);
            edges->CreateFixture(&edge, 0);
        }
        for (float x : GameManager::getInstance()->basinDividerX)
            GameObjCreate::createMyBody(&world, {x, 45}, b2_staticBody, false);
        for (const fw::Vec2& place : GameManager::getInstance()->addCoinPos)
            GameObjCreate::createMyBody(&world, place, b2_staticBody, true);
    }
    // The world owns the returned body. A caller that drops several bubbles destroys each before
    // the next, or landed ones would stay in the way.
    b2Body* drop(fw::Vec2 at) {
        return GameObjCreate::createMyBody(&world, at, b2_dynamicBody, true);
    }
    // Steps until the body's centre is below 50 px, where a bubble counts as landed.
    int stepsToLand(b2Body* body, int maxSteps, float* highest = nullptr) {
        // Returns the index of the step on which the body landed, so 0 is a success, and -1 if it
        // never did. The limit turns a bubble stuck on the squad into a failure instead of an
        // endless loop.
        for (int step = 0; step < maxSteps; ++step) {
            world.Step(0.03f, 8, 1);
            const float y = body->GetPosition().y * kPixelsPerMetre;
            // Only ever raised, so the caller has to start it below the expected path; the launch
            // test passes in 0.
            if (highest && y > *highest) *highest = y;
            if (y < 50) return step;
        }
        return -1;
    }
    b2World world;
};

TEST_F(BalanceDataTest, BubblesDroppedFromAnyCellBounceThroughTheSquadAndLand) {
    Stage stage;
    // Cell centres of even and odd rows lie every 30 px from x 50; a bubble falls from rest there.
    for (float y : {573.0f, 625.0f, 780.0f}) {
        for (float x = 50; x <= 590; x += 30) {
            b2Body* bubble = stage.drop({x, y});
            // 400 steps of 0.03 s give a bubble 12 simulated seconds to come down.
            EXPECT_GE(stage.stepsToLand(bubble, 400), 0) << "stuck after a drop at x " << x;
            stage.world.DestroyBody(bubble);
        }
    }
}

TEST_F(BalanceDataTest, LeftoverShotsRiseIntoTheSquadAndLand) {
    Stage stage;
    for (const CsvRow& row : config->box2dSendBubbleConfigTable) {
        b2Body* bubble = stage.drop({320, 180});
        // box2d clears forces after a step, so this push acts during the first 0.03 s only and the
        // bubble then flies freely.
        bubble->ApplyForceToCenter({static_cast<float>(cellNumber(row, "sendForceX")),
                                    static_cast<float>(cellNumber(row, "sendForceY"))},
                                   true);
        float highest = 0;
        EXPECT_GE(stage.stepsToLand(bubble, 600, &highest), 0);
        // The peak must lie above the second squad place, or the shot would fall back without
        // having risen through the squad.
        EXPECT_GT(highest, config->addCoinPos[1].y);
        EXPECT_LT(highest, 1000);  // above that a resting bubble would not count as settled
        stage.world.DestroyBody(bubble);
    }
}

}  // namespace
