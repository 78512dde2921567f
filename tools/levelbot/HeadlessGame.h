// The game as the bot runs it: the shipped tables (with a folder of replacement tables in front,
// if given), then, for playing, the headless engine at the design size, silent audio, no log
// noise, a save folder of its own, and every animation registered as at the title. One per
// process.
#pragma once

#include <string>

// `tables` (may be empty) holds csv/… files read before the shipped ones.
void loadTables(const std::string& tables);
// After loadTables: everything a level needs to play, saving into `storeFolder`.
void startHeadlessGame(const std::string& storeFolder);
