// The bonus stage's scoring rules as plain functions of the balance tables: which basin a landing
// x falls in, what a basin pays at a cornucopia level, what a cheer-squad contact pays, and how
// many of a level's score thresholds a score has passed. Rows outside a table read as the
// nearest row, so an out-of-range saved level never reads past the table.
#pragma once

#include "Data/LocalConfig.h"

#include <vector>

namespace stage {

// 0 .. dividers.size(): the index of the first divider strictly right of `x`; an x exactly on a
// divider belongs to the basin on its right.
int basinOf(float x, const std::vector<float>& dividerX);

// The integer in the basin's column of the cornucopia row `level` (clamped into the table); 0
// when the table is empty or the column is missing.
int basinScore(const CsvTable& cornucopiaTable, int level, int basin);

// Base plus touch bonus of a bubble with `touchCount` earlier contacts leaving a member of
// upgrade `level`. The table's last row (and beyond) pays a base of 200; a touch count past the
// end of the bonus list takes the list's last entry.
int squadContactScore(const CsvTable& ouendanTable, int level, int touchCount);

// The score "ScorePct<star>" (star 1 .. 3) of the level row names for the star.
int threshold(const CsvRow& levelRow, int star);
// Whether the star's threshold lies strictly below `score`: a score equal to a threshold does
// not earn its star.
bool thresholdPassed(const CsvRow& levelRow, int star, int score);
// How many of the three thresholds `score` has passed.
int thresholdsPassed(const CsvRow& levelRow, int score);

}  // namespace stage
