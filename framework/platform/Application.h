// The application object the framework notifies at launch, background and foreground. The host
// creates exactly one and runs it (fw::runHost), driving the engine until it ends.
#pragma once

namespace fw {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Asked before the drawing surface is made.
    virtual void initGLContextAttrs() {}
    // Opens the window the application draws in, before the launch (which then finds it open):
    // a host may give it a step of its own. False when it cannot be opened.
    virtual bool openWindow() { return true; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    static Application* instance_;
};

}  // namespace fw
