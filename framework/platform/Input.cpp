#include "platform/Input.h"

#include "platform/Application.h"
#include "platform/Recorder.h"

namespace fw::input {

void touch(EventDispatcher::Phase phase, int id, Vec2 point) {
    Recorder::getInstance()->touch(phase, id, point);
    EventDispatcher::getInstance()->dispatchTouch(phase, id, point);
}

bool focus(bool background) {
    Application* app = Application::getInstance();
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
