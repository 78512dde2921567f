// SDL backend checklist —
//   supported: resizable window (shrunk to fit the desktop, aspect kept), accelerated renderer
//              with a software fallback, letter-boxed drawing at the window's own pixels (text
//              rendered at them; pictures sharp at whole scales, smoothly scaled at others),
//              mouse as finger 0, touch fingers as ids 1…, focus/minimise → background,
//              restore → foreground, full screen at start or with F11,
//              window close → Engine::end, screenshots (the frame drawn at 640 × 1136 into a
//              target texture, then shown);
//              high-density screens drawn at their full pixel count (input stays in window
//              points); the keyboard and hot-plugged gamepads (SdlInput);
//   not supported: vsync.
#include "platform/sdl/SdlBackend.h"

#include "base/Log.h"
#include "platform/Input.h"
#include "platform/sdl/SdlRenderer.h"
#include "scene/Engine.h"
#include "scene/View.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>
#include <utility>

namespace fw {

namespace {

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    renderer_.reset();
    if (screenshotTarget_) SDL_DestroyTexture(screenshotTarget_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlBackend::open(const std::string& title, Size windowSize, Size designSize) {
    design_ = designSize;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: SDL video did not start: %s", SDL_GetError());
        return false;
    }
    input_.open();
    int width = static_cast<int>(windowSize.width), height = static_cast<int>(windowSize.height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A tall phone screen rarely fits a desktop: shrink, keeping the aspect.
        float fit = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(width),
                              static_cast<float>(usable.h) / static_cast<float>(height)});
        width = static_cast<int>(static_cast<float>(width) * fit);
        height = static_cast<int>(static_cast<float>(height) * fit);
    }
#ifndef __EMSCRIPTEN__
    // Only what changed is redrawn, so SDL's software renderer on the window's own surface takes
    // a third of the CPU of software OpenGL, and it leaves the GL driver unloaded (about 90 MB).
    // SDL would otherwise open GL to present the window surface too. The environment may still
    // pick another renderer (SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION).
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const Uint32 drawnWith = 0;
#else
    // The browser's renderer draws with WebGL: a canvas opened for it is not opened again when
    // the renderer comes.
    const Uint32 drawnWith = SDL_WINDOW_OPENGL;
#endif
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(width, 1), std::max(height, 1),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | drawnWith |
                                   (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        log("window: cannot open: %s", SDL_GetError());
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The renderer waits on the browser's GPU process compiling SDL's shaders: the browser's
    // start gives it a step of its own.
    return true;
#else
    return finishOpening();
#endif
}

bool SdlBackend::finishOpening() {
    if (renderer_) return true;
    if (!window_) return false;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        log("window: no renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight);
    log("window: %d × %d, drawn with SDL's %s renderer", outputWidth, outputHeight,
        info.name ? info.name : "unknown");
    // The window keeps its pictures in the renderer only: screenshots read the drawn frame back.
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, true);
#ifdef __EMSCRIPTEN__
    // The page asks for a canvas that keeps its drawing (web/page.js); one that does not is
    // drawn whole every frame. (A desktop window is drawn whole: a GPU's back buffer does not
    // keep the frame, and SDL's software renderer turns a picture differently under a clip.)
    EmscriptenWebGLContextAttributes attributes;
    keepsLastFrame_ =
        emscripten_webgl_get_context_attributes(emscripten_webgl_get_current_context(),
                                                &attributes) == EMSCRIPTEN_RESULT_SUCCESS &&
        attributes.preserveDrawingBuffer;
#endif
    // Software renderers copy pictures quicker than they draw triangles.
    renderer_->setBatching(!(info.flags & SDL_RENDERER_SOFTWARE));
    return true;
}

void SdlBackend::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlBackend::setFullscreen(bool fullscreen) {
    fullscreen_ = fullscreen;
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Size SdlBackend::getFrameSize() const {
    int width = 0, height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

bool SdlBackend::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Engine::getInstance()->end();
                return false;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event);
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
                    setFullscreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP));
                else
                    input_.handle(event);
                break;
            default:
                if (!input_.handle(event)) handlePointerEvent(event);
                break;
        }
    }
    return true;
}

void SdlBackend::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setBackground(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int width = 0, height = 0;
            SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
            log("window: %d × %d", width, height);
            repaint_ = true;
            break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
            repaint_ = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Engine::getInstance()->end();
            break;
        default:
            break;
    }
}

void SdlBackend::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    input::focus(background);
}

void SdlBackend::handlePointerEvent(const SDL_Event& event) {
    Engine* engine = Engine::getInstance();
    View* view = engine->getView();
    if (!view) return;
    using Phase = EventDispatcher::Phase;
    auto mouseAt = [&](int x, int y) {
        return view->windowToDesign({static_cast<float>(x), static_cast<float>(y)});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive as their own events; SDL's mouse copies of them are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            mouseDown_ = true;
            input::touch(Phase::Began, 0, mouseAt(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
            input::touch(Phase::Moved, 0, mouseAt(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                return;
            mouseDown_ = false;
            input::touch(Phase::Ended, 0, mouseAt(event.button.x, event.button.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Size frame = getFrameSize();
            Vec2 at = view->windowToDesign(
                {event.tfinger.x * frame.width, event.tfinger.y * frame.height});
            Phase phase = event.type == SDL_FINGERDOWN ? Phase::Began
                          : event.type == SDL_FINGERUP ? Phase::Ended
                                                       : Phase::Moved;
            int id =
                touchIdFor(event.tfinger.fingerId, phase == Phase::Began, phase == Phase::Ended);
            if (id < 0) return;
            input::touch(phase, id, at);
            break;
        }
        default:
            break;
    }
}

// The smallest free id for a new finger; -1 for a finger that never went down.
int SdlBackend::touchIdFor(int64_t finger, bool starting, bool ending) {
    auto known = fingers_.find(finger);
    if (known == fingers_.end()) {
        if (!starting) return -1;
        int id = 1;
        auto taken = [&](int candidate) {
            return std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const auto& entry) { return entry.second == candidate; });
        };
        while (taken(id)) ++id;
        known = fingers_.emplace(finger, id).first;
    }
    int id = known->second;
    if (ending) fingers_.erase(known);
    return id;
}

float SdlBackend::outputScale() const {
    if (isScreenshotPending() || design_.width <= 0) return 1;
    return outputViewport().size.width / design_.width;
}

Rect SdlBackend::outputViewport() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    return View::fitViewport({static_cast<float>(width), static_cast<float>(height)}, design_);
}

Renderer* SdlBackend::beginFrame() {
    if (!renderer_) return nullptr;
    drawingScreenshot_ = !screenshotPath_.empty() && ensureScreenshotTarget();
    if (drawingScreenshot_) {
        // Drawn at the design size, whatever the window's, so the picture is sharp.
        SDL_SetRenderTarget(sdlRenderer_, screenshotTarget_);
        renderer_->beginFrame({0, 0, design_.width, design_.height}, design_);
    } else {
        renderer_->beginFrame(outputViewport(), design_);
    }
    return renderer_.get();
}

Renderer* SdlBackend::beginFrameWithin(const Rect& area) {
    if (!renderer_) return nullptr;
    renderer_->beginFrame(outputViewport(), design_, area);
    return renderer_.get();
}

void SdlBackend::endFrame() {
    if (!renderer_) return;
    renderer_->flush();
    if (drawingScreenshot_) {
        drawingScreenshot_ = false;
        saveScreenshot();
        SDL_SetRenderTarget(sdlRenderer_, nullptr);
        Rect viewport = outputViewport();
        SDL_FRect area{viewport.origin.x, viewport.origin.y, viewport.size.width,
                       viewport.size.height};
        SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer_);
        SDL_RenderCopyF(sdlRenderer_, screenshotTarget_, nullptr, &area);
    } else if (!screenshotPath_.empty()) {
        log("screenshot: this renderer cannot draw off screen; %s not written",
            std::exchange(screenshotPath_, "").c_str());
    }
    SDL_RenderPresent(sdlRenderer_);
    repaint_ = false;
}

size_t SdlBackend::drawAhead(const DrawList& list, size_t from, double seconds) {
#ifdef __EMSCRIPTEN__
    // Into the canvas itself: the GPU builds its ways of drawing for the picture drawn into, and
    // those for an off-screen one serve no frame. Nothing drawn here is shown: the page hides
    // the canvas until the first frame, and the next frame after this is drawn whole over it.
    if (!renderer_) return list.size();
    repaint_ = true;
#else
    if (!renderer_ || !ensureScreenshotTarget()) return list.size();
    SDL_SetRenderTarget(sdlRenderer_, screenshotTarget_);
#endif
    const double until = secondsNow() + seconds;
    // SDL queues the drawing and sets its programs up when the queue runs: run after each
    // command, the slice's clock sees what it costs. The browser's GPU process takes the
    // pictures up and builds its pipelines later still, in the next frame's commit unless
    // waited for here.
    size_t next = renderer_->drawAhead(list, from, outputViewport(), design_, [this, until] {
        renderer_->flush();
        SDL_RenderFlush(sdlRenderer_);
#ifdef __EMSCRIPTEN__
        glFinish();
#endif
        return secondsNow() >= until;
    });
#ifndef __EMSCRIPTEN__
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
#endif
    return next;
}

bool SdlBackend::ensureScreenshotTarget() {
    int width = static_cast<int>(design_.width), height = static_cast<int>(design_.height);
    int knownWidth = 0, knownHeight = 0;
    if (screenshotTarget_ &&
        SDL_QueryTexture(screenshotTarget_, nullptr, nullptr, &knownWidth, &knownHeight) == 0 &&
        knownWidth == width && knownHeight == height)
        return true;
    if (screenshotTarget_) SDL_DestroyTexture(std::exchange(screenshotTarget_, nullptr));
    screenshotTarget_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
    return screenshotTarget_ != nullptr;
}

// Reads the design-sized frame back from the target it was drawn into.
void SdlBackend::saveScreenshot() {
    std::string path = std::exchange(screenshotPath_, "");
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(design_.width),
                                                          static_cast<int>(design_.height), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    bool saved = picture &&
                 SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                      picture->pixels, picture->pitch) == 0 &&
                 IMG_SavePNG(picture, path.c_str()) == 0;
    if (!saved) log("screenshot: cannot write %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(picture);
}

int SdlBackend::logicStepsDue(double interval) {
    return pacer_.stepsDue(secondsNow(), interval);
}

void SdlBackend::waitForNextFrame() {
    // Rounded up: waking a little late runs the step, waking early would only wait again.
    double wait = pacer_.untilNext(secondsNow());
    if (wait > 0) SDL_Delay(static_cast<uint32_t>(std::ceil(wait * 1000)));
}

}  // namespace fw
