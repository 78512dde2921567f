// Headless backend checklist —
//   supported: frame loop, design/frame sizes, screenshots (PNG of the 640 × 1136 design screen,
//              drawn with the software renderer on request);
//   not supported: a window, input events, pacing (waitForNextFrame returns at once), drawing of
//              frames nobody looks at.
#include "platform/headless/HeadlessBackend.h"

#include "base/Log.h"
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace fw {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    renderer_.reset();
    if (softwareRenderer_) SDL_DestroyRenderer(softwareRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessBackend::open(const std::string& title, Size windowSize, Size designSize) {
    title_ = title;
    frame_ = windowSize;
    design_ = designSize;
    return true;
}

// The surface is the design screen itself, made on the first frame that draws.
bool HeadlessBackend::ensureSurface() {
    int width = static_cast<int>(design_.width), height = static_cast<int>(design_.height);
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    renderer_.reset();
    if (softwareRenderer_) SDL_DestroyRenderer(std::exchange(softwareRenderer_, nullptr));
    if (surface_) SDL_FreeSurface(std::exchange(surface_, nullptr));
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    softwareRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!softwareRenderer_) {
        log("headless: no off-screen surface: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(softwareRenderer_);
    return true;
}

Renderer* HeadlessBackend::beginFrame() {
    drawing_ = (drawEveryFrame_ || !screenshotPath_.empty()) && ensureSurface();
    if (!drawing_) return nullptr;
    renderer_->beginFrame({0, 0, design_.width, design_.height}, design_);
    return renderer_.get();
}

Renderer* HeadlessBackend::beginFrameWithin(const Rect& area) {
    drawing_ = surface_ && drawEveryFrame_;
    if (!drawing_) return nullptr;
    renderer_->beginFrame({0, 0, design_.width, design_.height}, design_, area);
    return renderer_.get();
}

void HeadlessBackend::endFrame() {
    if (!drawing_) return;
    drawing_ = false;
    SDL_RenderPresent(softwareRenderer_);
    if (screenshotPath_.empty()) return;
    std::string path = std::exchange(screenshotPath_, "");
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        log("screenshot: cannot write %s: %s", path.c_str(), IMG_GetError());
    }
}

}  // namespace fw
