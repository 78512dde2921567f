// One play-through of a level by the bot, on the real level scene in the headless loop: it waits
// until the board is still, tries candidate aims (and the swap) on a probe copy of the level,
// picks a target as its player would, fires it through the touch screen with that player's miss,
// closes the gift packs that open on the way, and reads the result off the level's popups. Every
// run starts from a new player's save and the random stream of a fresh game, which each run but
// the first moves on by draws of its own; the player's own choices and misses, and those draws,
// come from a stream of the bot's, seeded by the run, so a run gives the same result whatever ran
// before it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The strong player takes the best aim every time and never misses: the upper bound. The three
// people aim at one of their few best targets and miss it by a random angle.
enum class Player { Strong, Expert, Regular, Casual };

const char* playerName(Player player);
// False for a name that is no player.
bool playerNamed(const std::string& name, Player& player);

// Runs numbered from here are held out: the tables are never tuned on them.
constexpr int kHeldOutFirstRun = 100000;

inline bool isHeldOut(int run) {
    return run >= kHeldOutFirstRun;
}

struct RunSettings {
    int level = 0;  // row of the level table (0 is the first level)
    Player player = Player::Strong;
    int run = 0;  // seeds the player's choices; the strong player's later runs open differently
    // Shots the level gives, instead of its "Balls" (0 keeps the table's).
    int shots = 0;
    // Stop once the whole board drops, before the bonus stage.
    bool untilCleared = false;
    // Keep the fresh game's stream past the first run too, as the desktop host starts a script.
    bool freshStream = false;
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
    int missedShots = 0;   // shots whose miss landed them elsewhere than the target
    int mispredicted = 0;  // shots whose real landing left a board other than the probe's
    // From the level's "go" to its result, at 60 a second: the frames played and the time the
    // player spent aiming.
    int frames = 0;
    // The run as a script for the desktop host (started with --level).
    std::vector<std::string> script;
};

RunResult playLevel(const RunSettings& settings);
