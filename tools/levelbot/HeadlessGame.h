// The game as the bot runs it: the headless engine at the design size, silent audio, no log
// noise, the shipped resources (with a folder of replacement tables in front, if given), a save
// folder of its own, and every animation registered as at the title. One per process.
#pragma once

#include <string>

// `tables` (may be empty) holds csv/… files read before the shipped ones. With an empty
// `storeFolder` only the tables are read: enough to report, nothing is played or saved.
void startHeadlessGame(const std::string& tables, const std::string& storeFolder);
