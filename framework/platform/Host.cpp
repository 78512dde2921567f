#include "platform/Host.h"

#include "audio/AudioPlayer.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/FrameStats.h"
#include "platform/HostBridge.h"
#include "platform/Script.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace fw {

namespace {

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return false;
    bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (opened) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return opened;
}

// The exit the title scene looks up: the desktop host ends the run after this frame.
void registerHostMethods() {
    HostBridge::getInstance()->registerStaticMethod("org/dorvanteel/AppActivity", "jniexitGame",
                                                    "()V", [] { Engine::getInstance()->end(); });
}

}  // namespace

int runHost(Application& app, const HostOptions& options) {
    if (!options.headless && !hasDisplay()) {
        std::fprintf(stderr,
                     "dorvanteel: no display to open a window on; to run without one: "
                     "dorvanteel --headless --script FILE\n");
        return 1;
    }
    std::optional<Script> script;
    if (!options.scriptFile.empty()) {
        script.emplace();
        if (!script->load(options.scriptFile)) {
            std::fprintf(stderr, "%s\n", script->error().c_str());
            return 2;
        }
    }

    Engine* engine = Engine::getInstance();
    engine->setBackend(
        Backend::create(options.headless ? Backend::Kind::Headless : Backend::Kind::Sdl));
    Files* files = Files::getInstance();
    files->setRoot(options.resourceRoot);
    if (!options.resDir.empty()) files->addSearchPath(options.resDir);
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setFolder(options.dataDir.empty() ? KeyValueStore::defaultFolder() : options.dataDir);
    if (store->isReadOnly()) {
        // Playing on would lose this copy's progress, or the other's: say so and stop.
        const std::string message = "Dorvanteel is already running (process " +
                                    std::to_string(store->lockHolder()) +
                                    ") with the player data in " + store->getFolder() +
                                    ". Close that copy first, or give this one its own --data-dir.";
        std::fprintf(stderr, "dorvanteel: %s\n", message.c_str());
        if (!options.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Dorvanteel", message.c_str(), nullptr);
        return 1;
    }
    AudioPlayer::getInstance()->open(options.headless || options.mute);
    registerHostMethods();

    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "dorvanteel: the game could not start\n");
        return 1;
    }
    if (options.afterLaunch) options.afterLaunch();

    FrameStats stats;
    if (!options.frameStatsFile.empty() && !stats.open(options.frameStatsFile)) {
        std::fprintf(stderr, "dorvanteel: cannot write %s\n", options.frameStatsFile.c_str());
        return 2;
    }
    Backend* backend = engine->getBackend();
    int code = 0;
    bool scriptEnded = false;
    while (!scriptEnded && !engine->isEnding() && backend->pollEvents()) {
        // A script counts logic steps, so it plays the same game whatever the drawing costs.
        int steps = backend->logicStepsDue(engine->getAnimationInterval());
        for (int step = 0; step < steps && !scriptEnded; ++step) {
            if (script) {
                Script::Status status = script->step();
                if (status == Script::Status::Failed) {
                    std::fprintf(stderr, "%s\n", script->error().c_str());
                    code = 2;
                }
                scriptEnded = status != Script::Status::Running;
                if (scriptEnded) break;
            }
            engine->runLogicStep();
            // A screenshot shows the step after the command that asked for it.
            if (backend->isScreenshotPending()) break;
        }
        if (scriptEnded) break;
        if (steps > 0) {
            engine->drawFrame();
            stats.sample(script ? script->mark() : std::string());
        }
        backend->waitForNextFrame();
    }
    stats.close();
    // An orderly end: the scene exits and the caches let go of what they hold.
    engine->reset();
    return code;
}

}  // namespace fw
