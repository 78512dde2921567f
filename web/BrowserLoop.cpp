#include "BrowserLoop.h"

#include "audio/AudioPlayer.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Host.h"

#include <algorithm>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <optional>

namespace {

fw::HostSession session;
double lastTime = 0;  // ms, of the previous animation frame
double owed = 0;      // ms of game time not run yet

// The page stays open after the game: nothing may go on sounding over its closing screen.
void end(int code) {
    emscripten_cancel_main_loop();
    fw::AudioPlayer::getInstance()->stopBackgroundMusic();
    fw::AudioPlayer::getInstance()->stopAllEffects();
    session.finish();
    showClosingScreen(code);
}

// The browser calls this at its screen's rate; the game moves by frames of 1/60 s, so a 120 Hz
// screen runs one every other call and a 50 Hz one sometimes two. A quarter frame early still
// counts, so a 60 Hz screen's jitter never skips a frame; after a stall at most four catch up.
void animationFrame() {
    double now = emscripten_get_now();
    double interval = fw::Engine::getInstance()->getAnimationInterval() * 1000;
    owed = std::min(owed + (now - lastTime), 4 * interval);
    lastTime = now;
    while (owed > 0.75 * interval) {
        owed -= interval;
        if (std::optional<int> code = session.frame()) {
            end(*code);
            return;
        }
    }
}

// A hidden page is the game in the background: its frame loop stops until the page shows again.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    fw::Application* app = fw::Application::getInstance();
    if (event->hidden) {
        app->applicationDidEnterBackground();
    } else {
        lastTime = emscripten_get_now();
        owed = 0;
        app->applicationWillEnterForeground();
    }
    return EM_FALSE;
}

}  // namespace

int runInBrowser(fw::Application& app, const fw::HostOptions& options) {
    if (std::optional<int> code = session.start(app, options)) {
        showClosingScreen(*code);
        return *code;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    lastTime = emscripten_get_now();
    emscripten_set_main_loop(animationFrame, 0, EM_FALSE);
    return 0;
}

EM_JS(void, showClosingScreen, (int code), { Dorvanteel.ended(code); });
