/*
 * Works out the bonus stage's points from the tables it is handed and keeps no state. A landing x
 * becomes a basin through basinOf, and basinScore looks up what that basin pays; squadContactScore
 * adds a member's base to an entry of its touch list. Levels are clamped to a row by nearestRow.
 */
#include "GameScene/StageRules.h"

#include "Data/GameManager.h"

#include "base/Numbers.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTopLevelBaseScore = 200;

// An empty table must return first, as clamp needs its upper bound to be at least 0.
const CsvRow* nearestRow(const CsvTable& table, int index) {
    if (table.empty()) return nullptr;
    return &table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

// Entry `index` of a "#"-separated list, or its last entry when the list is shorter. Called for
// every bounce off a member, so it reads the text in place.
int entryOrLast(const std::string& list, size_t index) {
    // In "10#20#30" index 1 starts at "20"; index 5 finds no third separator and stays at "30".
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t separator = list.find('#', start);
        if (separator == std::string::npos) break;
        start = separator + 1;
    }
    return fw::textToInt(list.c_str() + start);
}

}  // namespace

namespace stage {

// The dividers must ascend. With {100, 200}, x = 99 gives 0, 100 gives 1 and 250 gives 2.
int basinOf(float x, const std::vector<float>& dividerX) {
    int basin = 0;
    while (basin < static_cast<int>(dividerX.size()) && dividerX[static_cast<size_t>(basin)] <= x)
        ++basin;
    return basin;
}

int basinScore(const CsvTable& cornucopiaTable, int level, int basin) {
    const CsvRow* row = nearestRow(cornucopiaTable, level);
    const int column = std::clamp(basin, 0, kBasinCount - 1);
    return row ? cellInt(*row, kBasinColumns[column]) : 0;
}

int squadContactScore(const CsvTable& ouendanTable, int level, int touchCount) {
    const CsvRow* row = nearestRow(ouendanTable, level);
    if (!row) return 0;
    const bool topLevel = level >= static_cast<int>(ouendanTable.size()) - 1;
    const int base = topLevel ? kTopLevelBaseScore : cellInt(*row, "ouendanBaseScore");
    // Without the max, a negative count would turn into a huge index and pay the last entry.
    const size_t entry = static_cast<size_t>(std::max(touchCount, 0));
    return fw::saturatingAdd(base, entryOrLast(cellText(*row, "touchCountForAddScore"), entry));
}

int threshold(const CsvRow& levelRow, int star) {
    return cellInt(levelRow, "ScorePct" + std::to_string(star));
}

bool thresholdPassed(const CsvRow& levelRow, int star, int score) {
    return threshold(levelRow, star) < score;
}

int thresholdsPassed(const CsvRow& levelRow, int score) {
    int passed = 0;
    for (int star = 1; star <= 3; ++star)
        if (thresholdPassed(levelRow, star, score)) ++passed;
    return passed;
}

}  // namespace stage
