#include "BrowserLoop.h"

#include "audio/AudioPlayer.h"
#include "platform/Application.h"
#include "platform/Host.h"
#include "scene/Engine.h"
#include "scene/Scene.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <optional>

namespace {

fw::HostSession session;
fw::Application* startingApp = nullptr;
const fw::HostOptions* startingOptions = nullptr;

// The start's steps, one to a task (web/page.js), so that the page's frames and input go on
// between them: the window, its renderer, the launch (the title's start), then the first
// frame's pictures and ways of drawing readied where nothing shows, a slice at a time.
enum class Step { Open, FinishOpening, Launch, DrawFirstFrame, Running, Failed };
Step step = Step::Open;
fw::DrawAhead firstFrame;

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

// A start that failed ends there, its code on the page's closing screen.
bool failed(std::optional<int> code) {
    if (!code) return false;
    step = Step::Failed;
    showClosingScreen(*code);
    return true;
}

}  // namespace

void runInBrowser(fw::Application& app, const fw::HostOptions& options) {
    startingApp = &app;
    startingOptions = &options;
}

extern "C" EMSCRIPTEN_KEEPALIVE int dorvanteel_start_step() {
    fw::Engine* engine = fw::Engine::getInstance();
    switch (step) {
        case Step::Open:
            if (failed(session.open(*startingApp, *startingOptions))) return 0;
            engine->getDrawAhead().setDrawn(true);
            firstFrame.add([engine] { return engine->getSceneShownNext(); });
            step = Step::FinishOpening;
            return 1;
        case Step::FinishOpening:
            if (failed(session.finishOpening())) return 0;
            step = Step::Launch;
            return 1;
        case Step::Launch:
            if (failed(session.launch())) return 0;
            step = Step::DrawFirstFrame;
            return 1;
        case Step::DrawFirstFrame:
            if (firstFrame.drawSlice(*engine->getBackend())) return 1;
            step = Step::Running;
            emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
            emscripten_set_main_loop(animationFrame, 0, EM_FALSE);
            return 0;
        case Step::Running:
        case Step::Failed:
            return 0;
    }
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int dorvanteel_draw_ahead() {
    fw::Engine* engine = fw::Engine::getInstance();
    return step == Step::Running && engine->getBackend() &&
           engine->getDrawAhead().drawSlice(*engine->getBackend());
}

EM_JS(void, showClosingScreen, (int code), { Dorvanteel.ended(code); });
