// The board of a playing layer as plain numbers, to compare what the bot foresaw with what the
// level did.
#pragma once

#include <vector>

class GameLayer;

// One bubble kind per cell, row after row; 0 for an empty cell.
std::vector<int> boardOf(const GameLayer& layer);
