// The loop that runs scenes: one frame is the scheduler (updates, timed calls), then actions,
// then the visit and draw of the running scene, then the autorelease pool drains. A scene
// replacement takes effect between frames. Stopping the animation (background) stops frames.
#pragma once

#include "base/Types.h"
#include "scene/ActionManager.h"
#include "scene/DrawAhead.h"
#include "scene/DrawList.h"
#include "scene/Scheduler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fw {

class Backend;
class Node;
class NodeBinding;
class Scene;
class View;

class Engine {
public:
    static Engine* getInstance();

    // The backend chosen at start-up; View::createWithRect opens it.
    void setBackend(std::unique_ptr<Backend> backend);
    Backend* getBackend() const { return backend_.get(); }
    // Retains the view.
    void setView(View* view);
    View* getView() const { return view_; }

    // The design size (640 × 1136 once the game set it).
    Size getWinSize() const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    // Developer overlays (the physics world's shapes); off unless the host turns them on.
    void setDebugDraw(bool enabled) { debugDraw_ = enabled; }
    bool isDebugDraw() const { return debugDraw_; }

    void runWithScene(Scene* scene);
    // The new scene runs from the next frame; the old one exits and is released then.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // The scene the next frame shows: the replacement about to run, else the running one.
    Scene* getSceneShownNext() const { return next_ ? next_ : running_; }

    // What later frames will show, for a host to draw ahead between frames (it says so with
    // setDrawn; until then nothing is queued); emptied by reset.
    DrawAhead& getDrawAhead() { return drawAhead_; }

    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame when animating: one logic step, then the draw; does nothing while stopped (but
    // still drains the pool). Headless runs, tests and tools advance the game this way.
    void mainLoop();
    // One logic step of the animation interval: a pending scene replacement, the scheduler, then
    // actions. Does nothing while stopped. A window may run several before one draw.
    void runLogicStep();
    // The end of a frame: visits and draws the running scene (when animating), then drains the
    // pool.
    void drawFrame();
    // Frames passed (visited) since the start or the last reset.
    uint64_t getTotalFrames() const { return frames_; }
    // Of those, the frames drawn onto the backend's surface.
    uint64_t getDrawnFrames() const { return drawn_; }
    // Logic steps run since the start or the last reset: the clock a replay of a run counts in.
    uint64_t getLogicSteps() const { return steps_; }
    // Seconds of game time a frame advances (the animation interval).
    float getDeltaTime() const { return static_cast<float>(interval_); }

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }

    // What a folder above binds to nodes (the event dispatcher's listeners): not owned; it stays
    // registered until removed, and hears of every node cleaned up or destroyed, and of resets.
    void addBinding(NodeBinding* binding);
    void removeBinding(NodeBinding* binding);
    // The node is cleaned up or being destroyed: every binding drops what it holds for it.
    void unbindNode(Node* node);

    // Ends the run: the host loop stops after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Drops the running scene, actions, schedules and bindings, drains the pool (an orderly end,
    // and a fresh start for tests and benchmarks; the resource caches are theirs to empty).
    void reset();

private:
    Engine() = default;
    void setNextScene();
    // Draws the frame only when it differs from the last one drawn, or the backend asks.
    void drawIfChanged();

    std::unique_ptr<Backend> backend_;
    View* view_ = nullptr;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    double interval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool debugDraw_ = false;
    bool animating_ = true;
    bool ending_ = false;
    uint64_t frames_ = 0;
    uint64_t steps_ = 0;
    uint64_t drawn_ = 0;
    // This frame's drawing and the last one's, for backends that draw only changes.
    DrawList frame_;
    DrawList lastFrame_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    DrawAhead drawAhead_{false};
    std::vector<NodeBinding*> bindings_;
};

}  // namespace fw
