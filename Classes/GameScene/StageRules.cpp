#include "GameScene/StageRules.h"

#include "Data/Tool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kBasinColumns[] = {"copperBasin", "silverrBasin", "goldBasin", "silverrBasin",
                                         "copperBasin"};
constexpr int kTopLevelBaseScore = 200;

const CsvRow* nearestRow(const CsvTable& table, int index) {
    if (table.empty()) return nullptr;
    return &table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

std::string fieldOf(const CsvRow& row, const std::string& column) {
    const auto field = row.find(column);
    return field == row.end() ? std::string() : field->second;
}

int integerOf(const CsvRow& row, const std::string& column) {
    return std::atoi(fieldOf(row, column).c_str());
}

}  // namespace

namespace stage {

int basinOf(float x, const std::vector<float>& dividerX) {
    int basin = 0;
    while (basin < static_cast<int>(dividerX.size()) && dividerX[static_cast<size_t>(basin)] <= x)
        ++basin;
    return basin;
}

int basinScore(const CsvTable& cornucopiaTable, int level, int basin) {
    const CsvRow* row = nearestRow(cornucopiaTable, level);
    const int column = std::clamp(basin, 0, static_cast<int>(std::size(kBasinColumns)) - 1);
    return row ? integerOf(*row, kBasinColumns[column]) : 0;
}

int squadContactScore(const CsvTable& ouendanTable, int level, int touchCount) {
    const CsvRow* row = nearestRow(ouendanTable, level);
    if (!row) return 0;
    const bool topLevel = level >= static_cast<int>(ouendanTable.size()) - 1;
    const int base = topLevel ? kTopLevelBaseScore : integerOf(*row, "ouendanBaseScore");
    const std::vector<std::string> bonuses =
        Tool::split(fieldOf(*row, "touchCountForAddScore"), "#");
    if (bonuses.empty()) return base;
    const size_t entry = std::min(static_cast<size_t>(std::max(touchCount, 0)), bonuses.size() - 1);
    return base + std::atoi(bonuses[entry].c_str());
}

int thresholdsPassed(const CsvRow& levelRow, int score) {
    int passed = 0;
    for (const char* column : {"ScorePct1", "ScorePct2", "ScorePct3"})
        if (integerOf(levelRow, column) < score) ++passed;
    return passed;
}

}  // namespace stage
