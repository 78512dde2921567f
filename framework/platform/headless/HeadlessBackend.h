// The backend without a display or sound card, for tests, scripts and benchmarks.
// Supports: frames as fast as they are computed; a frame size to convert touches against;
//   screenshots drawn into an off-screen 640 × 1136 surface with SDL's software renderer.
// Does not: open a window, read input (touches come from the caller), draw frames that no
//   screenshot asked for, or wait between frames.
#pragma once

#include "scene/Backend.h"

#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace fw {

class SdlRenderer;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    bool open(const std::string& title, Size windowSize, Size designSize) override;
    void setTitle(const std::string& title) override { title_ = title; }
    void setDesignSize(Size designSize) override { design_ = designSize; }
    bool pollEvents() override { return true; }
    bool drawsOnlyChanges() const override { return drawOnlyChanges_; }
    bool needsRedraw() const override { return isScreenshotPending(); }
    Renderer* beginFrame() override;
    // Drawing every frame and only the changes, the surface holds the last frame as a window's.
    bool keepsLastFrame() const override { return drawEveryFrame_ && drawOnlyChanges_ && surface_; }
    Renderer* beginFrameWithin(const Rect& area) override;
    void endFrame() override;
    void requestScreenshot(const std::string& path) override { screenshotPath_ = path; }
    int logicStepsDue(double) override { return 1; }
    bool isScreenshotPending() const override { return !screenshotPath_.empty(); }
    void waitForNextFrame() override {}
    Size getFrameSize() const override { return frame_; }

    // Stands in for the user resizing the window.
    void resize(Size frame) { frame_ = frame; }
    const std::string& getTitle() const { return title_; }
    // Draws the frame into the off-screen surface even without a screenshot (benchmarks).
    void setDrawEveryFrame(bool draw) { drawEveryFrame_ = draw; }
    // Tests: skip the frames that look like the last one, as a window does.
    void setDrawOnlyChanges(bool only) { drawOnlyChanges_ = only; }
    // Tests: the off-screen surface as last drawn (null before the first frame drawn).
    SDL_Surface* getSurface() const { return surface_; }

private:
    bool ensureSurface();

    std::string title_;
    Size frame_{640, 1136};
    Size design_{640, 1136};
    std::string screenshotPath_;
    bool drawing_ = false;
    bool drawEveryFrame_ = false;
    bool drawOnlyChanges_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* softwareRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace fw
