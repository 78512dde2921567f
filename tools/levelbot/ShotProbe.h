// A second level scene, never shown, on which the bot tries a shot before taking it. The running
// level's play state is copied onto its playing layer in one call, the shot is fired through the
// layer's own touch, flight and landing code, and what the board did is read back. The game's
// random stream is put back after every try, so trying shots never changes what the real level
// draws next.
#pragma once

#include "GameScene/BoardGrid.h"

#include "base/Types.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace fw {
class Node;
}
class GameLayer;
class GameScene;

struct ShotOutcome {
    bool landed = false;        // came to rest in a cell of the board
    bool lost = false;          // rested too low: the level would be lost
    bool levelCleared = false;  // five or fewer held bubbles remain: the board drops whole
    board::Cell cell;           // where it came to rest
    float restY = 0;            // and how high on the screen
    int removed = 0;   // board bubbles gone (cleared or cut loose), the shot's own included
    int points = 0;    // score the landing earned
    int group = 0;     // for a shot that clears nothing: the same-colour group it joins
    size_t board = 0;  // a hash of the board it leaves
};

class ShotProbe {
public:
    explicit ShotProbe(int level);
    ~ShotProbe();
    ShotProbe(const ShotProbe&) = delete;
    ShotProbe& operator=(const ShotProbe&) = delete;

    // Fires the loaded bubble (or, with `swapped`, the waiting one) from the real level's state
    // at the touch point.
    ShotOutcome tryShot(const GameLayer& real, bool swapped, fw::Vec2 touchPoint);

    // The probe's board after the last try: one bubble kind per cell, 0 for empty.
    std::vector<int> board() const;

private:
    // Removes what the last try left that the copy does not cover: effects, popups, masks.
    void tidy();

    GameScene* scene_ = nullptr;  // retained
    GameLayer* layer_ = nullptr;
    // What the scene and its playing layer hold apart from bubbles before any shot: kept, all
    // else but the board, the shooter pair and the cheer squad is cleared.
    std::unordered_set<fw::Node*> sceneChildren_;
    std::unordered_set<fw::Node*> layerChildren_;
};
