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
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

private:
    static Application* instance_;
};

}  // namespace fw
