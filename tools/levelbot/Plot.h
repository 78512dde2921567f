// The win rates of the expert, the regular and the casual player across the levels as a picture:
// one panel per player, a mark per level for the tuning runs and one for the held-out runs, each
// with its 95 % interval; drawn by the game's own renderer and fonts, saved as a PNG.
#pragma once

#include "Report.h"

#include <string>
#include <vector>

bool writePlot(const std::string& path, const std::vector<LevelSummary>& summaries);
