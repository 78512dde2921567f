// One play-through of a level by the bot, on the real level scene in the headless loop: it waits
// until the board is still, tries candidate aims (and the swap) on a probe copy of the level,
// fires the chosen one through the touch screen, closes the gift packs that open on the way, and
// reads the result off the level's popups. Every run starts from the random stream of a fresh
// game and a new player's save, so a run gives the same result whatever ran before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Player { Strong, Casual };

const char* playerName(Player player);

struct RunSettings {
    int level = 0;  // row of the level table (0 is the first level)
    Player player = Player::Strong;
    int run = 0;  // runs after the first open with a few shots chosen at random
    // Shots the level gives, instead of its "Balls" (0 keeps the table's).
    int shots = 0;
    // Stop once the whole board drops, before the bonus stage.
    bool untilCleared = false;
};

struct RunResult {
    RunSettings settings;
    bool cleared = false;  // the whole board dropped
    bool won = false;
    std::string end;  // "won", "cleared", "lost-score", "lost-shots", "lost-too-low", "stuck"
    int stars = 0;
    int score = 0;
    int boardScore = 0;  // score when the board dropped whole; the rest is the bonus stage's
    int shotsGiven = 0;
    int shotsUsed = 0;
    int swaps = 0;
    int randomShots = 0;
    int mispredicted = 0;  // shots whose real landing left a board other than the probe's
    // The run as a script for the desktop host (started with --level).
    std::vector<std::string> script;
};

RunResult playLevel(const RunSettings& settings);
