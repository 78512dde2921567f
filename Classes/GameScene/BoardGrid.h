// The rules of the bubble board that need no node: cell geometry (row 0 lowest, odd rows shifted
// half a cell with nine usable cells), the six neighbours, point to cell, and the group search
// and hanging check over any grid that can say which cells hold a bubble. The playing layer
// runs them on its bubbles; tests run them on plain arrays.
#pragma once

#include "base/Types.h"

#include <array>
#include <cstdint>

namespace board {

inline constexpr int kRows = 50;
inline constexpr int kCols = 10;
// 30·√3: rows of touching 60 px discs.
inline constexpr double kRowPitch = 30.0 * 1.7320508075688772935;
inline constexpr double kColPitch = 60.0;
inline constexpr float kStartBaseY = 127;

struct Cell {
    int row = 0;
    int col = 0;
    constexpr bool operator==(const Cell&) const = default;
};

// Inside the 50 × 10 array.
constexpr bool isInGrid(int row, int col) {
    return row >= 0 && row < kRows && col >= 0 && col < kCols;
}
// Inside the array and not column 9 of an odd row, which the board never plays.
constexpr bool isPlayable(int row, int col) {
    return isInGrid(row, col) && (row % 2 == 0 || col <= kCols - 2);
}

// The four item bubbles (bomb, row clearer, colour clearer, rocket), kinds 12 … 15.
constexpr bool isItemBubble(int type) {
    return type >= 12 && type <= 15;
}

// Centre of a cell; computed in double precision so every cell converts back exactly.
fw::Vec2 cellCentre(int row, int col, double baseY);
// The cell a point falls in. The row may lie outside 0 … 49 for points off the board; an odd
// row's column never steps up into column 9.
Cell cellAt(fw::Vec2 point, double baseY);

// The six neighbours in search order: upper left, upper right, right, lower right, lower left,
// left. They may lie outside the grid.
std::array<Cell, 6> neighbours(int row, int col);

// Depth-first flood fill from a cell. `join(row, col)` is asked for playable cells only and
// says whether the cell joins the group (and marks it, so it is not joined twice).
template <class Join>
void floodFill(int row, int col, Join& join) {
    if (!isPlayable(row, col) || !join(row, col)) return;
    for (const Cell& n : neighbours(row, col)) floodFill(n.row, n.col, join);
}

// One row of the board as bits: bit c stands for column c.
using RowMask = uint16_t;
inline constexpr RowMask kFullRow = (1u << kCols) - 1;

// Marks every bubble held from the top row (`rowCount` − 1): `occupied` says which cells hold a
// bubble, `held` comes in with the bubbles already held and goes out with every held one.
// Holding spreads only sideways along a row and down to the lower neighbours, one row after
// the other from the top, so a bubble whose only link to the top runs upward somewhere is not
// held.
void markHeld(const RowMask (&occupied)[kRows], RowMask (&held)[kRows], int rowCount);

// The same check over any grid with bool occupied(r, c), bool held(r, c) and void hold(r, c).
template <class Grid>
void markHeld(Grid& grid, int rowCount) {
    RowMask occupied[kRows] = {};
    RowMask held[kRows] = {};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            if (!grid.occupied(r, c)) continue;
            occupied[r] |= RowMask(1u << c);
            if (grid.held(r, c)) held[r] |= RowMask(1u << c);
        }
    }
    markHeld(occupied, held, rowCount);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (held[r] & (1u << c)) grid.hold(r, c);
}

}  // namespace board
