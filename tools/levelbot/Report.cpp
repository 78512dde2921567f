/*
 * Boils single runs down to one summary per level, player and set of runs, and converts both to
 * and from text. Runs are grouped first, then each group is reduced to counts, medians and maxima,
 * which the report prints as rates with intervals. The raw runs have a plain table of their own
 * that can be read back, so summaries can be made again without playing. Star counts can be redone
 * from the scores against the loaded level table; that has to happen before summarising to show in
 * the report.
 */
#include "Report.h"

#include "Data/GameManager.h"
#include "GameScene/StageRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>

namespace {

// The value that `share` of the values do not exceed (nearest rank).
int percentile(std::vector<int> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // With 30 values and a share of 0.95 the rank is ceil(28.5) = 29, so index 28 is returned. The
    // clamp keeps a share of 0 from reaching below the first value.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the upper of
// the two middle values, not their mean: 3, 5, 8, 9 gives 8. Empty input gives 0.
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

// `level` is the table row, counted from 0, while `stars` counts from 1 to form the column name. A
// row outside the table or a missing column gives 0.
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

// Wilson score interval at 95 %. Unlike the plain p ± z·error it keeps a width when every run or
// no run succeeds: 10 of 10 gives about 0.72 to 1, and 8 of 10 gives about 0.49 to 0.94. The
// centre is pulled towards one half, so the share is not in the middle of its interval. No runs
// gives a default Rate rather than a division by zero.
Rate rateOf(int count, int runs) {
    if (runs <= 0) return {};
    constexpr double z = 1.959964;
    const double n = runs, p = count / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Counts runs with at least `count` stars, not exactly that many: with 2, 3, 4 and 1 runs at 0, 1,
// 2 and 3 stars, a count of 2 gives 5 of 10.
Rate LevelSummary::starRate(int count) const {
    int reached = 0;
    for (int k = count; k <= 3; ++k) reached += stars[k];
    return rateOf(reached, runs);
}

std::vector<LevelSummary> summarise(const std::vector<RunResult>& runs) {
    // The key order is also the order of the summaries: by level, then player as declared in the
    // enum, then tuning before held-out. The groups hold pointers into `runs`, which must stay
    // unchanged while they are used.
    std::map<std::tuple<int, int, bool>, std::vector<const RunResult*>> groups;
    for (const RunResult& run : runs)
        groups[{run.settings.level, static_cast<int>(run.settings.player),
                isHeldOut(run.settings.run)}]
            .push_back(&run);
    std::vector<LevelSummary> summaries;
    for (const auto& [key, group] : groups) {
        LevelSummary s;
        // The key holds the table row from 0; summaries show levels from 1. The threshold lookup
        // below goes back to the key for the row.
        s.level = std::get<0>(key) + 1;
        s.player = static_cast<Player>(std::get<1>(key));
        s.heldOut = std::get<2>(key);
        std::vector<int> shots, scores, frames;
        std::vector<double> bonus;
        for (const RunResult* run : group) {
            ++s.runs;
            s.wins += run->won ? 1 : 0;
            // A single run stopped at the drop marks the whole group, and the report then leaves
            // its star, score and time columns blank.
            s.toTheDrop = s.toTheDrop || run->end == "cleared";
            ++s.stars[std::clamp(run->stars, 0, 3)];
            s.shotsGiven = run->shotsGiven;
            // The samples differ on purpose of meaning: shots come from runs that dropped the
            // board, time from won runs, scores from every run. A group without a win therefore
            // has a median time of 0.
            if (run->cleared) shots.push_back(run->shotsUsed);
            if (run->won) frames.push_back(run->frames);
            scores.push_back(run->score);
            // Share of the final score earned after the drop: 5000 in the end with 3000 at the
            // drop gives 0.4. The score test also keeps zero out of the divisor.
            if (run->won && run->score > 0)
                bonus.push_back(static_cast<double>(run->score - run->boardScore) / run->score);
            s.missed += run->missedShots;
            s.mispredicted += run->mispredicted;
        }
        s.shotsMedian = median(shots);
        s.shotsHigh = percentile(shots, 0.95);
        s.shotsMax = shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
        // Frames to seconds at 60 a second, rounded to the nearest: 1829 gives 30, 1830 gives 31.
        s.secondsMedian = (median(frames) + 30) / 60;
        s.scoreMedian = median(scores);
        // A group exists only once a run was put in it, so `scores` has at least one value to
        // dereference.
        s.scoreMax = *std::max_element(scores.begin(), scores.end());
        for (int k = 0; k < 3; ++k) s.thresholds[k] = threshold(std::get<0>(key), k + 1);
        s.bonusShare = median(bonus);
        summaries.push_back(s);
    }
    return summaries;
}

std::string reportTable(const std::vector<LevelSummary>& summaries) {
    std::vector<std::string> lines = {
        "Level play-test by tools/levelbot: per level, player and set of runs (tuning or held "
        "out); rates in percent of the runs, each with its 95 % interval",
        "Level,Player,Set,Runs,WinPct,WinLow,WinHigh,Star1Pct,Star1Low,Star1High,Star2Pct,"
        "Star2Low,Star2High,Star3Pct,Star3Low,Star3High,Balls,ShotsMedian,ShotsP95,ShotsMax,"
        "SecondsMedian,ScoreMedian,ScoreMax,ScorePct1,ScorePct2,ScorePct3,BonusPct,Missed,"
        "Mispredicted"};
    auto pct = [](double share) { return std::to_string(static_cast<int>(100 * share + 0.5)); };
    auto rate = [&pct](const Rate& r) {
        return pct(r.share) + "," + pct(r.low) + "," + pct(r.high);
    };
    for (const LevelSummary& s : summaries) {
        // Runs stopped at the drop leave the stars, scores and time to the runs played out.
        auto known = [&s](int value) {
            return s.toTheDrop ? std::string() : std::to_string(value);
        };
        // Eight commas make nine empty fields, the three star rates with their bounds, so later
        // columns stay under their names.
        const std::string stars = s.toTheDrop ? ",,,,,,,,"
                                              : rate(s.starRate(1)) + "," + rate(s.starRate(2)) +
                                                    "," + rate(s.starRate(3));
        // The order must follow the column names from "Balls" on; nothing else ties a value to its
        // heading.
        const std::vector<std::string> rest = {std::to_string(s.shotsGiven),
                                               std::to_string(s.shotsMedian),
                                               std::to_string(s.shotsHigh),
                                               std::to_string(s.shotsMax),
                                               known(s.secondsMedian),
                                               known(s.scoreMedian),
                                               known(s.scoreMax),
                                               std::to_string(s.thresholds[0]),
                                               std::to_string(s.thresholds[1]),
                                               std::to_string(s.thresholds[2]),
                                               known(static_cast<int>(100 * s.bonusShare + 0.5)),
                                               known(s.missed),
                                               std::to_string(s.mispredicted)};
        std::string line = std::to_string(s.level) + "," + playerName(s.player) + "," +
                           (s.heldOut ? "held-out" : "tuning") + "," + std::to_string(s.runs) +
                           "," + rate(s.winRate()) + "," + stars;
        for (const std::string& field : rest) line += "," + field;
        lines.push_back(line);
    }
    return joinLines(lines);
}

// Levels are written from 1 and flags as 0 or 1. The script and the settings beyond level, player
// and run number are not written, so a run read back has their defaults.
std::string runsTable(const std::vector<RunResult>& runs) {
    std::vector<std::string> lines = {
        "level,player,run,cleared,won,end,stars,score,boardScore,shotsGiven,shotsUsed,swaps,"
        "missedShots,mispredicted,frames"};
    for (const RunResult& r : runs) {
        char line[256];
        std::snprintf(line, sizeof line, "%d,%s,%d,%d,%d,%s,%d,%d,%d,%d,%d,%d,%d,%d,%d",
                      r.settings.level + 1, playerName(r.settings.player), r.settings.run,
                      r.cleared ? 1 : 0, r.won ? 1 : 0, r.end.c_str(), r.stars, r.score,
                      r.boardScore, r.shotsGiven, r.shotsUsed, r.swaps, r.missedShots,
                      r.mispredicted, r.frames);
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
        // An empty field between commas is kept, so an empty `end` does not shift the columns
        // after it.
        for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
        RunResult r;
        // A line with another number of fields or an unknown player is skipped silently, without
        // stopping the read.
        if (f.size() != 15 || !playerNamed(f[1], r.settings.player)) continue;
        r.settings.level = std::atoi(f[0].c_str()) - 1;
        // The run number is enough to restore the set, as `summarise` derives held-out from it.
        r.settings.run = std::atoi(f[2].c_str());
        r.cleared = f[3] == "1";
        r.won = f[4] == "1";
        r.end = f[5];
        // Same order as the last nine columns written by `runsTable`, fields 6 to 14; a new column
        // has to be added in both places and in the count of 15.
        int* numbers[] = {&r.stars, &r.score,       &r.boardScore,   &r.shotsGiven, &r.shotsUsed,
                          &r.swaps, &r.missedShots, &r.mispredicted, &r.frames};
        for (size_t i = 0; i < std::size(numbers); ++i) *numbers[i] = std::atoi(f[6 + i].c_str());
        runs.push_back(r);
    }
    return runs;
}

// Changes only the stars; scores and wins stay as played. Runs that were lost or stopped at the
// drop get 0.
void recountStars(std::vector<RunResult>& runs) {
    const auto& table = GameManager::getInstance()->modeSetSingleTable;
    for (RunResult& r : runs) {
        // A row of -1 becomes a huge unsigned number here, so the one comparison with the table
        // size rules out both ends.
        const auto level = static_cast<size_t>(r.settings.level);
        r.stars = r.won && r.end != "cleared" && level < table.size()
                      ? stage::thresholdsPassed(table[level], r.score)
                      : 0;
    }
}
