// The game's own host, run as a player would start it, for tests that play a whole script
// through it; and reading a file whole, as those tests read scripts, logs and stores.
#pragma once

#include <filesystem>
#include <string>

namespace fwtest {

// The host, built beside the test programs (a test skips itself when it is not there).
std::filesystem::path builtHost();

// Plays `script` on the host, headless: the script is written to `scriptFile`, the player data
// lives in `store`, `options` ("--level 0", …) come before the script, and what the host prints
// goes to `log` (nowhere when empty).
struct HostRun {
    int status;           // as std::system gives it: 0 when the host ended with code 0
    std::string command;  // for a failure's message
};
HostRun playOnHost(const std::string& script, const std::filesystem::path& scriptFile,
                   const std::filesystem::path& store, const std::string& options,
                   const std::filesystem::path& log = {});

// The file's whole text; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace fwtest
