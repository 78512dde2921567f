/*
 * Tests the hex grid arithmetic of the board: cell centre to cell and back, neighbour order, the
 * search for a group of one type and the check for what still hangs from the top row. TypeGrid
 * stands in for the level's board and keeps the marks that the two searches leave behind. The
 * hanging check is tried on small hand-made boards first and then on random ones against
 * markHeldCellByCell, a plain second version of the same rule.
 */
#include "GameScene/BoardGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using board::Cell;

// Height the grid is measured from; the centre of row 0 lies 30 px above it, at y 157.
constexpr double kBase = 127;

// A plain board of bubble types for the search and the hanging check; 0 is empty.
struct TypeGrid {
    int type[board::kRows][board::kCols] = {};
    // Cells already taken by group(). They are not cleared between searches, so a second search on
    // the same grid passes over them.
    bool same[board::kRows][board::kCols] = {};
    bool pass[board::kRows][board::kCols] = {};

    bool occupied(int r, int c) const { return type[r][c] != 0; }
    bool held(int r, int c) const { return pass[r][c]; }
    void hold(int r, int c) { pass[r][c] = true; }

    // Returns how many touching cells of the colour are joined to the start cell, the start
    // included, or 0 if the start itself is refused.
    int group(int row, int col, int colour) {
        int size = 0;
        // Tests and marks in one go: the mark is set before the fill moves on, so a cell reached
        // from two neighbours counts once. It does no bounds check and relies on floodFill to
        // offer only grid cells.
        auto join = [&](int r, int c) {
            if (type[r][c] != colour || same[r][c]) return false;
            same[r][c] = true;
            ++size;
            return true;
        };
        board::floodFill(row, col, join);
        return size;
    }
};

TEST(BoardGridTest, EveryPlayableCellCentreConvertsBackToItsCell) {
    // The base shifts by whole row pitches, four down and three up, to show that the conversion
    // works at any such offset.
    for (const double base : {kBase, kBase - 4 * board::kRowPitch, kBase + 3 * board::kRowPitch}) {
        for (int r = 0; r < board::kRows; ++r) {
            for (int c = 0; c < board::kCols; ++c) {
                if (!board::isPlayable(r, c)) continue;
                EXPECT_EQ(board::cellAt(board::cellCentre(r, c, base), base), (Cell{r, c}))
                    << "row " << r << " col " << c << " base " << base;
            }
        }
    }
}

TEST(BoardGridTest, CellCentresFollowTheHexGrid) {
    // Even rows start at x 50 and odd rows at 80, with 60 px between columns: row 1, column 8 is
    // 80 + 8 * 60 = 560. Rows are 30 times the root of 3 apart, about 51.96.
    EXPECT_FLOAT_EQ(board::cellCentre(0, 0, kBase).x, 50);
    EXPECT_FLOAT_EQ(board::cellCentre(0, 0, kBase).y, 157);
    EXPECT_FLOAT_EQ(board::cellCentre(1, 0, kBase).x, 80);
    EXPECT_FLOAT_EQ(board::cellCentre(1, 8, kBase).x, 560);
    EXPECT_FLOAT_EQ(board::cellCentre(8, 9, kBase).x, 590);
    EXPECT_NEAR(board::cellCentre(10, 3, kBase).y, 157 + 10 * 51.9615242, 1e-3);
}

TEST(BoardGridTest, LandingInOddRowNeverReachesColumnNine) {
    const float oddRowY = board::cellCentre(9, 0, kBase).y;
    for (const float x : {560.f, 580.f, 600.f})
        EXPECT_EQ(board::cellAt({x, oddRowY}, kBase), (Cell{9, 8})) << "x " << x;
    // An even row has no such cap: (620 - 50) / 60 = 9.5 rounds up to column 10, so code that uses
    // the result has to check it against the grid.
    EXPECT_EQ(board::cellAt({620, board::cellCentre(8, 0, kBase).y}, kBase), (Cell{8, 10}));
}

TEST(BoardGridTest, PointsRoundToTheNearestRowAndColumn) {
    const float y0 = board::cellCentre(4, 0, kBase).y;
    const float halfPitch = static_cast<float>(board::kRowPitch / 2);
    struct Case {
        fw::Vec2 point;
        Cell cell;
    };
    // The first two points lie 1 px either side of the line between rows 4 and 5. For columns, 79
    // is 29/60 past the centre and stays, while 80 is exactly half and goes up to 1. A point below
    // row 0 gives row -1 and is not clamped.
    const Case cases[] = {
        {{50, y0 + halfPitch - 1}, {4, 0}},
        {{50, y0 + halfPitch + 1}, {5, 0}},
        {{79, y0}, {4, 0}},
        {{80, y0}, {4, 1}},
        {{50, 100}, {-1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board::cellAt(c.point, kBase), c.cell) << c.point.x << "," << c.point.y;
}

TEST(BoardGridTest, NeighboursOfEvenAndOddRowsInSearchOrder) {
    // The order runs clockwise from the upper left, as a higher row lies higher up. An even row
    // touches columns c - 1 and c in the rows beside it, an odd row c and c + 1.
    const std::array<Cell, 6> even = {{{5, 2}, {5, 3}, {4, 4}, {3, 3}, {3, 2}, {4, 2}}};
    const std::array<Cell, 6> odd = {{{6, 3}, {6, 4}, {5, 4}, {4, 4}, {4, 3}, {5, 2}}};
    EXPECT_EQ(board::neighbours(4, 3), even);
    EXPECT_EQ(board::neighbours(5, 3), odd);
}

TEST(BoardGridTest, GroupSearchJoinsOnlyTouchingCellsOfTheSameType) {
    TypeGrid grid;
    // Row 10: 2 2 2 _ 2 ; a 2 below-right of the third through the odd row 9; a 11 (lucky)
    // next to the group does not join it.
    for (int c : {0, 1, 2, 4}) grid.type[10][c] = 2;
    grid.type[9][2] = 2;
    grid.type[11][0] = 11;
    // The four are columns 0 to 2 of row 10 and the cell at (9, 2); the gap at column 3 cuts off
    // column 4.
    EXPECT_EQ(grid.group(10, 0, 2), 4);
    EXPECT_FALSE(grid.same[10][4]);
    EXPECT_FALSE(grid.same[11][0]);
}

TEST(BoardGridTest, GroupSearchNeverEntersColumnNineOfAnOddRow) {
    TypeGrid grid;
    grid.type[9][8] = 3;
    grid.type[9][9] = 3;  // a template may put one there; the search skips it
    grid.type[10][9] = 3;
    EXPECT_EQ(grid.group(10, 9, 3), 2);
    EXPECT_FALSE(grid.same[9][9]);
    // A search that starts on the skipped cell joins nothing, not even the start.
    EXPECT_EQ(grid.group(9, 9, 3), 0);
}

TEST(BoardGridTest, HangingCheckHoldsWhatHangsFromTheTopRow) {
    TypeGrid grid;
    const int top = 12;
    for (int c = 0; c < 10; ++c) grid.type[top][c] = 1;
    grid.type[11][4] = 1;  // hangs from the top row
    grid.type[10][4] = 1;  // hangs from row 11
    grid.type[10][8] = 1;  // touches nothing
    // markHeld takes a row count, so the top row index goes in plus one.
    board::markHeld(grid, top + 1);
    EXPECT_TRUE(grid.pass[top][0]);
    EXPECT_TRUE(grid.pass[11][4]);
    EXPECT_TRUE(grid.pass[10][4]);
    EXPECT_FALSE(grid.pass[10][8]);
}

// A bubble whose only link to the top runs down and back up again is not held.
TEST(BoardGridTest, UShapedPathToTheTopCountsAsUnheld) {
    TypeGrid grid;
    const int top = 14;
    grid.type[top][0] = 1;
    // Down column 0 from the top to row 10, across row 10, back up to the bubble at (12, 6).
    for (int r = 10; r < top; ++r) grid.type[r][0] = 1;
    for (int c = 1; c <= 6; ++c) grid.type[10][c] = 1;
    grid.type[11][6] = 1;
    grid.type[12][6] = 1;
    board::markHeld(grid, top + 1);
    // The check works downwards and sideways, never back up: row 10 is held through column 0, yet
    // the bubbles above its far end are not.
    for (int c = 0; c <= 6; ++c) EXPECT_TRUE(grid.pass[10][c]) << "col " << c;
    EXPECT_FALSE(grid.pass[11][6]);
    EXPECT_FALSE(grid.pass[12][6]);
}

TEST(BoardGridTest, HoldingSpreadsBothWaysAlongARow) {
    TypeGrid grid;
    const int top = 10;
    grid.type[top][5] = 1;
    // The bubble at (10, 5) rests on columns 4 and 5 of row 9 only, so the rest must be held
    // sideways. Column 9 counts here, although the group search skips it in odd rows.
    for (int c = 0; c < 10; ++c) grid.type[9][c] = 1;
    board::markHeld(grid, top + 1);
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(grid.pass[9][c]) << "col " << c;
}

// The hanging check written out cell by cell, two passes a row from the top, as a reference.
void markHeldCellByCell(TypeGrid& grid, int rowCount) {
    // The bounds test comes first, so callers may pass column -1 or 10 and nothing happens.
    auto has = [&grid](int r, int c) { return board::isInGrid(r, c) && grid.type[r][c] != 0; };
    auto hold = [&](int r, int c) {
        if (has(r, c)) grid.pass[r][c] = true;
    };
    auto holdBelow = [&](int r, int c) {
        if (r % 2 == 0) {
            hold(r - 1, c - 1);
            hold(r - 1, c);
        } else {
            hold(r - 1, c);
            hold(r - 1, c + 1);
        }
    };
    for (int c = 0; c < 10; ++c) hold(rowCount - 1, c);
    // From the top down, so a row has all its marks from above before it passes them on.
    for (int r = rowCount - 1; r >= 1; --r) {
        for (int c = 0; c <= 9; ++c) {
            if (!has(r, c) || !grid.pass[r][c]) continue;
            hold(r, c + 1);
            holdBelow(r, c);
        }
        // The first pass carries a mark to the right as it goes, the second to the left: a hold at
        // column 5 reaches 9 in the first and 0 in the second, if no gap lies between.
        for (int c = 9; c >= 0; --c) {
            if (!has(r, c) || !grid.pass[r][c]) continue;
            hold(r, c - 1);
            holdBelow(r, c);
        }
    }
}

TEST(BoardGridTest, HangingCheckMatchesTheCellByCellPassesOnRandomBoards) {
    // A fixed seed gives the same boards on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int board = 0; board < 300; ++board) {
        // Gives 9 to 50 rows, and below a fill of 40 to 94 percent, so both sparse and nearly full
        // boards occur.
        const int rowCount = 9 + static_cast<int>(random() % 42);
        const unsigned fill = 40 + random() % 55;
        TypeGrid rows, cells;
        for (int r = 0; r < rowCount; ++r)
            for (int c = 0; c < 10; ++c)
                if (random() % 100 < fill) rows.type[r][c] = cells.type[r][c] = 1;
        board::markHeld(rows, rowCount);
        markHeldCellByCell(cells, rowCount);
        // Goes over all 50 rows, not just rowCount, so a mark set above the top row would show as
        // well.
        for (int r = 0; r < 50; ++r)
            for (int c = 0; c < 10; ++c)
                ASSERT_EQ(rows.pass[r][c], cells.pass[r][c])
                    << "board " << board << " row " << r << " col " << c;
    }
}

}  // namespace
