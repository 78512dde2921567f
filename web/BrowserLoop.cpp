#include "BrowserLoop.h"

#include "audio/AudioPlayer.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "scene/Engine.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <optional>

namespace {

fw::HostSession session;

// The page stays open after the game: nothing may go on sounding over its closing screen.
void end(int code) {
    emscripten_cancel_main_loop();
    fw::AudioPlayer::getInstance()->stopBackgroundMusic();
    fw::AudioPlayer::getInstance()->stopAllEffects();
    session.finish();
    showClosingScreen(code);
}

// The browser calls this at its screen's rate; the window's pacing runs the game's logic steps
// of 1/60 s by the real clock (one every other call on a 120 Hz screen).
void animationFrame() {
    if (std::optional<int> code = session.frame()) end(*code);
}

// A hidden page is the game in the background: its frame loop stops until the page shows again.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    fw::Application* app = fw::Application::getInstance();
    if (event->hidden) {
        app->applicationDidEnterBackground();
    } else {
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
    emscripten_set_main_loop(animationFrame, 0, EM_FALSE);
    return 0;
}

EM_JS(void, showClosingScreen, (int code), { Dorvanteel.ended(code); });
