// The host's run loop, shared by the desktop executable, tests and tools: launches the
// application, then runs frames until the engine ends, the window closes or the script ends.
#pragma once

#include <functional>
#include <string>

namespace fw {

class Application;

struct HostOptions {
    bool headless = false;
    bool mute = false;
    std::string resourceRoot;           // the folder holding "res"; empty = the working directory
    std::string dataDir;                // key-value store folder; empty = the platform's default
    std::string resDir;                 // search path placed before "res"
    std::string scriptFile;             // drive the game from this script
    std::string frameStatsFile;         // write what the loop did each second here
    std::function<void()> afterLaunch;  // runs once the application has launched
};

// Returns the process exit code: 0 at a normal end, 1 when there is no display, another copy
// of the game runs on the same data folder or the launch fails, 2 for a bad script. Headless
// without a script runs until the engine ends.
int runHost(Application& app, const HostOptions& options);

}  // namespace fw
