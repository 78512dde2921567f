#include "Report.h"

#include "Data/GameManager.h"
#include "GameScene/StageRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

int median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int threshold(int level, int stars) {
    const auto& table = GameManager::getInstance()->modeSetSingleTable;
    if (level < 0 || level >= static_cast<int>(table.size())) return 0;
    const auto it = table[static_cast<size_t>(level)].find("ScorePct" + std::to_string(stars));
    return it == table[static_cast<size_t>(level)].end() ? 0 : std::atoi(it->second.c_str());
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

}  // namespace

std::vector<LevelSummary> summarise(const std::vector<RunResult>& runs) {
    std::map<std::pair<int, int>, std::vector<const RunResult*>> groups;
    for (const RunResult& run : runs)
        groups[{run.settings.level, static_cast<int>(run.settings.player)}].push_back(&run);
    std::vector<LevelSummary> summaries;
    for (const auto& [key, group] : groups) {
        LevelSummary s;
        s.level = key.first + 1;
        s.player = static_cast<Player>(key.second);
        std::vector<int> shots, scores;
        std::vector<double> bonus;
        for (const RunResult* run : group) {
            ++s.runs;
            s.wins += run->won ? 1 : 0;
            ++s.stars[std::clamp(run->stars, 0, 3)];
            s.shotsGiven = run->shotsGiven;
            if (run->cleared) shots.push_back(run->shotsUsed);
            scores.push_back(run->score);
            if (run->won && run->score > 0)
                bonus.push_back(static_cast<double>(run->score - run->boardScore) / run->score);
            s.mispredicted += run->mispredicted;
        }
        s.shotsMedian = median(shots);
        s.shotsMax = shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
        s.scoreMedian = median(scores);
        s.scoreMax = *std::max_element(scores.begin(), scores.end());
        for (int k = 0; k < 3; ++k) s.thresholds[k] = threshold(key.first, k + 1);
        s.bonusShare = median(bonus);
        summaries.push_back(s);
    }
    return summaries;
}

std::string reportTable(const std::vector<LevelSummary>& summaries) {
    std::vector<std::string> lines = {
        "Level play-test by tools/levelbot: per level and player; rates in percent of the runs",
        "Level,Player,Runs,WinPct,Star1Pct,Star2Pct,Star3Pct,Balls,ShotsMedian,ShotsMax,"
        "ScoreMedian,ScoreMax,ScorePct1,ScorePct2,ScorePct3,BonusPct,Mispredicted"};
    for (const LevelSummary& s : summaries) {
        auto pct = [&s](int count) { return static_cast<int>(100.0 * count / s.runs + 0.5); };
        char line[256];
        std::snprintf(line, sizeof line, "%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d",
                      s.level, playerName(s.player), s.runs, pct(s.wins),
                      pct(s.stars[1] + s.stars[2] + s.stars[3]), pct(s.stars[2] + s.stars[3]),
                      pct(s.stars[3]), s.shotsGiven, s.shotsMedian, s.shotsMax, s.scoreMedian,
                      s.scoreMax, s.thresholds[0], s.thresholds[1], s.thresholds[2],
                      static_cast<int>(100 * s.bonusShare + 0.5), s.mispredicted);
        lines.push_back(line);
    }
    return joinLines(lines);
}

std::string runsTable(const std::vector<RunResult>& runs) {
    std::vector<std::string> lines = {
        "level,player,run,cleared,won,end,stars,score,boardScore,shotsGiven,shotsUsed,swaps,"
        "randomShots,mispredicted"};
    for (const RunResult& r : runs) {
        char line[256];
        std::snprintf(line, sizeof line, "%d,%s,%d,%d,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d",
                      r.settings.level + 1, playerName(r.settings.player), r.settings.run,
                      r.cleared ? 1 : 0, r.won ? 1 : 0, r.end.c_str(), r.stars, r.score,
                      r.boardScore, r.shotsGiven, r.shotsUsed, r.swaps, r.randomShots,
                      r.mispredicted);
        lines.push_back(line);
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::vector<RunResult> readRunsTable(std::istream& in) {
    std::vector<RunResult> runs;
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
        if (f.size() != 14) continue;
        RunResult r;
        r.settings.level = std::atoi(f[0].c_str()) - 1;
        r.settings.player = f[1] == "casual" ? Player::Casual : Player::Strong;
        r.settings.run = std::atoi(f[2].c_str());
        r.cleared = f[3] == "1";
        r.won = f[4] == "1";
        r.end = f[5];
        int* numbers[] = {&r.stars,     &r.score, &r.boardScore,  &r.shotsGiven,
                          &r.shotsUsed, &r.swaps, &r.randomShots, &r.mispredicted};
        for (size_t i = 0; i < 8; ++i) *numbers[i] = std::atoi(f[6 + i].c_str());
        runs.push_back(r);
    }
    return runs;
}

void recountStars(std::vector<RunResult>& runs) {
    const auto& table = GameManager::getInstance()->modeSetSingleTable;
    for (RunResult& r : runs) {
        const auto level = static_cast<size_t>(r.settings.level);
        r.stars =
            r.won && level < table.size() ? stage::thresholdsPassed(table[level], r.score) : 0;
    }
}
