#include "GameScene/BoardGrid.h"

namespace board {

fw::Vec2 cellCentre(int row, int col, double baseY) {
    const double x = kColPitch * col + (row % 2 == 0 ? 50.0 : 80.0);
    const double y = baseY + 30.0 + row * kRowPitch;
    return {static_cast<float>(x), static_cast<float>(y)};
}

Cell cellAt(fw::Vec2 point, double baseY) {
    const int ix = static_cast<int>(point.x);
    const int iy = static_cast<int>(point.y);
    const double d = iy - baseY;
    int row = static_cast<int>((d - 30.0) / kRowPitch);
    if (d - kRowPitch * row - 30.0 >= kRowPitch / 2) row += 1;

    const bool odd = row % 2 != 0;
    const int left = odd ? 80 : 50;
    int col = (ix - left) / 60;
    if ((ix - left) - 60 * col >= 30 && !(odd && col == kCols - 2)) col += 1;
    return {row, col};
}

std::array<Cell, 6> neighbours(int row, int col) {
    const int shifted = col + row % 2;
    return {{{row + 1, shifted - 1},
             {row + 1, shifted},
             {row, col + 1},
             {row - 1, shifted},
             {row - 1, shifted - 1},
             {row, col - 1}}};
}

void markHeld(const RowMask (&occupied)[kRows], RowMask (&held)[kRows], int rowCount) {
    const int top = rowCount - 1;
    if (top < 0 || top >= kRows) return;
    held[top] |= occupied[top];
    for (int r = top; r >= 1; --r) {
        // A pass each way along the row holds the whole run of bubbles around a held one.
        RowMask row = held[r] & occupied[r];
        for (;;) {
            const RowMask grown = (row | row << 1 | row >> 1) & occupied[r];
            if (grown == row) break;
            row = grown;
        }
        held[r] |= row;
        // Lower neighbours: (r − 1, c − 1) and (r − 1, c) below an even row, (r − 1, c) and
        // (r − 1, c + 1) below an odd one.
        const RowMask below = r % 2 == 0 ? (row | row >> 1) : (row | row << 1);
        held[r - 1] |= below & occupied[r - 1] & kFullRow;
    }
}

}  // namespace board
