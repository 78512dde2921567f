/*
 * Hands input to the recorder before the game, so that a recording already holds the line if the
 * game crashes while handling it.
 */
#include "platform/Input.h"

#include "platform/Application.h"
#include "platform/Recorder.h"

namespace fw::input {

void touch(EventDispatcher::Phase phase, int id, Vec2 point) {
    Recorder::getInstance()->touch(phase, id, point);
    EventDispatcher::getInstance()->dispatchTouch(phase, id, point);
}

void key(Key key, bool down) {
    Recorder::getInstance()->key(key, down);
    EventDispatcher::getInstance()->dispatchKey(key, down);
}

void stick(Vec2 position) {
    EventDispatcher* dispatcher = EventDispatcher::getInstance();
    // Compared with the dispatcher's own position, so a repeat is neither recorded nor dispatched.
    if (dispatcher->getStick() == position) return;
    Recorder::getInstance()->stick(position);
    dispatcher->dispatchStick(position);
}

bool focus(bool background) {
    Application* app = Application::getInstance();
    // Leaves before recording, so a focus change that reached no application writes no line.
    if (!app) return false;
    Recorder::getInstance()->focus(background);
    if (background) {
        app->applicationDidEnterBackground();
    } else {
        app->applicationWillEnterForeground();
    }
    return true;
}

}  // namespace fw::input
