// The desktop backend: a resizable SDL window showing the design screen letter-boxed, with the
// mouse as finger 0, touch-screen fingers as further touches, and the keyboard and gamepads
// (SdlInput).
// Supports: title, resize, full screen (at start or with F11), focus loss and minimising as
//   background, closing the window as the end of the run, screenshots of the design screen,
//   frame pacing.
// Does not: vsync (logic steps keep real time by the clock, see FramePacer), multiple windows.
#pragma once

#include "platform/FramePacer.h"
#include "platform/sdl/SdlInput.h"
#include "scene/Backend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace fw {

class SdlRenderer;

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool open(const std::string& title, Size windowSize, Size designSize) override;
    bool finishOpening() override;
    void setTitle(const std::string& title) override;
    void setFullscreen(bool fullscreen) override;
    void setDesignSize(Size designSize) override { design_ = designSize; }
    bool pollEvents() override;
    bool drawsOnlyChanges() const override { return true; }
    bool needsRedraw() const override { return repaint_ || isScreenshotPending(); }
    Renderer* beginFrame() override;
    bool keepsLastFrame() const override { return keepsLastFrame_; }
    Renderer* beginFrameWithin(const Rect& area) override;
    void endFrame() override;
    size_t drawAhead(const DrawList& list, size_t from, double seconds) override;
    void requestScreenshot(const std::string& path) override { screenshotPath_ = path; }
    int logicStepsDue(double interval) override;
    bool isScreenshotPending() const override { return !screenshotPath_.empty(); }
    void waitForNextFrame() override;
    Size getFrameSize() const override;
    float outputScale() const override;

private:
    void handleWindowEvent(const SDL_Event& event);
    void handlePointerEvent(const SDL_Event& event);
    void setBackground(bool background);
    void saveScreenshot();
    Rect outputViewport() const;
    bool ensureScreenshotTarget();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    // The design-sized picture a screenshot frame is drawn into, then shown in the window; what
    // a desktop window draws ahead goes there too, never shown (the browser's goes into the
    // canvas, see drawAhead).
    SDL_Texture* screenshotTarget_ = nullptr;
    bool drawingScreenshot_ = false;
    std::unique_ptr<SdlRenderer> renderer_;
    Size design_{640, 1136};
    std::string screenshotPath_;
    SdlInput input_;
    bool mouseDown_ = false;
    // Touch-screen fingers by SDL id → the touch ids the game sees (1, 2, …; 0 is the mouse).
    std::map<int64_t, int> fingers_;
    int touchIdFor(int64_t finger, bool starting, bool ending);
    bool background_ = false;
    bool fullscreen_ = false;
    // The window's picture was lost or resized: the next frame is drawn whatever changed.
    bool repaint_ = true;
    // The canvas keeps its picture between frames (see keepsLastFrame).
    bool keepsLastFrame_ = false;
#ifdef __EMSCRIPTEN__
    // The browser calls each pass at its screen's rate.
    FramePacer pacer_{4, 0.25};
#else
    FramePacer pacer_;
#endif
};

}  // namespace fw
