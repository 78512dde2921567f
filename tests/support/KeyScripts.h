// A level's touch script played with keys or a gamepad instead: each shot aimed by holding a
// turning key (or pushing the stick) and fine-tuned to the shot's angle by the game's own
// turning rules, each tap on the shooter a swap key, each click the cancel key (the winning
// scripts click only to close a popup). Waits, dumps and screenshots stay where they were.
#pragma once

#include <filesystem>
#include <string>

namespace fwtest {

// A level 1 kept for the key scripts (read first, as the host's --res-dir): a short board whose
// winning touch script keys turn into the very same game. On a longer board the few hundredths
// of a degree a key's aim lies off the finger's change when a shot lands by a frame, and with
// it the falling bubbles, the score and the lucky meter, so the two games part.
std::filesystem::path keyTestLevel();

enum class KeyDevice {
    Keyboard,
    // The d-pad and the buttons, and the stick for every third shot.
    Gamepad,
};

// The script for `device`, or an empty one (with a test failure) for a line it cannot turn.
std::string keyScriptFor(const std::string& touchScript, KeyDevice device);

}  // namespace fwtest
