// A level's touch script played with keys or a gamepad instead: each shot aimed by holding a
// turning key (or pushing the stick) and fine-tuned to the shot's angle by the game's own
// turning rules, each tap on the shooter a swap key, each click the cancel key (the winning
// scripts click only to close a popup). Waits, dumps and screenshots stay where they were.
#pragma once

#include <string>

namespace fwtest {

enum class KeyDevice {
    Keyboard,
    // The d-pad and the buttons, and the stick for every third shot.
    Gamepad,
};

// The script for `device`, or an empty one (with a test failure) for a line it cannot turn.
std::string keyScriptFor(const std::string& touchScript, KeyDevice device);

}  // namespace fwtest
