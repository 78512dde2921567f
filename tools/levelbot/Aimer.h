// A second opinion on the levels that shares none of the game's code: a plain model of the board
// rules written here from the rules as a player learns them (the flight that bounces off the
// walls and stops by a bubble, the snap into a cell, groups of three, what hangs from the top,
// the board coming down, the lucky meter), played by a greedy aimer that fires, every shot, the
// aim with the best immediate result. It reads only the tables. If it cannot clear a level within
// its "Balls", the level asks too much, whatever the bot's own player manages.
#pragma once

#include <string>
#include <vector>

struct AimerSummary {
    int level = 0;  // shown number, 1 … 39
    int runs = 0;
    int wins = 0;  // runs that cleared the board within the level's shots
    int shotsGiven = 0;
    int shotsMedian = 0;  // shots the runs needed to clear the board, however many that took
    int shotsHigh = 0;    // their 95th percentile
    int shotsMax = 0;
};

// `runs` runs of each level from `first` to `last` (shown numbers), each with its own colours.
std::vector<AimerSummary> playAimer(int first, int last, int runs);

// The table, in the format of res/csv.
std::string aimerTable(const std::vector<AimerSummary>& summaries);
