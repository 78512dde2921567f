/*
 * Brings the game up and pauses its frame loop while it is in the background. Launch runs in a
 * fixed order: the view first, then the settings that need it, then the resource path, and the
 * first scene last. A view that cannot be opened ends the launch before any scene is built.
 */
#include "App/GameApp.h"

#include "App/ScreenMap.h"
#include "Popups/KeyFocus.h"

#include "base/Log.h"
#include "scene/Engine.h"
#include "scene/View.h"
#include "storage/Files.h"

GameApp::~GameApp() = default;

bool GameApp::openWindow() {
    fw::Engine* engine = fw::Engine::getInstance();
    // A view that is already there counts as success, so launch can call this again after an
    // earlier call.
    if (engine->getView()) return true;
    fw::View* view = fw::View::createWithRect("Dorvanteel", fw::Rect(0, 0, 640, 1136), 1.0f);
    if (!view) {
        fw::log("cannot open the game's window");
        return false;
    }
    engine->setView(view);
    return true;
}

bool GameApp::applicationDidFinishLaunching() {
    if (!openWindow()) return false;
    fw::Engine* engine = fw::Engine::getInstance();
    engine->getView()->setDesignResolutionSize(640, 1136, fw::ResolutionPolicy::ShowAll);
    engine->setDisplayStats(false);
    engine->setAnimationInterval(1.0 / 60);
    fw::Files::getInstance()->addSearchPath("res");
    keyfocus::install();
    // Installed before the first scene runs, because the title's start button already goes through
    // Navigator.
    ScreenMap::install();
    engine->runWithScene(ScreenMap::sceneFor(Destination::Title, 0));
    return true;
}

// Only the frame loop stops: every change of the player's data is already saved, and the music
// is left to the system.
void GameApp::applicationDidEnterBackground() {
    fw::Engine::getInstance()->stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    fw::Engine::getInstance()->startAnimation();
}

void GameApp::initGLContextAttrs() {
    fw::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    fw::View::setGLContextAttrs(attrs);
}
