// What the bot's runs say about each level, per player: wins, stars, scores against the level's
// thresholds, shots and the bonus stage's share of the score; written as a table in the format
// of the game's own CSV tables, so a designer opens it beside them.
#pragma once

#include "LevelRun.h"

#include <istream>
#include <string>
#include <vector>

// A share of runs with its 95 % interval (Wilson's, sound at 0 and 100 % too).
struct Rate {
    double share = 0, low = 0, high = 0;
};
Rate rateOf(int count, int runs);

struct LevelSummary {
    int level = 0;  // shown number, 1 … 39
    Player player = Player::Strong;
    bool heldOut = false;  // runs the tables were not tuned on
    // Runs stopped when the board dropped whole ("cleared"): their wins and shots are known, their
    // stars, scores and time are not.
    bool toTheDrop = false;
    int runs = 0;
    int wins = 0;
    int stars[4] = {};  // runs ending with 0 … 3 stars
    int shotsGiven = 0;
    int shotsMedian = 0;  // shots used by the runs that cleared the board
    int shotsHigh = 0;    // the 95th percentile
    int shotsMax = 0;
    int secondsMedian = 0;  // from "go" to the result
    int scoreMedian = 0;
    int scoreMax = 0;
    int thresholds[3] = {};  // "ScorePct1" … "ScorePct3"
    double bonusShare = 0;   // median share of a won run's score made after the board dropped
    int missed = 0;
    int mispredicted = 0;

    Rate winRate() const { return rateOf(wins, runs); }
    // Runs with at least `count` stars.
    Rate starRate(int count) const;
};

// One summary per level, player and set of runs, in level order, then the players in their
// order, tuning runs before held-out ones.
std::vector<LevelSummary> summarise(const std::vector<RunResult>& runs);

// The table, CR LF between lines and none after the last, like every table of res/csv.
std::string reportTable(const std::vector<LevelSummary>& summaries);

// One line per run, for tools that tune the tables from the runs, and read back.
std::string runsTable(const std::vector<RunResult>& runs);
std::vector<RunResult> readRunsTable(std::istream& in);

// The stars of every won run against the level's thresholds in the tables now read (none for a
// run stopped at the drop).
void recountStars(std::vector<RunResult>& runs);
