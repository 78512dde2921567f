// What the engine runs on: a window with a renderer and input (SDL), or nothing visible at all
// (headless); both live in platform/, and the host chooses one at start-up. Input arrives as engine
// calls: touches in design coordinates, focus changes as background/foreground.
#pragma once

#include "base/Types.h"
#include "scene/DrawList.h"

#include <cstddef>
#include <string>

namespace fw {

class Renderer;

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window (or the off-screen surface) for the design size.
    virtual bool open(const std::string& title, Size windowSize, Size designSize) = 0;
    // Opens what open left for a step of its own (the browser's renderer); false when it
    // cannot. Nothing is left by default.
    virtual bool finishOpening() { return true; }
    virtual void setTitle(const std::string& title) = 0;
    // Shows the window on the whole screen or back in its window; before open, how it opens.
    // Nothing to do without a window.
    virtual void setFullscreen(bool) {}
    // The design size shown letter-boxed (the game may set it after the window opened).
    virtual void setDesignSize(Size designSize) = 0;
    // Handles pending window and input events, turning them into engine calls. Returns false
    // when the user closed the window.
    virtual bool pollEvents() = 0;
    // True when a frame that would look like the last one is neither drawn nor presented (a
    // window): the engine then writes each frame down first and compares it with the last.
    virtual bool drawsOnlyChanges() const = 0;
    // True when the next frame is drawn even if nothing changed (the window was exposed or
    // resized, a screenshot is asked for).
    virtual bool needsRedraw() const = 0;
    // The renderer to draw this frame with, or null when this frame draws nothing (headless
    // draws only when a screenshot is asked for).
    virtual Renderer* beginFrame() = 0;
    // True when the screen keeps the last frame until drawn over (the browser's canvas, which
    // keeps its drawing; the off-screen surface of tests): a frame then draws again only the
    // part that changed.
    virtual bool keepsLastFrame() const { return false; }
    // As beginFrame, with only `area` (design coordinates) cleared and drawn again.
    virtual Renderer* beginFrameWithin(const Rect& /*area*/) { return beginFrame(); }
    virtual void endFrame() = 0;
    // Draws `list` from command `from` on where nothing shows, for about `seconds`, and returns
    // where it stopped (the list's size at its end): its pictures are then taken up and the
    // ways of drawing them set up for a later frame (DrawAhead). The browser's waits for its GPU
    // process to finish each command. Nothing to ready without a window.
    virtual size_t drawAhead(const DrawList& list, size_t /*from*/, double /*seconds*/) {
        return list.size();
    }
    // Draws the next frame into a 640 × 1136 PNG at `path`.
    virtual void requestScreenshot(const std::string& path) = 0;
    // The logic steps of `interval` seconds to run before the next draw: a window keeps real
    // time (more steps when drawing fell behind, none when woken early); headless always one.
    virtual int logicStepsDue(double interval) = 0;
    // True while a screenshot is asked for and not yet drawn.
    virtual bool isScreenshotPending() const = 0;
    // Sleeps until the next logic step is due (the window); headless returns at once.
    virtual void waitForNextFrame() = 0;
    virtual Size getFrameSize() const = 0;
    // Output pixels per design point of the next frame drawn (a screenshot's is 1).
    virtual float outputScale() const { return 1; }
};

}  // namespace fw
