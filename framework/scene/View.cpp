/*
 * Opens the drawing surface through the engine's backend and converts points between window and
 * design area. Both conversions start from the same fitted viewport, worked out anew from the
 * current frame size on each call, so a resized window needs no update here.
 */
#include "scene/View.h"

#include "base/Log.h"
#include "scene/Backend.h"
#include "scene/Engine.h"

#include <algorithm>

namespace fw {

namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

View* View::createWithRect(const std::string& title, const Rect& rect, float zoom) {
    Backend* backend = Engine::getInstance()->getBackend();
    if (!backend) {
        log("View: no backend chosen");
        return nullptr;
    }
    auto* view = new View();
    Size window{rect.size.width * zoom, rect.size.height * zoom};
    bool opened = backend->open(title, window, view->design_);
    if (!opened) log("View: the backend did not open");
    return autoreleasedOrNull(view, opened);
}

void View::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs View::getGLContextAttrs() {
    return contextAttrs();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
    if (Backend* backend = Engine::getInstance()->getBackend()) backend->setDesignSize(design_);
}

Size View::getFrameSize() const {
    Backend* backend = Engine::getInstance()->getBackend();
    // Without a backend the frame equals the design, so the scale is 1 and conversions only flip
    // y.
    return backend ? backend->getFrameSize() : design_;
}

Rect View::fitViewport(Size frame, Size design) {
    // A design without area would divide by zero below, so the whole frame is used.
    if (design.width <= 0 || design.height <= 0) return {0, 0, frame.width, frame.height};
    // The smaller ratio makes both sides fit. A 1280x1136 frame with a 640x1136 design gives
    // ratios 2 and 1, so the scale is 1 and the viewport is 640x1136 starting at x 320.
    float scale = std::min(frame.width / design.width, frame.height / design.height);
    float width = design.width * scale, height = design.height * scale;
    return {(frame.width - width) / 2, (frame.height - height) / 2, width, height};
}

Rect View::getViewportRect() const {
    return fitViewport(getFrameSize(), design_);
}

Vec2 View::windowToDesign(Vec2 window) const {
    Rect viewport = getViewportRect();
    float scale = viewport.size.width / design_.width;
    return {(window.x - viewport.origin.x) / scale,
            design_.height - (window.y - viewport.origin.y) / scale};
}

Vec2 View::designToWindow(Vec2 design) const {
    Rect viewport = getViewportRect();
    float scale = viewport.size.width / design_.width;
    return {viewport.origin.x + design.x * scale,
            viewport.origin.y + (design_.height - design.y) * scale};
}

}  // namespace fw
