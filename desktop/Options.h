// The game's start-up options, the same for every host: the desktop reads them from its command
// line, the browser page from its address. Turns them into what the host loop needs.
#pragma once

#include "platform/Host.h"

#include <optional>

struct GameOptions {
    fw::HostOptions host;
    std::optional<int> level;
    bool physicsDebug = false;
};

// Reads argv into `options`. Returns an exit code when the run should stop here (--help: 0, a
// bad option: 2, after printing the usage).
std::optional<int> parseOptions(int argc, char** argv, GameOptions& options);

// The host options with the game's own ones applied: --level starts that level once the game
// has launched, --physics-debug turns the physics view on.
fw::HostOptions hostOptionsFor(const GameOptions& options);
