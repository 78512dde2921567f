// A level's board as it starts, laid out from its row of the level table and its templates:
// templates stacked from row 8 upward in the order the row names them, each template's last line
// lowest, and the colours the shooter is loaded with. A pure function of the tables, called by
// the playing layer, the tests and the benchmarks alike.
#pragma once

#include "Data/LocalConfig.h"
#include "GameScene/BoardGrid.h"

#include <functional>
#include <string>
#include <vector>

namespace board {

// Rows 0 … 7 stay empty below every level.
inline constexpr int kFirstTempletRow = 8;

struct LevelStart {
    int types[kRows][kCols] = {};
    int rowCount = kFirstTempletRow;
    // Template lines above the top of the grid, left out, and the templates named after the grid
    // was full or past the hundredth, not even read (a damaged row may name millions).
    int linesLeftOut = 0;
    int templetsLeftOut = 0;
    // The shots' colours in order, then the distinct ones for the draws after the list.
    std::vector<int> colorList;
    std::vector<int> distinctColors;
};

// The table of template `id` ("csv/Templet<id>.csv"); an unknown id gives no rows.
using TempletReader = std::function<CsvTable(const std::string& id)>;

// `levelRow` names the templates ("IndexGroupID") and the colour list ("BallList", a row of
// `ballListTable` that must exist).
LevelStart layOutLevel(const CsvRow& levelRow, const CsvTable& ballListTable,
                       const TempletReader& templet);

}  // namespace board
