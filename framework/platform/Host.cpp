#include "platform/Host.h"

#include "audio/AudioPlayer.h"
#include "base/WallClock.h"
#include "platform/Application.h"
#include "platform/FrameStats.h"
#include "platform/HostBridge.h"
#include "platform/Recorder.h"
#include "platform/ResourceCaches.h"
#include "platform/Script.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"
#include "scene/Backend.h"
#include "scene/Engine.h"
#include "storage/Files.h"
#include "storage/KeyValueStore.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace fw {

namespace {

// A scratch data folder holding `data` as its store file; empty when none can be made.
std::string copyOfRecordedData(const std::string& data) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "dorvanteel-replay-XXXXXX").string();
    if (!mkdtemp(folder.data())) return "";
    std::ofstream(folder + "/userdata.json", std::ios::binary) << data;
    return folder;
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return false;
    bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (opened) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return opened;
}

int couldNotStart() {
    std::fprintf(stderr, "dorvanteel: the game could not start\n");
    return 1;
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
    HostSession session;
    if (std::optional<int> code = session.start(app, options)) return *code;
    Backend* backend = Engine::getInstance()->getBackend();
    std::optional<int> code;
    while (!(code = session.frame())) backend->waitForNextFrame();
    session.finish();
    return *code;
}

std::optional<int> HostSession::start(Application& app, const HostOptions& options) {
    if (std::optional<int> code = open(app, options)) return code;
    if (std::optional<int> code = finishOpening()) return code;
    return launch();
}

std::optional<int> HostSession::finishOpening() {
    if (!Engine::getInstance()->getBackend()->finishOpening()) return couldNotStart();
    return std::nullopt;
}

std::optional<int> HostSession::open(Application& app, const HostOptions& options) {
    app_ = &app;
    options_ = &options;
    if (!options.scriptFile.empty()) {
        script_.emplace();
        if (!script_->load(options.scriptFile)) {
            std::fprintf(stderr, "%s\n", script_->error().c_str());
            return 2;
        }
    }

    Engine* engine = Engine::getInstance();
    if (options.headless) {
        engine->setBackend(std::make_unique<HeadlessBackend>());
    } else {
        engine->setBackend(std::make_unique<SdlBackend>());
    }
    engine->getBackend()->setFullscreen(options.fullscreen);
    Files* files = Files::getInstance();
    files->setRoot(options.resourceRoot);
    if (!options.resDir.empty()) files->addSearchPath(options.resDir);
    // A recorded session replays on a copy of its player data, never on the player's own.
    if (script_ && script_->startData()) {
        replayFolder_ = copyOfRecordedData(*script_->startData());
        if (replayFolder_.empty()) {
            std::fprintf(stderr, "dorvanteel: no folder for the recorded player data\n");
            return 1;
        }
    }
    if (script_ && script_->startClock()) pinWallTime(*script_->startClock());
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setFolder(!replayFolder_.empty()    ? replayFolder_
                     : options.dataDir.empty() ? KeyValueStore::defaultFolder()
                                               : options.dataDir);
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
    if (!options.recordFile.empty() &&
        !Recorder::getInstance()->start(options.recordFile, store->toJson(), wallTime())) {
        std::fprintf(stderr, "dorvanteel: cannot write %s\n", options.recordFile.c_str());
        return 2;
    }
    if (options.openAudio) AudioPlayer::getInstance()->open(options.headless || options.mute);
    registerHostMethods();

    app.initGLContextAttrs();
    if (!app.openWindow()) return couldNotStart();
    return std::nullopt;
}

std::optional<int> HostSession::launch() {
    if (!app_->applicationDidFinishLaunching()) return couldNotStart();
    if (options_->afterLaunch) options_->afterLaunch();

    if (!options_->frameStatsFile.empty() && !stats_.open(options_->frameStatsFile)) {
        std::fprintf(stderr, "dorvanteel: cannot write %s\n", options_->frameStatsFile.c_str());
        return 2;
    }
    return std::nullopt;
}

std::optional<int> HostSession::frame() {
    Engine* engine = Engine::getInstance();
    Backend* backend = engine->getBackend();
    if (engine->isEnding() || !backend->pollEvents()) return 0;
    // A script counts logic steps, so it plays the same game whatever the drawing costs.
    int steps = backend->logicStepsDue(engine->getAnimationInterval());
    for (int step = 0; step < steps; ++step) {
        if (script_) {
            Script::Status status = script_->step();
            if (status == Script::Status::Failed) {
                std::fprintf(stderr, "%s\n", script_->error().c_str());
                return 2;
            }
            if (status == Script::Status::Finished) return 0;
        }
        engine->runLogicStep();
        // A screenshot shows the step after the command that asked for it.
        if (backend->isScreenshotPending()) break;
    }
    // A window whose picture must be drawn again (exposed, or drawn ahead into) draws even when
    // no logic step is due, before the browser shows it.
    if (steps > 0 || backend->needsRedraw()) {
        engine->drawFrame();
        stats_.sample(script_ ? script_->mark() : std::string());
    }
    return std::nullopt;
}

void HostSession::finish() {
    stats_.close();
    Recorder::getInstance()->finish();
    // An orderly end: the scene exits and the caches let go of what they hold.
    Engine::getInstance()->reset();
    releaseResourceCaches();
}

HostSession::~HostSession() {
    std::error_code ignored;
    if (!replayFolder_.empty()) std::filesystem::remove_all(replayFolder_, ignored);
}

}  // namespace fw
