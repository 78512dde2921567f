/*
 * Copies the kinds out as numbers, so the result still shows the board after its bubbles have
 * changed.
 */
#include "BoardState.h"

#include "GameScene/GameLayer.h"

std::vector<int> boardOf(const GameLayer& layer) {
    std::vector<int> cells;
    cells.reserve(GameLayer::kRows * GameLayer::kCols);
    for (const auto& row : layer.getBubbles())
        for (const Bubble* bubble : row) cells.push_back(bubble ? bubble->getType() : 0);
    return cells;
}
