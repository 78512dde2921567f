// The CSV reader with the rules that read the configuration: any table, taken as the level
// table, the colour lists, the templates, the squad's and the basins' scores, lays out levels
// and scores without a crash, an overflow or an undefined conversion.
#include "Data/GameManager.h"
#include "Data/LocalConfig.h"
#include "Data/Tool.h"
#include "FuzzSupport.h"
#include "GameScene/GameWinLayer.h"
#include "GameScene/LevelLayout.h"
#include "GameScene/StageRules.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    const CsvTable table = tableFromLines(Tool::split(fuzz::textOf(data, size), "\r\n"));
    const int rows = std::min(static_cast<int>(table.size()), 8);
    for (int i = 0; i < rows; ++i) {
        const CsvRow& row = table[static_cast<size_t>(i)];
        if (hasRow(table, ballListRow(row)))
            board::layOutLevel(row, table, [&table](const std::string&) { return table; });
        for (int basin = -1; basin <= 5; ++basin) stage::basinScore(table, i, basin);
        for (int touches : {-1, 0, 3, 1000}) stage::squadContactScore(table, i, touches);
        for (int score : {-2147483647 - 1, 0, 5000, 2147483647}) {
            stage::thresholdsPassed(row, score);
            GameWinLayer::levelCoins(score, static_cast<float>(cellNumber(row, "Gold3")),
                                     static_cast<float>(cellNumber(row, "ScorePercent")));
        }
    }
    return 0;
}
