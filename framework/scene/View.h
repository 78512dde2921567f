// The drawing view: the window (or off-screen surface) and the design resolution shown whole in
// it. Window points convert to design points and back, letter-boxed.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"

#include <string>

namespace fw {

enum class ResolutionPolicy { ShowAll };

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View : public Ref {
public:
    // Autoreleased. Opens the start-up backend's window titled `title` of the rectangle's size
    // times `zoom`; null when no backend was chosen or it did not open.
    static View* createWithRect(const std::string& title, const Rect& rect, float zoom = 1.0f);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    Size getFrameSize() const;
    // Window pixels (origin top-left, y down) ↔ design points (origin bottom-left).
    Vec2 windowToDesign(Vec2 window) const;
    Vec2 designToWindow(Vec2 design) const;
    // The rectangle of the window (pixels, origin top-left) the design area fills.
    Rect getViewportRect() const;
    // The show-all fit: the largest rectangle of the design's aspect centred in `frame`.
    static Rect fitViewport(Size frame, Size design);

private:
    View() = default;
    Size design_{640, 1136};
};

}  // namespace fw
