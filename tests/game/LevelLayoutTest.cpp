/*
 * Checks how a level's board is laid out from its templates, first on small hand-made tables and
 * then on shipped levels against golden JSON files. For each golden file the test lays out the
 * level, compares the board and colours, clears the group at the recorded shot cell and marks what
 * is still held. The cells cleared and the cells left loose must both match the file. The order
 * matters: loose cells can be found only after the cleared ones are emptied.
 */
#include "Data/GameManager.h"
#include "GameScene/LevelLayout.h"
#include "HeadlessTest.h"

#include "storage/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using CellSet = std::set<std::pair<int, int>>;

constexpr const char* kRegenerate =
    "the golden boards and the game's level start disagree; after retuning levels write them "
    "again with: /usr/bin/python3 tools/levels/golden.py --write";

// Template tables from text lines, one "a,b,…" line per template row, top line first.
board::TempletReader templets(std::map<std::string, std::vector<std::string>> byId) {
    // The map is moved into the lambda, so the reader stays usable after the argument it was built
    // from is gone.
    return [byId = std::move(byId)](const std::string& id) {
        CsvTable table;
        auto it = byId.find(id);
        // An unknown id gives an empty table, not an error; the cases with template 7 rely on it.
        if (it == byId.end()) return table;
        for (const std::string& line : it->second) {
            CsvRow row;
            int k = 1;
            // The <= lets an empty last field count as a column. For "1,1", at goes 0, 2, 4: Col1
            // and Col2 are read and 4 > 3 ends the loop; at the end of the line min() turns npos
            // into the line's length.
            for (size_t at = 0; at <= line.size(); ++k) {
                const size_t comma = std::min(line.find(',', at), line.size());
                row["Col" + std::to_string(k)] = line.substr(at, comma - at);
                at = comma + 1;
            }
            table.push_back(row);
        }
        return table;
    };
}

TEST(LevelLayoutTest, TempletsStackFromRowEightEachLastLineLowest) {
    // One row is enough, since the cases' BallList of 10001 picks row 0.
    const CsvTable lists = {{{"ColorList", "2#3#2#5"}}};
    const board::TempletReader reader =
        templets({{"1", {"1,1", "2,2"}}, {"2", {"3"}}, {"9", std::vector<std::string>(60, "4")}});
    std::string many = "1#2";  // and 150 templates that add nothing: only 100 are read
    for (int i = 0; i < 150; ++i) many += "#7";
    struct Case {
        std::string ids;
        int rowCount;
        std::vector<std::pair<int, int>> column0;  // (row, kind), bottom up from row 8
        int linesLeftOut;
        int templetsLeftOut = 0;
    };
    // Template 1 fills rows 8 and 9 with its last line lowest, and template 2 adds row 10, so
    // rowCount is 8 + 3 = 11. With "1#9" only rows 10 to 49 are free for 60 lines: 40 fit and 20
    // are left out. The last case names 2 + 150 = 152 templates, 100 of which are read, leaving
    // 52.
    const Case cases[] = {
        {"1#2", 11, {{8, 2}, {9, 1}, {10, 3}}, 0},
        {"2#1", 11, {{8, 3}, {9, 2}, {10, 1}}, 0},
        {"1#7#2", 11, {{8, 2}, {9, 1}, {10, 3}}, 0},  // no template 7: it adds nothing
        {"1#9", 50, {{8, 2}, {9, 1}, {10, 4}, {49, 4}}, 20},
        {"1#9#2#1", 50, {{8, 2}, {9, 1}, {10, 4}, {49, 4}}, 20, 2},  // a full board reads no more
        {many, 11, {{8, 2}, {9, 1}, {10, 3}}, 0, 52},
    };
    for (const Case& c : cases) {
        const board::LevelStart start =
            board::layOutLevel({{"IndexGroupID", c.ids}, {"BallList", "10001"}}, lists, reader);
        EXPECT_EQ(start.rowCount, c.rowCount) << c.ids;
        EXPECT_EQ(start.linesLeftOut, c.linesLeftOut) << c.ids;
        EXPECT_EQ(start.templetsLeftOut, c.templetsLeftOut) << c.ids;
        for (auto [row, kind] : c.column0) EXPECT_EQ(start.types[row][0], kind) << c.ids << row;
        for (int r = 0; r < board::kFirstTempletRow; ++r)
            for (int type : start.types[r]) EXPECT_EQ(type, 0) << c.ids;
        // colorList keeps repeats, while distinctColors keeps the first of each in the order met.
        EXPECT_EQ(start.colorList, (std::vector<int>{2, 3, 2, 5}));
        EXPECT_EQ(start.distinctColors, (std::vector<int>{2, 3, 5}));
    }
}

// The board as tools/levels/golden.py writes it: top row first, odd rows shifted one place,
// kinds in hex, "." for an empty cell.
std::vector<std::string> boardLines(const board::LevelStart& start) {
    std::vector<std::string> lines;
    for (int r = start.rowCount - 1; r >= board::kFirstTempletRow; --r) {
        std::string line = r % 2 ? " " : "";
        for (int c = 0; c < board::kCols; ++c) {
            char mark[4];
            std::snprintf(mark, sizeof mark, "%x", start.types[r][c]);
            if (c) line += ' ';
            line += start.types[r][c] ? mark : ".";
        }
        lines.push_back(line);
    }
    return lines;
}

// Both sides are compared as sets, so the order in which cells are found or listed doesn't matter.
CellSet cellsOf(const nlohmann::json& list) {
    CellSet cells;
    for (const auto& cell : list) cells.insert({cell.at(0).get<int>(), cell.at(1).get<int>()});
    return cells;
}

// The board in the form markHeld works on, through occupied, held and hold. Both arrays start
// zeroed, so each golden file needs a fresh Grid; marks left from another board would count as
// held.
struct Grid {
    int type[board::kRows][board::kCols] = {};
    bool pass[board::kRows][board::kCols] = {};
    bool occupied(int r, int c) const { return type[r][c] != 0; }
    bool held(int r, int c) const { return pass[r][c]; }
    void hold(int r, int c) { pass[r][c] = true; }
};

class LevelLayoutGoldenTest : public fwtest::HeadlessTest {};

TEST_F(LevelLayoutGoldenTest, ShippedLevelsLayOutClearAndDropAsTheAuthoringToolSays) {
    const std::filesystem::path folder = std::filesystem::path(DORVANTEEL_TEST_DATA) / "golden";
    const GameManager* config = GameManager::getInstance();
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const nlohmann::json golden = nlohmann::json::parse(std::ifstream(entry.path()));
        const int level = golden.at("level").get<int>();
        // Fatal, because the table is indexed by this level without a bounds check just below.
        ASSERT_LT(level, static_cast<int>(config->modeSetSingleTable.size())) << kRegenerate;
        const board::LevelStart start = board::layOutLevel(
            config->modeSetSingleTable[static_cast<size_t>(level)], config->ballListTable,
            [](const std::string& id) {
                return LocalConfig::getInstance()->getDataByFile("csv/Templet" + id + ".csv");
            });
        ASSERT_EQ(start.rowCount, golden.at("rowCount").get<int>()) << kRegenerate;
        EXPECT_EQ(boardLines(start), golden.at("board").get<std::vector<std::string>>())
            << kRegenerate;
        EXPECT_EQ(start.colorList, golden.at("colorList").get<std::vector<int>>()) << kRegenerate;

        Grid grid;
        // Copied as one flat run of kRows * kCols cells, so Grid's array must keep the same
        // dimensions as start.types.
        std::copy(&start.types[0][0], &start.types[0][0] + board::kRows * board::kCols,
                  &grid.type[0][0]);
        const int row = golden.at("shotAt").at(0).get<int>();
        const int col = golden.at("shotAt").at(1).get<int>();
        const int kind = grid.type[row][col];
        CellSet cleared;
        // Accepts a cell only if it has the shot cell's kind and is new to the set. The kind is
        // tested first so that other cells never enter cleared, and a second visit returns false,
        // so no cell is joined twice.
        auto join = [&](int r, int c) {
            if (grid.type[r][c] != kind || !cleared.insert({r, c}).second) return false;
            return true;
        };
        board::floodFill(row, col, join);
        EXPECT_EQ(cleared, cellsOf(golden.at("cleared"))) << kRegenerate;

        // Emptied before markHeld runs, or the cleared bubbles would still count as occupied and
        // could hold others up.
        for (auto [r, c] : cleared) grid.type[r][c] = 0;
        board::markHeld(grid, start.rowCount);
        CellSet loose;
        for (int r = 0; r < board::kRows; ++r)
            for (int c = 0; c < board::kCols; ++c)
                if (grid.occupied(r, c) && !grid.held(r, c)) loose.insert({r, c});
        EXPECT_EQ(loose, cellsOf(golden.at("loose"))) << kRegenerate;
        ++checked;
    }
    // Without this, a folder with no files in it would pass with nothing compared.
    EXPECT_GE(checked, 1) << "no golden boards in " << folder;
}

}  // namespace
