// The host's run loop, shared by the desktop executable, the browser page, tests and tools:
// launches the application, then runs frames until the engine ends, the window closes or the
// script ends.
#pragma once

#include "platform/FrameStats.h"
#include "platform/Script.h"

#include <functional>
#include <optional>
#include <string>

namespace fw {

class Application;

struct HostOptions {
    bool headless = false;
    bool mute = false;
    bool fullscreen = false;            // the window starts full screen
    bool openAudio = true;              // false: the host opens the sound later (AudioPlayer::open)
    std::string resourceRoot;           // the folder holding "res"; empty = the working directory
    std::string dataDir;                // key-value store folder; empty = the platform's default
    std::string resDir;                 // search path placed before "res"
    std::string scriptFile;             // drive the game from this script
    std::string frameStatsFile;         // write what the loop did each second here
    std::string recordFile;             // write the session's input here, as a script
    std::function<void()> afterLaunch;  // runs once the application has launched
};

// Returns the process exit code: 0 at a normal end, 1 when there is no display, another copy
// of the game runs on the same data folder or the launch fails, 2 for a bad script. Headless
// without a script runs until the engine ends.
int runHost(Application& app, const HostOptions& options);

// The steps of runHost, for a host whose frames are driven from outside (the browser calls a
// frame when it is ready to draw one).
class HostSession {
public:
    // Everything before the first frame: the script, the backend, the resources, the player's
    // data, audio, the host methods and the launch. Returns an exit code when the run cannot start.
    std::optional<int> start(Application& app, const HostOptions& options);
    // The same in steps, for a host that gives each a task of its own: all but the launch (the
    // application's window included), what the window left to finish (the browser's renderer),
    // then the launch. `app` and `options` must outlive the session.
    std::optional<int> open(Application& app, const HostOptions& options);
    std::optional<int> finishOpening();
    std::optional<int> launch();
    // One pass of the loop: events, then the logic steps due (each after the script's next
    // command), then one draw. Returns a code when the run is over: 0 when the engine ends, the
    // window closed or the script finished; 2 for a failed script.
    std::optional<int> frame();
    // An orderly end: the recording closes, the scene exits and the caches let go of what
    // they hold.
    void finish();

    ~HostSession();

private:
    Application* app_ = nullptr;
    const HostOptions* options_ = nullptr;
    std::optional<Script> script_;
    FrameStats stats_;
    // A scratch folder holding a recorded session's player data while it replays.
    std::string replayFolder_;
};

}  // namespace fw
