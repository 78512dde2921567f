#include "GameScene/LevelLayout.h"

#include "Data/GameManager.h"
#include "Data/Tool.h"

#include "base/Numbers.h"

#include <algorithm>

namespace board {

namespace {

// Far more than a level needs (ours name one to three): each is a file read at the level start.
constexpr size_t kMostTemplets = 100;

}  // namespace

LevelStart layOutLevel(const CsvRow& levelRow, const CsvTable& ballListTable,
                       const TempletReader& templet) {
    LevelStart start;
    const std::vector<std::string> ids = Tool::split(cellText(levelRow, "IndexGroupID"), "#");
    for (size_t t = 0; t < ids.size(); ++t) {
        if (start.rowCount >= kRows || t >= kMostTemplets) {
            start.templetsLeftOut = static_cast<int>(ids.size() - t);
            break;
        }
        const CsvTable lines = templet(ids[t]);
        const int n = static_cast<int>(lines.size());
        for (int i = n - 1; i >= 0; --i) {
            const int row = start.rowCount + (n - 1 - i);
            // The grid holds 42 template lines; the highest ones of a taller level are dropped.
            if (row >= kRows) {
                ++start.linesLeftOut;
                continue;
            }
            for (int k = 1; k <= kCols; ++k)
                start.types[row][k - 1] =
                    cellInt(lines[static_cast<size_t>(i)], "Col" + std::to_string(k));
        }
        start.rowCount = std::min(start.rowCount + n, kRows);
    }

    for (const std::string& colour : Tool::split(
             cellText(ballListTable.at(static_cast<size_t>(ballListRow(levelRow))), "ColorList"),
             "#"))
        start.colorList.push_back(fw::textToInt(colour.c_str()));
    for (int colour : start.colorList)
        if (std::find(start.distinctColors.begin(), start.distinctColors.end(), colour) ==
            start.distinctColors.end())
            start.distinctColors.push_back(colour);
    return start;
}

}  // namespace board
