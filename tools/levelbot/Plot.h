// The win rates of the strong and the casual player across the levels as a picture: one row per
// level, drawn by the game's own renderer and fonts, saved as a PNG.
#pragma once

#include "Report.h"

#include <string>
#include <vector>

bool writePlot(const std::string& path, const std::vector<LevelSummary>& summaries);
