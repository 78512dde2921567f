// The game's application object: at launch it opens the view with the 640 × 1136 design screen,
// adds the resource path and runs the title scene; in the background the frame loop stops.
#pragma once

#include "platform/Application.h"

class GameApp : public fw::Application {
public:
    GameApp() = default;
    ~GameApp() override;
    // The view with the 640 × 1136 design screen, unless it is open already.
    bool openWindow() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
